#pragma once
// The reduce-by-tolerance dialog (210): merges palette entries that agree
// within a tolerance per channel, with a preview of which entry maps to which.

#include "dialog_entry.h"

namespace kv::reduce_by_tolerance_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kMappingList = 173; // the preview: old entry -> new entry
constexpr int kRedSpin = 105;     // tolerance of each channel
constexpr int kGreenSpin = 106;
constexpr int kBlueSpin = 107;
constexpr int kPreviewButton = 59;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::reduce_by_tolerance_dialog
