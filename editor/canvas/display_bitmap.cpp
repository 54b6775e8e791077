/*
 * Keeps two copies of the current frame in the slot: displayBuffer, with padded rows of colour
 * indices, and displayBitmap, the image made from it. RebuildDisplay selects the frame, sizes the
 * buffer, fills it through CopyDisplayRows and makes a new image. RefreshDisplay writes into the
 * existing image while the sizes still agree and otherwise rebuilds. The slot owns both copies
 * until ReleaseDisplay frees them along with the canvas windows.
 */
#include "display_bitmap.h"

#include "canvas_timer.h"
#include "checked_io.h"
#include "document_host.h"
#include "error_codes.h"
#include "error_report.h"
#include "frame_access.h"
#include "frame_window.h"
#include "image_index.h"
#include "indexed_image.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// The frame window is preferred as parent for error messages; the canvas view stands in for it and
// may itself be null.
QWidget* ErrorOwner(const DocumentSlot& slot) {
    if (slot.frameWindow != nullptr) {
        return slot.frameWindow;
    }
    return slot.canvasView;
}

const uint8_t* PaletteBytes(const GifDocument* doc) {
    return reinterpret_cast<const uint8_t*>(doc->globalColours);
}

// The document must not be null. Buffer and bitmap are both checked, because RefreshDisplay copies
// rows using the sizes of either.
bool DisplayMatchesCanvas(const DocumentSlot& slot) {
    const GifDocument* doc = slot.document;
    return slot.displayBitmap != nullptr && slot.displayBuffer != nullptr &&
           slot.displayBitmap->width() == static_cast<int>(doc->canvasWidth) &&
           slot.displayBitmap->height() == static_cast<int>(doc->canvasHeight) &&
           slot.displayRows == static_cast<int32_t>(doc->canvasHeight) &&
           slot.displayStride == static_cast<int32_t>((doc->canvasWidth + 3) & ~3u);
}

// The current frame, clamped to the images there are: a frame number left
// past the end by a deleted image shows the last image instead of nothing.
ImageBlock* SelectCurrentFrame(DocumentSlot& slot) {
    // Without a document window nothing can be selected, and the image already current stays.
    if (slot.host == nullptr) {
        return slot.currentImage;
    }
    ImageBlock* image = slot.host->SelectFrameByIndex(slot.currentFrame);
    if (image == nullptr) {
        const int32_t count = ImageCount(slot.document);
        // With 3 images left and currentFrame 5, frame 2 is selected. If the last frame was the
        // one that failed, it is not tried again.
        if (count > 0 && slot.currentFrame != count - 1) {
            slot.currentFrame = count - 1;
            image = slot.host->SelectFrameByIndex(slot.currentFrame);
        } else if (count == 0) {
            slot.currentFrame = 0;
        }
    }
    return image;
}

} // namespace

void CopyDisplayRows(DocumentSlot& slot, int32_t firstRow, int32_t endRow, int32_t firstColumn,
                     int32_t endColumn) {
    const GifDocument* doc = slot.document;
    if (doc == nullptr || slot.displayBuffer == nullptr) {
        return;
    }
    // The range is cut to the buffer and the canvas, so callers may pass one that sticks out; rows
    // -2 to 500 of a canvas 100 high become 0 to 100. Nothing is written when no part is left.
    firstRow = std::max(firstRow, 0);
    firstColumn = std::max(firstColumn, 0);
    endRow = std::min({endRow, slot.displayRows, static_cast<int32_t>(doc->canvasHeight)});
    endColumn = std::min({endColumn, slot.displayStride, static_cast<int32_t>(doc->canvasWidth)});
    if (firstRow >= endRow || firstColumn >= endColumn) {
        return;
    }
    const size_t width = static_cast<size_t>(endColumn - firstColumn);
    // Offsets into the frame are worked out from the canvas width, so a frame of another size
    // would be read at wrong places or past its end. Such a frame shows colour 0, like a missing
    // one.
    const FrameReader frame = ReadFrame(slot.currentImage);
    const bool sound =
        frame.Present() && frame.Width() == doc->canvasWidth && frame.Height() == doc->canvasHeight;
    const bool masked = slot.zoom != 0 && (slot.flags & (kMaskActive | kMaskEditing)) != 0;
    for (int32_t row = firstRow; row < endRow; ++row) {
        uint8_t* out =
            slot.displayBuffer + static_cast<size_t>(row) * slot.displayStride + firstColumn;
        if (!sound) {
            std::memset(out, 0, width);
            continue;
        }
        // Frame rows follow each other without padding, while buffer rows are displayStride apart.
        // At width 5, row 2 starts at 10 in the frame and at 16 in the buffer.
        const size_t start = static_cast<size_t>(row) * doc->canvasWidth + firstColumn;
        const uint8_t* in = frame.Pixels() + start;
        if (!masked) {
            std::memcpy(out, in, width);
            continue;
        }
        const uint8_t* cells = slot.maskCells != nullptr ? slot.maskCells + start : nullptr;
        for (size_t c = 0; c < width; ++c) {
            const uint8_t p = in[c];
            // A pixel is protected by its own mask cell or by its colour. Only the displayed index
            // changes; the frame keeps its value.
            const bool guarded =
                (cells != nullptr && cells[c] != 0) || slot.protectedColours[p] != 0;
            out[c] = guarded ? doc->contrastIndex[p] : p;
        }
    }
}

