// Commands on the blocks of the block list: properties, deletion,
// duplication and moving. Each is one change of the history, after which
// the block acted on (or its neighbour, for one removed) is the one shown.

#include "application_dialog.h"
#include "block_list.h"
#include "change_step.h"
#include "comment_dialog.h"
#include "document_commands.h"
#include "document_copy.h"
#include "document_edits.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_window.h"
#include "error_codes.h"
#include "error_report.h"
#include "frame_access.h"
#include "image_properties_dialog.h"
#include "pixel_change_scope.h"
#include "plain_text_dialog.h"
#include "tivala_messages.h"

#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

using namespace doc_command;

// The block of the selected line (none for the header line).
Block* SelectedLineBlock(const DocumentSlot& slot) {
    if (slot.listSelection <= 0 || size_t(slot.listSelection) >= slot.blockTable.size()) {
        return nullptr;
    }
    return slot.blockTable[size_t(slot.listSelection)];
}

void ShowBlockChange(DocumentSlot& slot, uint32_t effects, Block* shown) {
    slot.flags |= kRebuildPending;
    slot.document->coloursStale = 1;
    ShowDocumentChange(slot, effects | kChangedBlockList, shown);
    FocusBlockList(slot);
}

// What stays in view when block goes: an image gives way to the next image
// (the previous one at the end), any other block to the line after it (the
// line before at the end).
Block* NeighbourOf(const Block* block) {
    if (block->kind != kImageBlock) {
        return block->next != nullptr ? block->next : block->prev;
    }
    if (const auto after = ImagesFrom(block->next); !after.empty()) {
        return *after.begin();
    }
    if (const auto before = ImagesBackFrom(block->prev); !before.empty()) {
        return *before.begin();
    }
    return nullptr;
}

void EditDocumentProperties(DocumentSlot& slot) {
    slot.owner->hintNumber = MSG_HINT_DOC_PROPERTIES;
    uint32_t effects = 0;
    bool accepted = false;
    {
        ChangeStep step(slot.history, *slot.document);
        accepted = RunDocumentPropertiesDialog(slot.clientWindow, slot, step);
        if (!accepted) {
            step.Revert();
        }
        effects = step.Effects();
    }
    if (!accepted) {
        return;
    }
    slot.flags |= kRebuildPending | kRefreshPending | kRepaintPending | kMenuUpdatePending;
    RefreshBlockList(slot, slot.document);
    FitWindowToContents(slot);
    slot.flags |= kRebuildPending | kLayoutReady;
    ShowDocumentChange(slot, effects);
    // The line acted on stays selected; the canvas keeps its frame.
    MarkBlockListLine(slot, 0);
}

// The dialog of a block's kind, recording into step; 1 on OK.
int RunBlockDialog(DocumentSlot& slot, ChangeStep& step) {
    QWidget* owner = slot.clientWindow;
    switch (slot.selectedBlock->kind) {
    case kImageBlock:
        slot.owner->hintNumber = MSG_HINT_IMAGE_PROPERTIES;
        return RunImagePropertiesDialog(owner, slot, step);
    case kCommentBlock:
        slot.owner->hintNumber = 0;
        return RunCommentDialog(owner, slot, step);
    case kApplicationBlock:
        slot.owner->hintNumber = 0;
        return RunApplicationDialog(owner, slot, step);
    case kPlainTextBlock:
        slot.owner->hintNumber = 0;
        return RunPlainTextDialog(owner, slot, step);
    default:
        return 0;
    }
}

void EditBlockProperties(DocumentSlot& slot) {
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        if (RunBlockDialog(slot, step) == 0) {
            step.Revert();
            return;
        }
        effects = step.Effects();
    }
    ShowDocumentChange(slot, effects, slot.selectedBlock);
}

