#pragma once
// The reduce-by-tolerance dialog (210): merges palette entries that agree
// within a tolerance per channel, with a preview of which entry maps to which.

#include "dialog_entry.h"
#include "gif_document.h"

#include <QWidget>
#include <cstdint>
#include <optional>

namespace kv {

namespace reduce_by_tolerance_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kMappingList = 173; // the preview: old entry -> new entry
constexpr int kRedSpin = 105;     // tolerance of each channel
constexpr int kGreenSpin = 106;
constexpr int kBlueSpin = 107;
constexpr int kPreviewButton = 59;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace reduce_by_tolerance_dialog

// The channel mask of tolerance position 0 to 8 (shown "H00" to "HFF"):
// 255 merges only equal values, 0 merges every value.
uint8_t ToleranceMask(int position);

// What OK chose: the channel masks of the three tolerances (GroupByTolerance).
struct ReduceByToleranceChoice {
    uint8_t redMask = 255;
    uint8_t greenMask = 255;
    uint8_t blueMask = 255;
};

// Runs the dialog on the document. The preview button lists the mapping the
// three tolerances give (GroupByTolerance) and changes nothing; OK answers
// with the masks, Cancel with nothing. The dialog reduces nothing.
std::optional<ReduceByToleranceChoice> RunReduceByToleranceDialog(QWidget* owner, GifDocument& doc);

} // namespace kv
