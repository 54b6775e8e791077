// The Frames menu: the animation as a sequence of frames. The order and
// timing commands act on the frames chosen in the block list or by the
// frame range (ChosenFrames), or on the whole animation; the geometry
// commands on every frame. Each asks its dialog when it has one and records
// the operation as one change of the history.

#include "block_list.h"
#include "busy_state.h"
#include "change_step.h"
#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"
#include "duplicate_frames_dialog.h"
#include "error_codes.h"
#include "error_report.h"
#include "main_window_state.h"
#include "message_catalogue.h"
#include "pixel_rect.h"
#include "resize_dialog.h"
#include "sequence_edits.h"
#include "speed_dialog.h"
#include "tivala_messages.h"

#include <algorithm>

namespace kv {

namespace {

using namespace doc_command;

using Frames = std::vector<ImageBlock*>;

// The frames an order or timing command acts on: the chosen ones, or every
// frame when none is chosen.
size_t FramesActedOn(const DocumentSlot& slot) {
    const size_t chosen = ChosenFrames(slot).size();
    return chosen != 0 ? chosen : size_t(std::max(slot.frameCount, 0));
}

// Deleting or keeping frames needs some chosen, and not all of them.
bool SomeFramesChosen(const DocumentSlot& slot) {
    const size_t chosen = ChosenFrames(slot).size();
    return chosen != 0 && chosen < size_t(std::max(slot.frameCount, 0));
}
bool TwoFramesActedOn(const DocumentSlot& slot) {
    return FramesActedOn(slot) >= 2;
}
// Fewer than three frames have nothing to play back between the ends.
bool ThreeFramesActedOn(const DocumentSlot& slot) {
    return FramesActedOn(slot) >= 3;
}
bool HasFrames(const DocumentSlot& slot) {
    return slot.frameCount > 0;
}

// The selection box on the canvas, clipped to it.
PixelRect SelectionBox(const DocumentSlot& slot) {
    return ClipToCanvas(ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY),
                        slot.document->canvasWidth, slot.document->canvasHeight);
}
bool HasSelectionBox(const DocumentSlot& slot) {
    return (slot.flags & kSelectionActive) != 0 && slot.frameCount > 0 &&
           !SelectionBox(slot).empty();
}

// Runs edit in one step of the history with the wait pointer, reports a
// refusal, and shows the result: the frames still there stay chosen in the
// block list, the first of them in view.
template <typename Edit>
void RecordSequenceEdit(DocumentSlot& slot, const Frames& frames, Edit edit) {
    uint32_t effects = 0;
    ErrorCode error = kErrNone;
    BeginBusy(slot);
    {
        ChangeStep step(slot.history, *slot.document);
        error = edit(step);
        effects = step.Effects();
    }
    EndBusy(slot);
    if (error != kErrNone) {
        ReportError(slot.clientWindow, error);
    }
    if (effects != 0) {
        slot.document->coloursStale = 1;
    }
    ShowDocumentChange(slot, effects, frames.empty() ? nullptr : frames.front());
    if (frames.size() > 1) {
        MarkBlockListFrames(slot, frames);
    }
    FocusBlockList(slot);
}

void DeleteFrames(DocumentSlot& slot, int) {
    const Frames frames = ChosenFrames(slot);
    RecordSequenceEdit(slot, {}, [&](ChangeStep& step) { return EditDeleteFrames(step, frames); });
}

void KeepFrames(DocumentSlot& slot, int) {
    const Frames frames = ChosenFrames(slot);
    RecordSequenceEdit(slot, frames,
                       [&](ChangeStep& step) { return EditKeepFrames(step, frames); });
}

void ReverseFrames(DocumentSlot& slot, int) {
    const Frames frames = ChosenFrames(slot);
    RecordSequenceEdit(slot, frames,
                       [&](ChangeStep& step) { return EditReverseFrames(step, frames); });
}

void YoyoFrames(DocumentSlot& slot, int) {
    const Frames frames = ChosenFrames(slot);
    RecordSequenceEdit(slot, frames,
                       [&](ChangeStep& step) { return EditYoyoFrames(step, frames); });
}

// The speed dialog, opened on the factor or on one delay; the delay shown
// first is that of the first frame acted on.
void Retime(DocumentSlot& slot, bool startWithDelay) {
    slot.owner->hintNumber = MSG_HINT_SPEED_DIALOG;
    const Frames frames = ChosenFrames(slot);
    const ImageBlock* first = !frames.empty() ? frames.front() : slot.currentImage;
    const std::optional<SpeedChoice> chosen =
        RunSpeedDialog(slot.clientWindow, startWithDelay, first != nullptr ? first->delay : 0);
    if (!chosen) {
        FocusBlockList(slot);
        return;
    }
    RecordSequenceEdit(slot, frames, [&](ChangeStep& step) {
        return chosen->setDelay ? EditSetFrameDelays(step, frames, chosen->delay)
                                : EditSpeedFrames(step, frames, chosen->factor);
    });
}

void SpeedFrames(DocumentSlot& slot, int) {
    Retime(slot, false);
}

void SetFrameDelays(DocumentSlot& slot, int) {
    Retime(slot, true);
}

void RemoveDuplicateFrames(DocumentSlot& slot, int) {
    slot.owner->hintNumber = MSG_HINT_DUPLICATES_DIALOG;
    const Frames frames = ChosenFrames(slot);
    const std::optional<DuplicateTolerance> tolerance = RunDuplicateFramesDialog(slot.clientWindow);
    if (!tolerance) {
        FocusBlockList(slot);
        return;
    }
    RecordSequenceEdit(slot, frames, [&](ChangeStep& step) {
        return EditRemoveDuplicateFrames(step, frames, *tolerance);
    });
}

void ResizeAnimation(DocumentSlot& slot, int) {
    slot.owner->hintNumber = MSG_HINT_RESIZE_DIALOG;
    const GifDocument& doc = *slot.document;
    const std::optional<ResizeChoice> size =
        RunResizeDialog(slot.clientWindow, doc.canvasWidth, doc.canvasHeight);
    if (!size) {
        FocusBlockList(slot);
        return;
    }
    RecordSequenceEdit(slot, {}, [&](ChangeStep& step) {
        return EditResizeAnimation(step, size->width, size->height, size->filter);
    });
}

void CropToSelection(DocumentSlot& slot, int) {
    const PixelRect box = SelectionBox(slot);
    RecordSequenceEdit(slot, {}, [&](ChangeStep& step) { return EditCropAnimation(step, box); });
}

void CropToContent(DocumentSlot& slot, int) {
    const GifDocument& doc = *slot.document;
    BeginBusy(slot);
    const PixelRect box = AnimationContentBox(doc);
    EndBusy(slot);
    if (box.empty() ||
        (box.width == int32_t(doc.canvasWidth) && box.height == int32_t(doc.canvasHeight))) {
        ShowMessageBox(slot.clientWindow, MessageText(MSG_ERR_NOTHING_TO_CROP));
        return;
    }
    RecordSequenceEdit(slot, {}, [&](ChangeStep& step) { return EditCropAnimation(step, box); });
}

// A quarter, a half or three quarters of a turn clockwise.
void RotateAnimation(DocumentSlot& slot, int id) {
    const int quarterTurns = id - kRotateClockwise + 1;
    RecordSequenceEdit(slot, {},
                       [&](ChangeStep& step) { return EditRotateAnimation(step, quarterTurns); });
}

void FlipAnimation(DocumentSlot& slot, int id) {
    const bool horizontal = id == kFlipAnimationHorizontally;
    RecordSequenceEdit(slot, {},
                       [&](ChangeStep& step) { return EditFlipAnimation(step, horizontal); });
}

const DocumentCommand kSequenceCommands[] = {
    {kDeleteFrames, kDeleteFrames, DeleteFrames, SomeFramesChosen},
    {kKeepFrames, kKeepFrames, KeepFrames, SomeFramesChosen},
    {kReverseFrames, kReverseFrames, ReverseFrames, TwoFramesActedOn},
    {kYoyoFrames, kYoyoFrames, YoyoFrames, ThreeFramesActedOn},
    {kSpeedFrames, kSpeedFrames, SpeedFrames, HasFrames},
    {kSetFrameDelays, kSetFrameDelays, SetFrameDelays, HasFrames},
    {kRemoveDuplicateFrames, kRemoveDuplicateFrames, RemoveDuplicateFrames, TwoFramesActedOn},
    {kResizeAnimation, kResizeAnimation, ResizeAnimation, HasFrames},
    {kCropToSelection, kCropToSelection, CropToSelection, HasSelectionBox},
    {kCropToContent, kCropToContent, CropToContent, HasFrames},
    {kRotateClockwise, kRotateCounterClockwise, RotateAnimation, HasFrames},
    {kFlipAnimationHorizontally, kFlipAnimationVertically, FlipAnimation, HasFrames},
};

} // namespace

std::span<const DocumentCommand> SequenceCommands() {
    return kSequenceCommands;
}

} // namespace kv
