// The document's files: save, save as, export the animation, close, insert
// a file, export an image, palette files.

#include "animation_export.h"
#include "block_list.h"
#include "document_closing.h"
#include "document_commands.h"
#include "document_files.h"
#include "document_menus.h"
#include "document_window.h"
#include "frame_window.h"

namespace kv {

namespace {

using namespace doc_command;

void Save(DocumentSlot& slot, int) {
    SaveDocument(slot);
}

void SaveAs(DocumentSlot& slot, int) {
    SaveDocumentAs(slot);
}

// Nothing here looks at how the export ended, so the focus goes to the block list in either case.
void ExportWholeAnimation(DocumentSlot& slot, int) {
    ExportAnimation(slot);
    FocusBlockList(slot);
}

// The owner is read out of the slot before the close, so nothing after a successful close has to
// go through the slot. When the close does not go through, the focus stays where it is.
void Close(DocumentSlot& slot, int) {
    MainWindowState& state = *slot.owner;
    if (CloseDocumentAsking(slot, slot.clientWindow) && state.frameWindow != nullptr) {
        state.frameWindow->activateWindow();
        state.frameWindow->setFocus();
    }
}

void InsertFile(DocumentSlot& slot, int id) {
    InsertFileInDocument(slot.clientWindow, slot, id == kInsertFileRescaled ? 1 : 0);
    FocusBlockList(slot);
}

// Row 0 and negative rows are turned away, as are rows past the table: with five entries, rows 1
// to 4 pass. The kind must be tested before the cast, since the table also holds blocks that are
// no images. Any other selection makes the command do nothing.
void Export(DocumentSlot& slot, int) {
    if (slot.listSelection > 0 && size_t(slot.listSelection) < slot.blockTable.size()) {
        Block* block = slot.blockTable[size_t(slot.listSelection)];
        if (block != nullptr && block->kind == kImageBlock) {
            ExportImage(slot, static_cast<ImageBlock*>(block));
        }
    }
}

void SavePaletteFile(DocumentSlot& slot, int) {
    SavePaletteWithDialog(slot);
}

void LoadPaletteFile(DocumentSlot& slot, int) {
    LoadPaletteWithDialog(slot);
}

// An entry gives the first and last id it serves, then the handler.
const DocumentCommand kFileCommands[] = {
    {kSave, kSave, Save},
    {kSaveAs, kSaveAs, SaveAs},
    {kExportAnimation, kExportAnimation, ExportWholeAnimation},
    {kClose, kClose, Close},
    {kInsertFile, kInsertFileRescaled, InsertFile},
    {kExportImage, kExportImage, Export},
    {kSavePalette, kSavePalette, SavePaletteFile},
    {kLoadPalette, kLoadPalette, LoadPaletteFile},
};

} // namespace

std::span<const DocumentCommand> FileCommands() {
    return kFileCommands;
}

} // namespace kv
