#pragma once
// The reduce-by-count dialog (209): merges palette entries used fewer
// times than a count, with a preview of which entry maps to which.

#include "dialog_entry.h"
#include "gif_document.h"

#include <QWidget>
#include <cstdint>
#include <optional>

namespace kv {

namespace reduce_by_count_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kMappingList = 173; // the preview: old entry -> new entry
constexpr int kCountSpin = 105;
constexpr int kPreviewButton = 59;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace reduce_by_count_dialog

// What OK chose: the minimum count of pixels per group (GroupByCount) that
// keeps no more colours than the user asked for.
struct ReduceByCountChoice {
    uint32_t minimumCount = 0;
};

// Runs the dialog on the document. The preview button lists the mapping the
// count in the spin button gives (GroupByCount) and changes nothing; OK
// answers with the count, Cancel with nothing. The dialog reduces nothing.
std::optional<ReduceByCountChoice> RunReduceByCountDialog(QWidget* owner, GifDocument& doc);

} // namespace kv
