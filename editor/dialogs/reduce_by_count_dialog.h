#pragma once
// The reduce-by-count dialog (209): merges palette entries used fewer
// times than a count, with a preview of which entry maps to which.

#include "dialog_entry.h"

#include <QWidget>

namespace kv {

struct DocumentSlot;

namespace reduce_by_count_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kMappingList = 173; // the preview: old entry -> new entry
constexpr int kCountSpin = 105;
constexpr int kPreviewButton = 59;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace reduce_by_count_dialog

// Runs the dialog on the slot's document. The preview button lists the
// mapping the count in the spin button gives (GroupByCount) and changes
// nothing; OK applies it (ReduceByCount) as one step of the document's
// history and returns 1; Cancel changes nothing and returns 0.
int RunReduceByCountDialog(QWidget* owner, DocumentSlot& slot);

} // namespace kv
