/*
 * Edits and copies the box held in a slot's anchor and extent, or a whole frame. The commands that
 * change pixels open a ChangeStep, then a PixelChangeScope naming the frames and the rectangle,
 * edit inside both, and set a display flag and tell the host once both have closed. Copying goes
 * through a Bitmap24 to a QImage; pasting runs the other way and ends in palette indices. A paste
 * takes two calls: StartPastePlacement sets up the box, and PlaceClipboardBitmap reads the
 * clipboard again and fills the box as it then stands.
 */
#include "selection_clipboard.h"

#include "bitmap24.h"
#include "busy_state.h"
#include "canvas_coordinates.h"
#include "change_step.h"
#include "clipboard_bitmap.h"
#include "document_edits.h"
#include "document_host.h"
#include "error_codes.h"
#include "error_report.h"
#include "frame_access.h"
#include "frame_range.h"
#include "paint_target_of.h"
#include "palette_record.h"
#include "paste_placement.h"
#include "pasted_colours.h"
#include "pixel_change_scope.h"
#include "selection_pixels.h"
#include "system_services.h"
#include "window.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kv {

namespace {

ShapeBox SelectedBox(const DocumentSlot& slot) {
    return ShapeBoxOf(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY);
}

bool CanEditPixels(const DocumentSlot& slot) {
    return slot.document != nullptr && ReadFrame(slot.currentImage).Present();
}

// Adds to the flags, so display work that is already pending stays pending. Call it after the step
// has closed.
void Changed(DocumentSlot& slot, uint32_t displayFlags) {
    slot.flags |= displayFlags;
    if (slot.host != nullptr)
        slot.host->DocumentChanged();
}

int PutOnClipboard(DocumentSlot& slot, const Bitmap24& picture) {
    const QImage image = ImageFromBitmap24(picture);
    if (image.isNull())
        return ReportError(slot.clientWindow, kErrBitmap);
    Services().setClipboardBitmap(image);
    return 0;
}

} // namespace

void FlipSelectedBox(DocumentSlot& slot, int mode) {
    const ShapeBox box = SelectedBox(slot);
    if (!CanEditPixels(slot) || box.Empty())
        return;
    BeginBusy(slot);
    {
        // The scope is declared after the step it refers to, so it is destroyed first. The block
        // closes both before the busy state ends and the host hears of the change.
        ChangeStep step(slot.history, *slot.document);
        PixelChangeScope scope(
            step, {slot.currentImage},
            ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY));
        FlipSelection(slot.document, slot.currentImage, box, mode);
    }
    EndBusy(slot);
    Changed(slot, kRefreshPending);
}

void ShiftSelectedBox(DocumentSlot& slot, ShiftDirection direction, int pixels, bool wrap) {
    if (slot.document == nullptr || (slot.flags & kSelectionActive) == 0)
        return;
    const ShapeBox box = ShapeBoxOf(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY);
    // One list serves both the scope and the shift, so the frames recorded are exactly the frames
    // handed over for change.
    const std::vector<ImageBlock*> frames =
        FramesInRange(slot.document, slot.currentImage, slot.frameRange);
    {
        ChangeStep step(slot.history, *slot.document);
        PixelChangeScope scope(
            step, frames, ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY));
        ShiftSelection(slot.document, frames, box, direction, pixels, wrap);
    }
    slot.flags |= kRefreshPending;
    if (slot.host != nullptr)
        slot.host->DocumentChanged();
}

// Opens no step, since the document is only read. A return of 0 also covers the cases where there
// was nothing to copy.
int CopySelection(DocumentSlot& slot) {
    const ShapeBox box = SelectedBox(slot);
    if (!CanEditPixels(slot) || box.Empty())
        return 0;
    Bitmap24 picture;
    if (const ErrorCode error = BoxToBitmap24(slot.document, slot.currentImage, box, picture);
        error != kErrNone)
        return ReportError(slot.clientWindow, error);
    if (picture.width <= 0 || picture.height <= 0)
        return 0; // the box lies off the image
    return PutOnClipboard(slot, picture);
}

