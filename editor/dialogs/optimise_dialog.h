#pragma once
// The optimise dialog (219): the animation made smaller, either to fit
// within a size (the search may use lossy coding, fewer colours and, when
// allowed, dropped frames) or with a lossy level and colour count chosen.
// The size the file would take is estimated live on a worker thread, on a
// copy of the document, the estimate of settings changed since dropped; the
// window never waits for it. The current frame is shown before and after.

#include "dialog_entry.h"
#include "optimised_document.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace optimise_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kSizeRadio = 101;
constexpr int kSizeEntry = 102; // "2M", "500K", "300000"
constexpr int kLevelRadio = 103;
constexpr int kLevelSpin = 104;   // 0 (exact) to 200, with a slider beside it
constexpr int kColoursSpin = 105; // 2 to 256: the count kept, or the first one tried
constexpr int kDitherNoneRadio = 106;
constexpr int kDitherOrderedRadio = 107;
constexpr int kDitherDiffusionRadio = 108;
constexpr int kLossyStepBox = 109;
constexpr int kColoursStepBox = 110;
constexpr int kFramesStepBox = 111;
constexpr int kEstimateText = 112;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace optimise_dialog

// Runs the dialog on doc, showing currentFrame (when given) before and after.
// OK answers the optimised document once the estimate of the settings shown
// is in (OK waits for it without holding the window); a target that cannot
// be reached leaves OK disabled, and a target that is not a size is refused
// with a message, the dialog staying open. Cancel answers nothing. The
// dialog changes nothing in doc.
std::optional<OptimisedDocument> RunOptimiseDialog(QWidget* owner, const GifDocument& doc,
                                                   const ImageBlock* currentFrame);

} // namespace kv
