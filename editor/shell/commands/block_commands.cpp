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
#include <optional>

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
    const std::optional<DocumentPropertiesChoice> chosen =
        RunDocumentPropertiesDialog(slot.clientWindow, *slot.document);
    if (!chosen) {
        return;
    }
    uint32_t effects = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        if (const ErrorCode error = ApplyDocumentProperties(step, *chosen); error != kErrNone) {
            ReportError(slot.clientWindow, error);
        }
        effects = step.Effects();
    }
    ReplaceMaskCells(slot); // a clear mask over the canvas as it now is
    slot.flags |= kRebuildPending | kRefreshPending | kRepaintPending | kMenuUpdatePending;
    RefreshBlockList(slot, slot.document);
    FitWindowToContents(slot);
    slot.flags |= kRebuildPending | kLayoutReady;
    ShowDocumentChange(slot, effects);
    // The line acted on stays selected; the canvas keeps its frame.
    MarkBlockListLine(slot, 0);
}

// Shows the dialog of block's kind and, on OK, writes what the user chose
// into the block as one step of the history; a new block (inserted) joins
// the document after the selected block in that same step. The step's
// effects, or nothing when the dialog was cancelled.
std::optional<uint32_t> EditBlockInDialog(DocumentSlot& slot, Block* block, bool inserted) {
    QWidget* owner = slot.clientWindow;
    const auto inStep = [&](const auto& chosen, const auto& apply) -> std::optional<uint32_t> {
        if (!chosen) {
            return std::nullopt;
        }
        ChangeStep step(slot.history, *slot.document);
        if (inserted) {
            EditInsertBlock(step, block, slot.selectedBlock);
        }
        if (const ErrorCode error = apply(step, *chosen); error != kErrNone) {
            ReportError(owner, error);
        }
        return step.Effects();
    };
    switch (block->kind) {
    case kImageBlock: {
        // A new delay reaches the time line's totals with the change shown.
        slot.owner->hintNumber = MSG_HINT_IMAGE_PROPERTIES;
        auto& image = *static_cast<ImageBlock*>(block);
        return inStep(RunImagePropertiesDialog(owner, slot, image),
                      [&image](ChangeStep& step, const ImagePropertiesChoice& chosen) {
                          ApplyImageProperties(step, image, chosen);
                          return kErrNone;
                      });
    }
    case kCommentBlock: {
        slot.owner->hintNumber = 0;
        auto& comment = *static_cast<CommentBlock*>(block);
        return inStep(RunCommentDialog(owner, comment),
                      [&comment](ChangeStep& step, const CommentChoice& chosen) {
                          return ApplyComment(step, comment, chosen);
                      });
    }
    case kApplicationBlock: {
        slot.owner->hintNumber = 0;
        auto& application = *static_cast<ApplicationBlock*>(block);
        return inStep(RunApplicationDialog(owner, application),
                      [&application](ChangeStep& step, const ApplicationChoice& chosen) {
                          return ApplyApplication(step, application, chosen);
                      });
    }
    case kPlainTextBlock: {
        slot.owner->hintNumber = 0;
        auto& plainText = *static_cast<PlainTextBlock*>(block);
        return inStep(RunPlainTextDialog(owner, *slot.document, plainText),
                      [&plainText](ChangeStep& step, const PlainTextChoice& chosen) {
                          return ApplyPlainText(step, plainText, chosen);
                      });
    }
    default:
        return std::nullopt;
    }
}

void Properties(DocumentSlot& slot, int) {
    if (slot.listSelection == 0) {
        EditDocumentProperties(slot);
    } else if (Block* block = SelectedLineBlock(slot)) {
        slot.selectedBlock = block;
        if (const std::optional<uint32_t> effects = EditBlockInDialog(slot, block, false)) {
            ShowDocumentChange(slot, *effects, block);
        }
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
    const std::optional<uint32_t> effects = EditBlockInDialog(slot, block, true);
    if (!effects) {
        FreeBlock(block);
        FocusBlockList(slot);
        return;
    }
    slot.selectedBlock = block;
    ShowBlockChange(slot, *effects, block);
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
