// Whole images through the clipboard: the block list's paste, cut and copy.
// The clipboard carries ordinary pictures, so an image goes to and comes from
// any other program.

#include "change_record.h"
#include "change_step.h"
#include "document_commands.h"
#include "document_copy.h"
#include "document_edits.h"
#include "document_menus.h"
#include "document_window.h"
#include "error_codes.h"
#include "error_report.h"
#include "frame_access.h"
#include "palette_record.h"
#include "selection_clipboard.h"
#include "window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace kv {

namespace {

using namespace doc_command;

ImageBlock* SelectedLineImage(const DocumentSlot& slot) {
    if (slot.listSelection <= 0 || size_t(slot.listSelection) >= slot.blockTable.size()) {
        return nullptr;
    }
    Block* block = slot.blockTable[size_t(slot.listSelection)];
    return block != nullptr && block->kind == kImageBlock ? static_cast<ImageBlock*>(block)
                                                          : nullptr;
}

bool HasClipboardPicture(const DocumentSlot& slot) {
    return (slot.flags & kClipboardHasBitmap) != 0;
}

bool SelectedLineIsImage(const DocumentSlot& slot) {
    return SelectedLineImage(slot) != nullptr;
}

// A new image after the selected block, its fields taken from that block
// (from the frame shown when the selected block is no image), its pixels the
// clipboard's picture scaled to the canvas. Colours the picture needs join
// the palette in the same step.
void PasteImage(DocumentSlot& slot, int) {
    const ImageBlock* model =
        slot.selectedBlock != nullptr && slot.selectedBlock->kind == kImageBlock
            ? static_cast<const ImageBlock*>(slot.selectedBlock)
            : slot.currentImage;
    GifDocument& doc = *slot.document;
    const size_t size = size_t(doc.canvasWidth) * doc.canvasHeight;
    BlockPtr<ImageBlock> image = NewCanvasImage(doc);
    if (image == nullptr) {
        ReportError(slot.clientWindow, kErrMemory);
        return;
    }
    if (model != nullptr) {
        CopyImageFields(*image, *model);
    }
    ImageBlock* const pasted = image.get();
    // The palette as it was, with the keys and counts that go with it.
    std::unique_ptr<PaletteRecord> palette = PaletteRecord::Capture(doc);
    Rgb before[256];
    std::copy(std::begin(doc.globalColours), std::end(doc.globalColours), before);
    std::vector<uint8_t> indices;
    const bool read = ReadClipboardBitmap(slot.clientWindow, &doc, int32_t(doc.canvasWidth),
                                          int32_t(doc.canvasHeight), indices) == 1 &&
                      indices.size() >= size;
    const bool grown = std::memcmp(before, doc.globalColours, sizeof before) != 0;
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, doc);
        if (grown) {
            step.Add(std::move(palette));
        }
        if (!read) {
            step.Revert(); // colours taken over for a picture not pasted go back
            return;
        }
        const FrameWriter frame = WriteFrame(*image);
        std::memcpy(frame.Pixels(), indices.data(), frame.Size());
        EditInsertBlock(step, image.release(), slot.selectedBlock);
        effects = step.Effects();
    }
    doc.coloursStale = 1;
    slot.flags |= kRebuildPending;
    ShowDocumentChange(slot, effects | kChangedBlockList, pasted);
    FocusBlockList(slot);
}

void CopyImage(DocumentSlot& slot, int) {
    if (ImageBlock* image = SelectedLineImage(slot)) {
        CopyFrameToClipboard(slot, image);
        slot.document->coloursStale = 1;
    }
}

// Copies the image, then deletes it as the Delete command does (the only
// image is cleared instead); an image that could not be copied stays.
void CutImage(DocumentSlot& slot, int) {
    ImageBlock* image = SelectedLineImage(slot);
    if (image == nullptr || CopyFrameToClipboard(slot, image) != 0) {
        return;
    }
    slot.document->coloursStale = 1;
    RunDocumentCommand(slot, kDeleteBlock);
}

const DocumentCommand kClipboardCommands[] = {
    {kPasteImageAfter, kPasteImage, PasteImage, HasClipboardPicture},
    {kCutImage, kCutImage, CutImage, SelectedLineIsImage},
    {kCopyImage, kCopyImage, CopyImage, SelectedLineIsImage},
};

} // namespace

std::span<const DocumentCommand> ClipboardCommands() {
    return kClipboardCommands;
}

} // namespace kv
