/*
 * Builds, tears down and rebuilds the time line of a document slot, and keeps the selected frame
 * in step between canvas, time line and block list. The shared state lies in the slot: its frame
 * table holds pointers to the images of the document's block list, so it has to be rebuilt after
 * blocks come or go. SelectFrameByIndex finds an image by number and hands it to SelectFrame,
 * which walks the list and updates the displays.
 */
#include "time_line.h"

#include "accelerator_table.h"
#include "controls.h"
#include "document_host.h"
#include "error_codes.h"
#include "error_report.h"
#include "font_name.h"
#include "frame_flags.h"
#include "frame_window.h"
#include "image_index.h"
#include "time_line_delays.h"
#include "time_line_strip.h"
#include "time_line_view.h"

#include <new>
#include <vector>

namespace kv {

namespace {

// Accelerator table 6.
AcceleratorTable TimeLineAccelerators() {
    return AcceleratorTable{
        {AccelKind::Char, '*', Qt::NoModifier, time_line::kEqualiseCommand},
        {AccelKind::Char, '/', Qt::NoModifier, time_line::kUnusedCommand},
        {AccelKind::Char, '+', Qt::NoModifier, time_line::kLengthenCommand},
        {AccelKind::Char, '-', Qt::NoModifier, time_line::kShortenCommand},
        {AccelKind::Char, 'X', Qt::AltModifier, time_line::kCloseCommand},
        {AccelKind::Char, 'x', Qt::AltModifier, time_line::kCloseCommand},
        {AccelKind::Key, Qt::Key_F4, Qt::AltModifier, time_line::kCloseCommand},
    };
}

// The document's images in list order; false when memory ran out.
bool CollectImages(const GifDocument* doc, std::vector<ImageBlock*>& images) {
    if (doc == nullptr) {
        return true;
    }
    try {
        for (ImageBlock* image : ImagesFrom(doc->first)) {
            images.push_back(image);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// A new frame table, the first image marked. Returns 0, or 1 after
// reporting that memory ran out (the old table stays).
int BuildFrameTable(DocumentSlot& slot) {
    // Collected into a local table first, so that running out of memory halfway leaves the slot
    // untouched.
    std::vector<ImageBlock*> images;
    if (!CollectImages(slot.document, images)) {
        ReportError(slot.frameWindow, kErrMemory);
        return 1;
    }
    slot.frameTable = std::move(images);
    // SumOfDelays reads slot.frameTable, so it has to come after the move.
    slot.totalDelay = SumOfDelays(slot);
    slot.timeLineSelection = 0;
    slot.firstImage = slot.frameTable.empty() ? nullptr : slot.frameTable.front();
    slot.timeLineFrames = static_cast<int32_t>(slot.frameTable.size());
    return 0;
}

} // namespace

void CreateTimeLine(DocumentSlot& slot, QWidget* parent) {
    BuildFrameTable(slot);
    auto* frame = new FrameWindow(frame::kNoByteAlign | frame::kAccelTable, parent, "Frame");
    frame->setAcceleratorTable(TimeLineAccelerators());
    frame->setFont(FontFromNameSize(QStringLiteral("8.Helv")));
    slot.timeLineFrame = frame;
    auto* view = new TimeLineView(&slot, frame);
    frame->setClient(view);
}

void DestroyTimeLine(DocumentSlot& slot) {
    // Qt deletes child widgets with their parent, so the slot's pointers to the widgets inside are
    // cleared as well; the scrolling code tests the strip and scroll bar pointers for null before
    // using them.
    delete slot.timeLineFrame;
    slot.timeLineFrame = nullptr;
    slot.timeLineView = nullptr;
    slot.timeLineStrip = nullptr;
    slot.timeLineScroll = nullptr;
    slot.frameTable.clear();
    slot.markerRects.clear();
    slot.firstImage = nullptr;
    slot.timeLineFrames = 0;
    slot.markerCount = 0;
}

int RebuildTimeLine(DocumentSlot& slot) {
    if (BuildFrameTable(slot) != 0) {
        return 1;
    }
    QWidget* view = slot.timeLineView;
    // The upper limit is at least 1, so a document without images gets the range 1 to 1 rather
    // than an inverted one.
    SetSpinLimits(view, time_line::kImageSpin, 1, std::max(slot.timeLineFrames, 1));
    if (slot.firstImage != nullptr) {
        SetSpinValue(view, time_line::kDelaySpin, slot.firstImage->delay);
    }
    SetSpinValue(view, time_line::kImageSpin, 1);
    return 0;
}

ImageBlock* SelectFrameByIndex(DocumentSlot& slot, int32_t n) {
    ImageBlock* image = NthImage(slot.document, n);
    if (image != slot.currentImage) {
        // Set here because SelectFrame does not assign currentImage itself. With no image at n it
        // becomes null and no selection is made.
        slot.currentImage = image;
        if (image != nullptr) {
            SelectFrame(slot, image);
        }
    }
    slot.frameDelay = DisplayDelay(image);
    return image;
}

void SelectFrame(DocumentSlot& slot, Block* block) {
    if (slot.document == nullptr || block == nullptr) {
        return;
    }
    int32_t position = 0;
    int32_t index = 0;
    for (Block* b = slot.document->first; b != nullptr; b = b->next, ++position) {
        if (b->kind == kImageBlock) {
            if (b == block) {
                auto* image = static_cast<ImageBlock*>(b);
                slot.frameDelay = DisplayDelay(image);
                // Selecting the frame already shown asks for no rebuild of the canvas.
                if (index != slot.currentFrame) {
                    slot.currentFrame = index;
                    slot.flags |= kRebuildPending;
                }
                if (index != slot.timeLineSelection) {
                    slot.timeLineSelection = index;
                    SetSpinValue(slot.timeLineView, time_line::kImageSpin, index + 1);
                    SetSpinValue(slot.timeLineView, time_line::kDelaySpin, image->delay);
                    if (slot.timeLineStrip != nullptr) {
                        slot.timeLineStrip->update();
                    }
                    KeepMarkerInView(slot, index);
                }
            }
            // Advanced only after the comparison, so that index is still the image's own number
            // from 0 when the block matches.
            ++index;
        }
        if (b == block) {
            slot.listSelection = position + 1;
            if (slot.host != nullptr) {
                slot.host->SelectBlockListLine(position + 1);
            }
            return;
        }
    }
}

} // namespace kv
