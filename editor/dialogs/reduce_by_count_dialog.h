#pragma once
// The reduce-by-count dialog (209): merges palette entries used fewer
// times than a count, with a preview of which entry maps to which.

#include "dialog_entry.h"

namespace kv::reduce_by_count_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kMappingList = 173; // the preview: old entry -> new entry
constexpr int kCountSpin = 105;
constexpr int kPreviewButton = 59;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace kv::reduce_by_count_dialog
