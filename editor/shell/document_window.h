#pragma once
// A document window: a top-level frame with the document menu, a sizing
// border and the document's name as title, whose dark green "WKelva" client
// holds the canvas, the block list, the status line, the time line, the
// palette panel and the column of tool windows. The client is the
// DocumentHost of the windows inside it.

#include "document_host.h"
#include "document_slot.h"
#include "main_window_state.h"
#include "window.h"

#include <cstdint>

namespace kv {

// The dark green of the client.
constexpr uint32_t kDocumentClientColour = 0x008000;

class DocumentClient : public RecordWindow<DocumentSlot>, public DocumentHost {
  public:
    explicit DocumentClient(DocumentSlot* slot);
    ~DocumentClient() override;

    void command(int id) override;
    void control(int id, int notification) override;

    // DocumentHost.
    void Command(int id) override;
    void LayOut() override;
    void FitWindowToContents() override;
    void ResizeBy(int32_t widthChange, int32_t heightChange) override;
    void UpdateDocumentMenu() override;
    void SetMenuItemEnabled(int id, bool enabled) override;
    void SetMenuItemChecked(int id, bool checked) override;
    void SelectBlockListLine(int32_t line) override;
    void FocusCanvas() override;
    ImageBlock* SelectFrameByIndex(int32_t index) override;
    void DocumentChanged() override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void FollowActivation();
};

// Builds the window of a slot in use whose document, path and display name
// are set, lays it out around the image at the starting zoom and shows it.
void CreateDocumentWindow(MainWindowState& state, DocumentSlot& slot);

// Frees the document, its history, the mask and the windows; the slot
// becomes free. Nothing when the slot is free already.
void CloseDocument(DocumentSlot& slot);

// No protected pixels or colours, mask off.
void ClearMasks(DocumentSlot& slot);

// Enables the menu items that depend on the zoom, the frame count and the
// path.
void UpdateDocumentMenu(DocumentSlot& slot);
// The same, then the display is rebuilt at the next tick in edit mode.
void UpdateDocumentMenuAndRebuild(DocumentSlot& slot);

// Sizes and centres the frame around the zoomed image and the panels.
void FitWindowToContents(DocumentSlot& slot);
// Grows or shrinks the frame (0, 0: lays the client out again).
void ResizeDocumentWindowBy(DocumentSlot& slot, int32_t widthChange, int32_t heightChange);

// A menu item of the document menu, enabled only when its command can act
// (document_commands.h); submenus as asked.
void EnableDocumentMenuItem(DocumentSlot& slot, int id, bool enabled);

// The title: the display name (or the untitled text), marked while the
// document differs from its file.
void UpdateDocumentTitle(DocumentSlot& slot);

// After a change was recorded, undone or redone: the modified flag follows
// the history, the title and the undo items follow, and what the change's
// ChangeEffect bits touched is shown again (block list, time line, mask,
// window size, display). After the list was rebuilt, shown (the block the
// change acted on) is selected, and the time line and the canvas show it
// when it is an image; without it, or when it has gone, the list selects the
// frame the canvas shows.
void ShowDocumentChange(DocumentSlot& slot, uint32_t effects, Block* shown = nullptr);

// A new mask buffer of the canvas size, cleared; false when it cannot be
// allocated (reported).
bool ReplaceMaskCells(DocumentSlot& slot);

// After the block list and the time line were rebuilt: shown is selected in
// the list, and when it is an image the time line marks it and the canvas
// shows it; without it (or when it has gone) the list selects the frame the
// canvas shows.
void ShowBlockInEveryView(DocumentSlot& slot, Block* shown);

// Keyboard focus to the block list.
void FocusBlockList(DocumentSlot& slot);

// The document client of a slot in use.
DocumentClient* ClientOf(const DocumentSlot& slot);

} // namespace kv