void Properties(DocumentSlot& slot, int) {
    if (slot.listSelection == 0) {
        EditDocumentProperties(slot);
    } else if (SelectedLineBlock(slot) != nullptr) {
        slot.selectedBlock = SelectedLineBlock(slot);
        EditBlockProperties(slot);
    }
    FocusBlockList(slot);
}

// A new comment, plain-text or application block after the selected block
// (first when none is), filled in its dialog; the insertion and the dialog's
// fields are one change, and Cancel leaves the document as it was.
void InsertExtension(DocumentSlot& slot, int id) {
    Block* block = id == kInsertComment     ? static_cast<Block*>(NewCommentBlock())
                   : id == kInsertPlainText ? static_cast<Block*>(NewPlainTextBlock())
                                            : static_cast<Block*>(NewApplicationBlock());
    if (block == nullptr) {
        ReportError(slot.clientWindow, kErrMemory);
        return;
    }
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        EditInsertBlock(step, block, slot.selectedBlock);
        Block* const previous = slot.selectedBlock;
        slot.selectedBlock = block;
        if (RunBlockDialog(slot, step) == 0) {
            step.Revert();
            slot.selectedBlock = previous;
            FocusBlockList(slot);
            return;
        }
        effects = step.Effects();
    }
    ShowBlockChange(slot, effects, block);
}

void DeleteBlock(DocumentSlot& slot, int) {
    Block* block = SelectedLineBlock(slot);
    if (block == nullptr) {
        return;
    }
    const bool removed = slot.frameCount > 1 || block->kind != kImageBlock;
    Block* const shown = removed ? NeighbourOf(block) : block;
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        if (removed) {
            EditRemoveBlock(step, block);
        } else {
            // The only image stays, cleared.
            auto* image = static_cast<ImageBlock*>(block);
            const GifDocument& doc = *slot.document;
            PixelChangeScope scope(
                step, {image},
                PixelRect{0, 0, int32_t(doc.canvasWidth), int32_t(doc.canvasHeight)});
            const FrameWriter frame = WriteFrame(*image);
            std::memset(frame.Pixels(), 0, frame.Size());
            scope.Commit();
        }
        effects = step.Effects();
    }
    ShowBlockChange(slot, effects, shown);
}

void DuplicateImage(DocumentSlot& slot, int) {
    Block* block = SelectedLineBlock(slot);
    if (block == nullptr || block->kind != kImageBlock) {
        return;
    }
    BlockPtr<ImageBlock> copy = CloneImage(*static_cast<const ImageBlock*>(block));
    if (copy == nullptr) {
        ReportError(slot.clientWindow, kErrMemory);
        return;
    }
    ImageBlock* const inserted = copy.get();
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        EditInsertBlock(step, copy.release(), block);
        effects = step.Effects();
    }
    ShowBlockChange(slot, effects, inserted);
}

// Swaps the selected block with the one after it (down) or before it (up).
void MoveBlock(DocumentSlot& slot, int id) {
    Block* block = SelectedLineBlock(slot);
    Block* other = block == nullptr ? nullptr : id == kMoveBlockDown ? block->next : block->prev;
    if (other == nullptr) {
        return;
    }
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        if (id == kMoveBlockDown) {
            EditSwapBlocks(step, block, other);
        } else {
            EditSwapBlocks(step, other, block);
        }
        effects = step.Effects();
    }
    ShowBlockChange(slot, effects, block);
}

const DocumentCommand kBlockCommands[] = {
    {kProperties, kProperties, Properties},
    {kDeleteBlock, kDeleteBlock, DeleteBlock},
    {kInsertComment, kInsertApplication, InsertExtension},
    {kDuplicateImage, kDuplicateImage, DuplicateImage},
    {kMoveBlockDown, kMoveBlockDown, MoveBlock},
    {kMoveBlockUp, kMoveBlockUp, MoveBlock},
};

} // namespace

std::span<const DocumentCommand> BlockCommands() {
    return kBlockCommands;
}

} // namespace kv
