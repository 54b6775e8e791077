#pragma once
// The application extension dialog (205): identifier, authentication code
// and data of an application extension block.

#include "dialog_entry.h"

namespace kv::application_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kIdentifierEntry = 122;
constexpr int kAuthCodeEntry = 123;
constexpr int kDataMle = 160; // the data, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::application_dialog