int RebuildDisplay(DocumentSlot& slot) {
    // Removed first, so that every early return leaves a null bitmap rather than one of the old
    // frame.
    delete slot.displayBitmap;
    slot.displayBitmap = nullptr;
    GifDocument* doc = slot.document;
    if (doc == nullptr) {
        return 0;
    }
    // Has to come before the copy, which reads slot.currentImage.
    SelectCurrentFrame(slot);
    const int32_t width = static_cast<int32_t>(doc->canvasWidth);
    const int32_t height = static_cast<int32_t>(doc->canvasHeight);
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives a stride of 8.
    slot.displayStride = (width + 3) & ~3;
    slot.displayRows = height;
    const size_t bytes = static_cast<size_t>(slot.displayStride) * static_cast<size_t>(height);
    if (bytes == 0) {
        return 0; // nothing to show
    }
    // The buffer only grows here; a smaller canvas uses the larger one again. Pointer and capacity
    // are cleared before the new allocation, so a failure does not leave a capacity without a
    // buffer.
    if (static_cast<size_t>(slot.displayCapacity) < bytes) {
        std::free(slot.displayBuffer);
        slot.displayBuffer = nullptr;
        slot.displayCapacity = 0;
        if (AllocOrReport(ErrorOwner(slot), &slot.displayBuffer, bytes) != 0) {
            return kErrMemory;
        }
        slot.displayCapacity = static_cast<int32_t>(std::min<size_t>(bytes, INT32_MAX));
    }
    CopyDisplayRows(slot, 0, height, 0, width);
    QImage bitmap = IndexedImageFromBottomUp(slot.displayBuffer, width, height, slot.displayStride,
                                             PaletteBytes(doc));
    if (bitmap.isNull()) {
        ReportError(ErrorOwner(slot), kErrBitmap);
        return kErrBitmap;
    }
    slot.displayBitmap = new QImage(std::move(bitmap));
    return 0;
}

void RefreshDisplay(DocumentSlot& slot) {
    if (slot.document == nullptr) {
        return;
    }
    if (!DisplayMatchesCanvas(slot)) {
        RebuildDisplay(slot);
        return;
    }
    const int32_t width = static_cast<int32_t>(slot.document->canvasWidth);
    const int32_t height = slot.displayRows;
    CopyDisplayRows(slot, 0, height, 0, width);
    QImage& bitmap = *slot.displayBitmap;
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(bitmap.scanLine(height - 1 - row),
                    slot.displayBuffer + static_cast<size_t>(row) * slot.displayStride,
                    static_cast<size_t>(width));
    }
    // The colour table costs nothing to load again, and a palette changed
    // without a rebuild then shows at once.
    SetIndexedPalette(bitmap, PaletteBytes(slot.document));
}

void ReleaseDisplay(DocumentSlot& slot) {
    delete slot.displayBitmap;
    slot.displayBitmap = nullptr;
    std::free(slot.displayBuffer);
    slot.displayBuffer = nullptr;
    slot.displayCapacity = 0;
    std::free(slot.textBuffer);
    slot.textBuffer = nullptr;
    // The timer is stopped while the view still exists.
    StopCanvasTimer(slot);
    slot.flags &= ~kPlaying;
    // Deleting the frame runs the view's destructor, which reads the slot, so the slot must still
    // be valid. The pointers cleared below would otherwise refer to destroyed windows.
    delete slot.canvasFrame; // the view and the scroll bars go with it
    slot.canvasFrame = nullptr;
    slot.canvasView = nullptr;
    slot.vertScroll = nullptr;
    slot.horzScroll = nullptr;
}

} // namespace kv
