#pragma once
// The file dialog (4099): laid out like the others and carrying the control
// ids of the system file dialog; no command opens it.

#include "dialog_entry.h"

namespace kv::file_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kFileNameEntry = 258; // DID_FILENAME_ED
constexpr int kDriveCombo = 260;    // DID_DRIVE_CB
constexpr int kFilterCombo = 262;   // DID_FILTER_CB
constexpr int kDirectoryList = 264; // DID_DIRECTORY_LB
constexpr int kFilesList = 266;     // DID_FILES_LB
constexpr int kHelpButton = 267;    // DID_HELP_PB
constexpr int kApplyButton = 268;   // DID_APPLY_PB

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::file_dialog