// The copy is made before the step is opened, so a failed copy returns with the pixels untouched
// and no step begun.
int CutSelection(DocumentSlot& slot) {
    const ShapeBox box = SelectedBox(slot);
    if (!CanEditPixels(slot) || box.Empty())
        return 0;
    if (CopySelection(slot) != 0)
        return 1; // the pixels stay when they could not be kept anywhere
    BeginBusy(slot);
    {
        ChangeStep step(slot.history, *slot.document);
        PixelChangeScope scope(
            step, {slot.currentImage},
            ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY));
        ClearSelection(slot.document, slot.currentImage, box);
    }
    EndBusy(slot);
    Changed(slot, kRefreshPending);
    return 0;
}

int CopyFrameToClipboard(DocumentSlot& slot, const ImageBlock* image) {
    if (slot.document == nullptr || !ReadFrame(image).Present())
        return 0;
    Bitmap24 picture;
    if (const ErrorCode error = FrameToBitmap24(slot.document, image, picture); error != kErrNone)
        return ReportError(slot.clientWindow, error);
    return PutOnClipboard(slot, picture);
}

int ReadClipboardBitmap(QWidget* owner, GifDocument* document, int32_t width, int32_t height,
                        std::vector<uint8_t>& out) {
    const QImage image = Services().clipboardBitmap();
    // An empty clipboard, a missing document or a size below 1 gives 0 without a report; only the
    // two conversions below report a failure.
    if (image.isNull() || document == nullptr || width <= 0 || height <= 0)
        return 0;
    Bitmap24 picture;
    if (!Bitmap24FromImage(image, picture)) {
        ReportError(owner, kErrMemory);
        return 0;
    }
    if (const ErrorCode error = ReadPastedBitmap(document, picture, width, height, out);
        error != kErrNone) {
        ReportError(owner, error);
        return 0;
    }
    return 1;
}

bool StartPastePlacement(DocumentSlot& slot) {
    // All the refusals come before the first write, so a placement that does not start leaves the
    // slot as it was.
    if (!(slot.flags & kEditMode) || (slot.flags & (kMaskEditing | kEraseMask)))
        return false;
    const QImage image = Services().clipboardBitmap();
    if (image.isNull())
        return false;
    slot.anchorX = slot.firstColumn;
    slot.anchorY = slot.firstRow;
    // Each extent is the smaller of the picture and the visible range. With columns 40 to 240 in
    // view, a picture 300 wide gets anchorX 40, extentX 200 and cursorX 140.
    slot.extentX = std::min(image.width(), slot.endColumn - slot.firstColumn);
    slot.extentY = std::min(image.height(), slot.endRow - slot.firstRow);
    slot.cursorX = slot.anchorX + slot.extentX / 2;
    slot.cursorY = slot.anchorY + slot.extentY / 2;
    // Assigned, not added, so whatever was being tracked before is dropped.
    slot.trackState = uint32_t(kTrackMove) | uint32_t(kToolPaste);
    slot.tool = kToolPaste;
    MovePointerToPixel(slot, slot.cursorX, slot.cursorY);
    slot.flags |= kRefreshPending;
    return true;
}

bool PlaceClipboardBitmap(DocumentSlot& slot) {
    const ShapeBox box = SelectedBox(slot);
    if (!CanEditPixels(slot) || box.Empty())
        return false;
    GifDocument& doc = *slot.document;
    // Colours taken over for the picture go back with its pixels, with the
    // keys and counts that came with them.
    std::unique_ptr<PaletteRecord> palette = PaletteRecord::Capture(doc);
    // A plain copy to compare with afterwards; it decides whether the captured palette belongs in
    // the step.
    Rgb before[256];
    std::copy(std::begin(doc.globalColours), std::end(doc.globalColours), before);
    std::vector<uint8_t> indices;
    bool placed = false;
    {
        ChangeStep step(slot.history, doc);
        {
            PixelChangeScope scope(
                step, {slot.currentImage},
                ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY));
            // The picture is read at the box's own size, so indices holds one entry for each cell
            // that PlacePastedPixels is given.
            placed = ReadClipboardBitmap(slot.clientWindow, &doc, int32_t(box.width),
                                         int32_t(box.height), indices) == 1;
            if (placed)
                PlacePastedPixels(PaintTargetOf(slot), box, indices.data());
        }
        // Compared even when nothing was placed, so colours gained before a failure are still
        // recorded. The record joins after the pixel scope has closed but while the step is open.
        if (std::memcmp(before, doc.globalColours, sizeof before) != 0)
            step.Add(std::move(palette));
    }
    if (placed)
        Changed(slot, kRebuildPending);
    return placed;
}

} // namespace kv
