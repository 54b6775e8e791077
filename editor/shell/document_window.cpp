/*
 * Builds, lays out, updates and tears down the frame window of one open document, with every step
 * working on a DocumentSlot that the frame, client, menu and panels share. Menu commands reach the
 * client, which passes them to RunDocumentCommand; a change to the document comes back through
 * ShowDocumentChange, which refreshes menu, title, lists and canvas. Painting and rebuilding are
 * mostly requested by flags in the slot instead of being done on the spot. CreateDocumentWindow
 * needs slot.document to be set already, and CloseDocument leaves the slot empty, ready for
 * another document.
 */
#include "document_window.h"

#include "block_list.h"
#include "canvas.h"
#include "canvas_timer.h"
#include "checked_io.h"
#include "controls.h"
#include "display_bitmap.h"
#include "document_commands.h"
#include "document_layout.h"
#include "document_menus.h"
#include "document_title.h"
#include "frame_flags.h"
#include "frame_window.h"
#include "hint_window.h"
#include "icon_pictures.h"
#include "image_index.h"
#include "magnifier_window.h"
#include "menu.h"
#include "message_catalogue.h"
#include "notifications.h"
#include "option_windows.h"
#include "palette_panel.h"
#include "recovery_keeper.h"
#include "rgb24.h"
#include "save_size_estimate.h"
#include "settings_block.h"
#include "text_binding.h"
#include "time_line.h"
#include "tivala_messages.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

constexpr uint32_t kDocumentFrameFlags =
    frame::kTitleBar | frame::kMenu | frame::kSizeBorder | frame::kIcon | frame::kAccelTable;

constexpr uint32_t kStatusBackground = 0xFFFF00;
constexpr uint32_t kStatusForeground = 0x000000;
constexpr const char* kPanelFont = "8.Helv";

// Places a child of the client at a bottom-left rectangle; an empty one
// takes the child away (zero size, hidden).
void Place(QWidget* child, const PmRect& rect, int clientHeight) {
    // Panels are passed in whether or not they exist, so a null pointer is simply left alone.
    if (child == nullptr) {
        return;
    }
    if (rect.cx <= 0 || rect.cy <= 0) {
        child->setGeometry(0, 0, 0, 0);
        child->hide();
        return;
    }
    // A Window takes the bottom-left rectangle as it is. Any other widget counts from the top, so
    // its rectangle is converted with the client's height.
    if (auto* window = qobject_cast<Window*>(child)) {
        window->setPmGeometry(rect);
    } else {
        child->setGeometry(ToQtGeometry(rect, clientHeight));
    }
    child->show();
    // Each placed child goes above its siblings, so where two overlap the one placed later is in
    // front.
    child->raise();
}

// Call this before giving the frame a new size: a minimum left from an earlier layout could
// otherwise keep the window larger than asked.
void ApplyMinimumSize(DocumentSlot& slot) {
    if (slot.frameWindow != nullptr) {
        slot.frameWindow->setMinimumTrackSize(slot.minWidth, slot.minHeight);
    }
}

// The undo and redo items follow the history.
void UpdateHistoryItems(DocumentSlot& slot) {
    EnableDocumentMenuItem(slot, doc_command::kUndo, slot.history.CanUndo());
    EnableDocumentMenuItem(slot, doc_command::kRedo, slot.history.CanRedo());
}

// Every item of a submenu of the table enabled when its command can act now
// (its condition holds).
void EnableItemsThatCanAct(DocumentSlot& slot, int submenuId) {
    // The table is flat, and a submenu's rows are the deeper ones right after it. With the submenu
    // at depth 1, its items at depth 2 are taken, those of nested submenus too, and the next row
    // at depth 1 or 0 ends the walk.
    int depth = -1; // of the submenu's row, once found
    for (const MenuItemSpec& item : DocumentMenuItems()) {
        if (depth >= 0 && item.depth <= depth) {
            break;
        }
        if (depth >= 0 && item.kind == MenuItemKind::Item) {
            // True is only a request here: EnableDocumentMenuItem combines it with
            // DocumentCommandAvailable, so an item that cannot act stays disabled.
            EnableDocumentMenuItem(slot, item.id, true);
        } else if (item.kind == MenuItemKind::Submenu && item.id == submenuId) {
            depth = item.depth;
        }
    }
}

// Menus as they open: hints, check marks, texts that follow the state.
void PrepareDocumentMenu(DocumentSlot& slot, int menuId) {
    MainWindowState& state = *slot.owner;
    Menu& menu = *slot.menu;
    switch (menuId) {
    case kDocFileMenu:
        state.hintNumber = MSG_HINT_DOC_FILE_MENU;
        break;
    case kDocToolsMenu:
        state.hintNumber = MSG_HINT_TOOLS_MENU;
        // One mark in each group, whichever window changed the choice last.
        for (int size = 1; size <= 9; ++size) {
            // The item ids are the base plus the value. With pen size 3, only base + 3 gets the
            // mark and the other eight lose theirs.
            SetMenuItemChecked(menu, doc_command::kPenSizeBase + size, size == slot.penSize);
        }
        for (int range = 0; range <= 3; ++range) {
            SetMenuItemChecked(menu, doc_command::kRangeBase + range, range == slot.frameRange);
        }
        for (int tool = kToolPencil; tool < kChosenToolCount; ++tool) {
            SetMenuItemChecked(menu, doc_command::kChooseToolBase + tool, tool == slot.chosenTool);
        }
        SetMenuItemChecked(menu, doc_command::kSnapToGrid, (slot.flags & kSnapToGrid) != 0);
        SetMenuItemChecked(menu, doc_command::kShowGrid, (slot.flags & kGridShown) != 0);
        // The two mask texts name what choosing the item would do next, so they follow the flags.
        // At zoom 0 they keep their last wording.
        if (slot.zoom != 0) {
            menu.setItemText(
                doc_command::kMaskSwitch,
                QString::fromUtf8(MessageText((slot.flags & kMaskActive) ? MSG_MENU_MASK_OFF
                                                                         : MSG_MENU_MASK_ON)));
            menu.setItemText(doc_command::kMaskEdit,
                             QString::fromUtf8(MessageText((slot.flags & kMaskEditing)
                                                               ? MSG_MENU_MASK_EDIT_STOP
                                                               : MSG_MENU_MASK_EDIT_START)));
        }
        break;
    case kDocViewMenu: {
        state.hintNumber = MSG_HINT_VIEW_MENU;
        const struct {
            int item;
            uint32_t panel;
        } checks[] = {{doc_command::kTogglePalette, kPanelPalette},
                      {doc_command::kToggleMagnifier, kPanelMagnifier},
                      {doc_command::kToggleStatusLine, kPanelStatusLine},
                      {doc_command::kToggleTools, kPanelTools},
                      {doc_command::kToggleBlockList, kPanelBlockList},
                      {doc_command::kToggleTimeLine, kPanelTimeLine},
                      {doc_command::kToggleGridWindow, kPanelGrid},
                      {doc_command::kToggleRangeWindow, kPanelFrameRange},
                      {doc_command::kToggleSelectionWindow, kPanelSelection},
                      {doc_command::kToggleMaskWindow, kPanelMask}};
        // The marks come from the panel bits, not from the windows' visibility, since a panel can
        // be hidden by a layout that gave it no room.
        for (const auto& check : checks) {
            SetMenuItemChecked(menu, check.item, (slot.panelFlags & check.panel) != 0);
        }
        // Hints are switched for the whole program, so this mark reads the main window's state and
        // not the slot.
        SetMenuItemChecked(menu, doc_command::kToggleHints, state.hintsOn != 0);
        break;
    }
    case kDocFramesMenu:
        state.hintNumber = MSG_HINT_FRAMES_MENU;
        EnableItemsThatCanAct(slot, kDocFramesMenu);
        break;
    default:
        break;
    }
    // Done for every menu that opens, also for those without a case above, so that undo and redo
    // are right wherever they are listed.
    UpdateHistoryItems(slot);
}

// An item no command handles would do nothing when chosen: it is not shown.
void RemoveItemsWithoutCommand(DocumentSlot& slot) {
    // The loop runs over the constant table and not over the menu, so deleting menu items cannot
    // disturb it. Submenu rows are kept, as they have no command of their own.
    for (const MenuItemSpec& item : DocumentMenuItems()) {
        if (item.kind == MenuItemKind::Item && !HasDocumentCommand(item.id)) {
            slot.menu->deleteItem(item.id);
        }
    }
}

QLabel* CreateStatusText(QWidget* client) {
    auto* status = new QLabel(client);
    status->setObjectName(QStringLiteral("StatusText"));
    SetBackgroundColour(status, kStatusBackground);
    SetForegroundColour(status, kStatusForeground);
    SetFontNameSize(status, QString::fromLatin1(kPanelFont));
    // Hidden until LayOut gives it a rectangle; Place then shows it.
    status->hide();
    return status;
}

// Whether block is one of the document's blocks (a block removed by a
// change lives on in the history).
bool InDocument(const GifDocument& document, const Block* block) {
    // Compared by address only: an equal copy of a block does not count as being in the document.
    for (const Block* b : Blocks(document)) {
        if (b == block) {
            return true;
        }
    }
    return false;
}

QListWidget* CreateBlockListBox(DocumentSlot& slot, DocumentClient* client) {
    auto* list = new BlockListBox(&slot, client, client);
    SetBackgroundColour(list, kBlockListBackground);
    SetForegroundColour(list, kBlockListForeground);
    SetFontNameSize(list, QString::fromLatin1(kPanelFont));
    list->hide();
    return list;
}

// Step 5 of the creation: the canvas, tool and display fields start over.
void ResetToolFields(DocumentSlot& slot) {
    // Zoom 0 is the state without canvas editing, in which UpdateDocumentMenu disables the edit
    // items. CreateDocumentWindow sets the real zoom later, once the canvas exists.
    slot.zoom = 0;
    slot.zoomOut = 1;
    slot.currentFrame = 0;
    slot.trackState = 0;
    // chosenTool is the user's choice and tool the one at work; ShowDocumentChange sets tool back
    // to chosenTool when a change interrupts a stroke.
    slot.tool = slot.chosenTool = kToolSelection;
    slot.colour1 = 1;
    slot.colour2 = 0;
    slot.penSize = 1;
    slot.polygonSides = 4;
    slot.polygonAngle = 0;
    slot.cursorX = slot.cursorY = 0;
    slot.extentX = slot.extentY = 0;
    slot.anchorX = slot.anchorY = 0;
    slot.currentImage = nullptr;
    slot.frameDelay = 0;
}

} // namespace

DocumentClient::DocumentClient(DocumentSlot* slot)
    : RecordWindow<DocumentSlot>("WKelva", slot, nullptr) {
    // Qt then does not clear the background before a paint, so paintEvent has to cover the whole
    // client itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

DocumentClient::~DocumentClient() = default;

void DocumentClient::command(int id) {
    RunDocumentCommand(*record(), id);
}

void DocumentClient::control(int, int notification) {
    // Every notification comes from the block list.
    DocumentSlot& slot = *record();
    // A plain selection only takes over the line. Enter, double click and the context menu take it
    // over first as well, so that listSelection is current when the next step reads it.
    if (notification == notify::kListSelect) {
        TakeBlockListSelection(slot);
    } else if (notification == notify::kListEnter || notification == notify::kListContextMenu) {
        TakeBlockListSelection(slot);
        // Double click or Enter on the header line: the animation's properties.
        if (notification == notify::kListEnter && slot.listSelection == 0) {
            RunDocumentCommand(slot, doc_command::kProperties);
        } else {
            // Reached by Enter on any line but the header, and by the context menu on every line,
            // the header included. The cast holds because CreateBlockListBox makes the list.
            ShowBlockMenu(slot, static_cast<BlockListBox*>(slot.blockList)->menuPosition());
        }
    }
}

void DocumentClient::Command(int id) {
    RunDocumentCommand(*record(), id);
}

void DocumentClient::LayOut() {
    DocumentSlot& slot = *record();
    // A closed document's client lives on until Qt deletes it, and resize events may still arrive.
    // Its slot then has no document to lay out.
    if (slot.document == nullptr) {
        return;
    }
    const int cx = width();
    const int cy = height();
    const ClientLayout layout = ComputeClientLayout(slot, cx, cy);
    Place(slot.statusText, layout.statusText, cy);
    Place(slot.editorFrame, layout.paletteEditor, cy);
    Place(slot.timeLineFrame, layout.timeLine, cy);
    Place(slot.blockList, layout.blockList, cy);
    Place(slot.magnifierWindow, layout.magnifier, cy);
    Place(slot.maskWindow, layout.maskWindow, cy);
    Place(slot.rangeWindow, layout.rangeWindow, cy);
    Place(slot.gridWindow, layout.gridWindow, cy);
    Place(slot.selectionWindow, layout.selectionWindow, cy);
    Place(slot.toolsWindow, layout.toolsWindow, cy);
    // The canvas may take less than the area left for it, and the size it does take is stored in
    // the slot. Rectangles count from the bottom, so cy - area.height puts it against the top
    // edge: in a client 600 high, a canvas 400 high starts at 200 and ends at 600.
    if (slot.canvasFrame != nullptr) {
        const CanvasAreaSize area =
            FitCanvasToArea(slot, layout.canvasAreaWidth, layout.canvasAreaHeight);
        slot.canvasAreaWidth = area.width;
        slot.canvasAreaHeight = area.height;
        Place(slot.canvasFrame,
              PmRect{layout.columnWidth, cy - area.height, area.width, area.height}, cy);
    }
    // The minimum is worked out after the canvas area is stored, then handed to the frame.
    ComputeMinimumSize(slot);
    ApplyMinimumSize(slot);
    slot.flags |= kRepaintPending;
}

void DocumentClient::FitWindowToContents() {
    // Without kv:: the name would find this member, which takes no slot, and the call would not
    // compile. The other members named like a free function do the same.
    kv::FitWindowToContents(*record());
}

void DocumentClient::ResizeBy(int32_t widthChange, int32_t heightChange) {
    ResizeDocumentWindowBy(*record(), widthChange, heightChange);
}

void DocumentClient::UpdateDocumentMenu() {
    kv::UpdateDocumentMenu(*record());
}

void DocumentClient::SetMenuItemEnabled(int id, bool enabled) {
    EnableDocumentMenuItem(*record(), id, enabled);
}

void DocumentClient::SetMenuItemChecked(int id, bool checked) {
    if (record()->menu != nullptr) {
        kv::SetMenuItemChecked(*record()->menu, id, checked);
    }
}

void DocumentClient::SelectBlockListLine(int32_t line) {
    MarkBlockListLine(*record(), line);
}

void DocumentClient::FocusCanvas() {
    if (record()->canvasView != nullptr) {
        record()->canvasView->setFocus();
    }
}

ImageBlock* DocumentClient::SelectFrameByIndex(int32_t index) {
    return kv::SelectFrameByIndex(*record(), index);
}

void DocumentClient::DocumentChanged() {
    // With no effects given, only the modified flag, recovery, title, history items and size
    // estimate are brought up to date; lists and canvas are not refreshed.
    ShowDocumentChange(*record(), 0);
}

void DocumentClient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(kDocumentClientColour));
}

void DocumentClient::resizeEvent(QResizeEvent*) {
    LayOut();
}

void DocumentClient::mouseMoveEvent(QMouseEvent* event) {
    // The hint number is shared by all documents. Only the active one clears it, so moving the
    // pointer over a window in the background leaves the current hint alone.
    if (record()->flags & kDocumentActive) {
        record()->owner->hintNumber = 0;
    }
    Window::mouseMoveEvent(event);
}

// Qt tells only top-level windows of an activation change; the widgets inside
// a window hear of it as WindowActivate and WindowDeactivate.
bool DocumentClient::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        FollowActivation();
    }
    // The event still goes to the base class, which does its own work with activation and
    // everything else.
    return RecordWindow<DocumentSlot>::event(event);
}

void DocumentClient::FollowActivation() {
    DocumentSlot& slot = *record();
    MainWindowState& state = *slot.owner;
    // While one of the program's message boxes is on screen it holds the activation, yet the
    // document goes on counting as active and its timer keeps running. A slot already marked free
    // takes the other branch, so closing cannot restart the timer.
    if (slot.free == 0 && (isActiveWindow() || (state.messageBoxActive & kMessageBoxOnScreen))) {
        if (state.hintsOn != 0 && state.hintFrame != nullptr) {
            state.hintFrame->raise();
        }
        slot.flags |= kDocumentActive;
        if (slot.canvasView != nullptr) {
            StartCanvasTimer(slot, 20);
        }
    } else {
        // Activation can change before the canvas is created or after it is gone; the flag is
        // updated all the same.
        if (slot.canvasView != nullptr) {
            StopCanvasTimer(slot);
        }
        slot.flags &= ~kDocumentActive;
    }
}

DocumentClient* ClientOf(const DocumentSlot& slot) {
    // The cast holds because CreateDocumentWindow stores a DocumentClient in clientWindow. In a
    // closed slot the result is null.
    return static_cast<DocumentClient*>(slot.clientWindow);
}

void CreateDocumentWindow(MainWindowState& state, DocumentSlot& slot) {
    const LayoutDefaults& defaults = state.layoutDefaults;
    slot.windowX = defaults.windowX;
    slot.windowY = defaults.windowY;
    slot.windowWidth = defaults.width;
    slot.windowHeight = defaults.height;
    slot.statusHeight = defaults.statusHeight;
    slot.timeLineHeight = defaults.timeLineHeight;
    slot.timeLineControlsWidth = defaults.timeLineControlWidth;
    slot.editorHeight = defaults.paletteHeight;
    slot.blockListWidth = defaults.blockListWidth;

    // The frame has no parent, so nothing deletes it for us; CloseDocument does so with
    // deleteLater, and the client and its panels go with it.
    auto* frame = new FrameWindow(kDocumentFrameFlags, nullptr);
    frame->setWindowIcon(QIcon(QPixmap::fromImage(DrawIcon(kDocumentIcon))));
    auto* client = new DocumentClient(&slot);
    frame->setClient(client);
    frame->setMenu(Menu::CreateBar(frame, DocumentMenuItems(), client));
    frame->setAcceleratorTable(DocumentAccelerators());
    // The handlers keep the slot's address, not a copy. The slot must therefore stay at the same
    // place in memory for as long as the frame exists.
    DocumentSlot* slotPointer = &slot;
    frame->menu()->setOpenHandler(
        [slotPointer](int menuId) { PrepareDocumentMenu(*slotPointer, menuId); });
    frame->menu()->setHoverHandler([slotPointer](int itemId) {
        // With 0 the number is not touched, so the hint set by PrepareDocumentMenu when the menu
        // opened stays.
        if (const int hint = DocumentItemHint(itemId); hint != 0) {
            slotPointer->owner->hintNumber = hint;
        }
    });
    // The close box asks as the Close command does.
    frame->setCloseHandler(
        [slotPointer] { RunDocumentCommand(*slotPointer, doc_command::kClose); });
    slot.frameWindow = frame;
    slot.clientWindow = client;
    slot.host = client;
    slot.menu = frame->menu();
    SetMenuTexts(*slot.menu, kDocumentMenu);
    // Needs slot.menu, so it comes after the menu is stored.
    RemoveItemsWithoutCommand(slot);
    state.hintNumber = 0;

    slot.blockList = CreateBlockListBox(slot, client);
    slot.statusText = CreateStatusText(client);
    // The left column's windows and the palette band; the layout places,
    // shows and hides them by the panel bits. They are children of the
    // client, so they go with the frame.
    CreateToolsWindow(&slot, client);
    CreateSelectionWindow(&slot, client);
    CreateMaskWindow(&slot, client);
    CreateGridWindow(&slot, client);
    CreateRangeWindow(&slot, client);
    CreateMagnifierWindow(&slot, client);
    CreatePaletteEditor(&slot, client);

    ResetToolFields(slot);
    std::free(slot.maskCells);
    slot.maskCells = nullptr;
    // Reads the canvas size from slot.document, one reason why the document must be in the slot
    // before its window is made.
    ReplaceMaskCells(slot);
    std::memset(slot.protectedColours, 0, sizeof slot.protectedColours);

    CreateCanvas(slot, client);
    CreateTimeLine(slot, client);

    // With kLayoutReady clear, the menu update below can drop the time line of a one-frame
    // document without shrinking a window that has not been sized yet.
    slot.flags &= ~(kFrameMaximised | kLayoutReady | kBusy | kSelectionActive | kModified);
    // The hints bit is taken out because hints belong to the main window and not to a document's
    // panels.
    slot.panelFlags = uint32_t(state.settings.panelFlags) & ~uint32_t(kPanelHints);
    RefreshBlockList(slot, slot.document);
    UpdateDocumentMenuAndRebuild(slot);
    UpdateDocumentTitle(slot);
    UpdateHistoryItems(slot);
    slot.gridStepX = state.settings.gridStepX;
    slot.gridStepY = state.settings.gridStepY;
    SetZoom(slot, ZoomChoice(state.settings));
    // An image larger than the screen at the chosen zoom opens at the
    // largest zoom that shows it whole, down to the smallest.
    if (slot.zoom != 0) {
        const ZoomLevel fitting =
            ZoomFittingRoom(slot, slot.canvasRoomWidth, slot.canvasRoomHeight);
        // The zoom is only ever lowered here: an image that fits at the chosen zoom keeps it, even
        // if a larger one would fit too.
        if (ZoomBelow(fitting, ZoomOf(slot))) {
            SetZoomLevel(slot, fitting);
        }
    }
    // The status text is written at the first tick, before any pointer move.
    slot.flags |= kStatusPending;
    EstimateSaveSize(slot);
    client->setFocus();
}

void CloseDocument(DocumentSlot& slot) {
    // Closing twice does no harm: the second call finds the slot free and returns.
    if (slot.free != 0) {
        return;
    }
    if (slot.owner != nullptr && slot.owner->recovery != nullptr) {
        slot.owner->recovery->Forget(slot); // closed by choice, or saved first
    }
    slot.trackState = 0;
    slot.tool = 0;
    // Marked free before anything is taken down, so that an activation event arriving meanwhile
    // stops the canvas timer instead of starting it.
    slot.free = 1;
    slot.flags &= ~kSelectionActive;
    if (slot.timeLineFrame != nullptr) {
        DestroyTimeLine(slot);
    }
    if (slot.canvasFrame != nullptr) {
        ReleaseDisplay(slot);
    }
    // The temporary DocumentPtr takes ownership and deletes the document at once. The time line
    // and the display go before it, while what they show still exists.
    DocumentPtr(slot.document).reset(); // the slot owned it from opening on
    slot.document = nullptr;
    std::free(slot.maskCells);
    slot.maskCells = nullptr;
    slot.history.Clear();
    MainWindowState& state = *slot.owner;
    if (state.blockMenu != nullptr) {
        // The block menu is shared by the documents and may still point at this client, which is
        // about to go.
        state.blockMenu->setTarget(nullptr);
    }
    if (FrameWindow* frame = slot.frameWindow) {
        // The command that closes may run inside the frame's own menu or
        // key handling: the windows go once that has returned.
        frame->setCloseHandler(nullptr);
        frame->hide();
        frame->deleteLater();
    }
    // What outlives the slot's use: its place, its history, the file type
    // chosen last.
    const int16_t fileTypeChoice = slot.fileTypeChoice;
    // Moved out before the slot is overwritten and moved back after it; the assignment below would
    // otherwise replace it with a new history.
    ChangeHistory history = std::move(slot.history);
    const int32_t index = slot.index;
    // Resets every field at once, so no pointer to the dying windows is left in the slot. The
    // owner is put back from state, which was taken before the reset.
    slot = DocumentSlot{};
    slot.size = static_cast<uint16_t>(sizeof(DocumentSlot));
    slot.free = 1;
    slot.owner = &state;
    slot.index = index;
    slot.history = std::move(history);
    slot.fileTypeChoice = fileTypeChoice;
}

bool ReplaceMaskCells(DocumentSlot& slot) {
    std::free(slot.maskCells);
    slot.maskCells = nullptr;
    // One cell for each canvas pixel: 320 by 200 gives 64000. The cast comes before the
    // multiplication because the largest GIF size, 65535 by 65535, does not fit in an int.
    const size_t size = size_t(slot.document->canvasWidth) * slot.document->canvasHeight;
    // An empty canvas still gets one cell, as an allocation of zero bytes may return null even
    // when it succeeds. True means the new cells are there; on failure maskCells may be null,
    // which ClearMasks allows for.
    return AllocOrReport(slot.clientWindow, &slot.maskCells, size > 0 ? size : 1) == 0;
}

void ClearMasks(DocumentSlot& slot) {
    if (slot.maskCells != nullptr) {
        std::memset(slot.maskCells, 0,
                    size_t(slot.document->canvasWidth) * slot.document->canvasHeight);
    }
    std::memset(slot.protectedColours, 0, sizeof slot.protectedColours);
    // The flags go before the menu update, so that the rebuild it requests already sees the mask
    // switched off.
    slot.flags &= ~(kMaskActive | kMaskEditing | kEraseMask);
    UpdateDocumentMenuAndRebuild(slot);
    if (slot.maskWindow != nullptr) {
        slot.maskWindow->update();
    }
    if (slot.editorView != nullptr) {
        slot.editorView->update();
    }
}

void EnableDocumentMenuItem(DocumentSlot& slot, int id, bool enabled) {
    if (slot.menu == nullptr) {
        return;
    }
    // A submenu has no command whose condition could be asked, so the caller's wish decides alone.
    // An item needs both the wish and a command that can act now.
    if (slot.menu->submenu(id) != nullptr) {
        slot.menu->setItemEnabled(id, enabled);
    } else {
        slot.menu->setItemEnabled(id, enabled && DocumentCommandAvailable(slot, id));
    }
}

void UpdateDocumentMenu(DocumentSlot& slot) {
    // Without a path there is no file to save to, so an untitled document has Save disabled.
    EnableDocumentMenuItem(slot, doc_command::kSave, slot.path[0] != '\0');
    constexpr int kEditModeItems[] = {doc_command::kMaskSwitch,    doc_command::kMaskEdit,
                                      doc_command::kMaskClear,     kDocToolsMenu,
                                      doc_command::kToggleTools,   doc_command::kToggleMagnifier,
                                      doc_command::kTogglePalette, doc_command::kZoomToFit,
                                      doc_command::kZoomIn,        doc_command::kZoomOut,
                                      doc_command::kOnionSkin};
    if (slot.zoom != 0) {
        EnableDocumentMenuItem(slot, doc_command::kPasteInCanvas,
                               (slot.flags & kClipboardHasBitmap) && (slot.flags & kEditMode));
    }
    for (int id : kEditModeItems) {
        EnableDocumentMenuItem(slot, id, slot.zoom != 0);
    }
    constexpr int kSteppingItems[] = {doc_command::kFirstFrame, doc_command::kPreviousFrame,
                                      doc_command::kNextFrame, doc_command::kLastFrame};
    if (slot.frameCount <= 1) {
        // Read before the bit is cleared, because the resize below depends on it. On the next call
        // the bit is already gone, so the band is given back only once.
        const bool hadTimeLine = (slot.panelFlags & kPanelTimeLine) != 0;
        slot.panelFlags &= ~uint32_t(kPanelTimeLine);
        slot.flags &= ~kPlaying;
        for (int id : kSteppingItems) {
            EnableDocumentMenuItem(slot, id, false);
        }
        EnableDocumentMenuItem(slot, doc_command::kPlay, false);
        // A window already laid out gives the time line's band back.
        if (hadTimeLine && (slot.flags & kLayoutReady) && slot.frameWindow != nullptr &&
            slot.frameWindow->isVisible()) {
            ResizeDocumentWindowBy(slot, 0, -kTimeLineHeight);
        }
    } else {
        EnableDocumentMenuItem(slot, doc_command::kPlay, true);
        for (int id : kSteppingItems) {
            // Stepping is blocked while the animation plays, and comes back with the first update
            // after it stops.
            EnableDocumentMenuItem(slot, id, (slot.flags & kPlaying) == 0);
        }
    }
}

void UpdateDocumentMenuAndRebuild(DocumentSlot& slot) {
    UpdateDocumentMenu(slot);
    if (slot.zoom != 0) {
        slot.flags |= kRebuildPending;
    }
}

void FitWindowToContents(DocumentSlot& slot) {
    FrameWindow* frame = slot.frameWindow;
    const PmRect rect = FittedFrameRectangle(slot);
    UpdateDocumentMenu(slot);
    // The new minimum must be in force before setFrameGeometry, and the size is noted after both
    // updates, as the menu update can itself resize the window.
    ApplyMinimumSize(slot);
    const QSize before = frame->size();
    frame->setFrameGeometry(rect);
    frame->show();
    frame->raise();
    frame->activateWindow();
    if (frame->size() == before) {
        // No resize reaches the client: it lays out for the new contents.
        ClientOf(slot)->LayOut();
    }
}

void ResizeDocumentWindowBy(DocumentSlot& slot, int32_t widthChange, int32_t heightChange) {
    FrameWindow* frame = slot.frameWindow;
    // Nothing to resize, but the contents may have changed, so the client is laid out directly and
    // the frame is neither shown nor activated.
    if (widthChange == 0 && heightChange == 0) {
        ClientOf(slot)->LayOut();
        return;
    }
    const PmRect rect =
        ResizedFrameRectangle(slot, frame->frameGeometry(), widthChange, heightChange);
    ApplyMinimumSize(slot);
    const QSize before = frame->size();
    frame->setFrameGeometry(rect);
    frame->show();
    frame->activateWindow();
    // The frame's limits can swallow the whole change. Qt then sends no resize event, so the
    // layout is run by hand.
    if (frame->size() == before) {
        ClientOf(slot)->LayOut();
    }
}

void UpdateDocumentTitle(DocumentSlot& slot) {
    if (slot.frameWindow == nullptr) {
        return;
    }
    const char* mark = slot.flags & kModified ? MessageText(MSG_TITLE_MODIFIED_MARK) : "";
    // For /home/pics/cat.gif the title is the mark, then "cat.gif — /home/pics". An empty path
    // gives the untitled text instead.
    slot.frameWindow->setTitle(QString::fromStdString(
        DocumentTitle(slot.path, mark, MessageText(MSG_TITLE_UNTITLED), kDocumentTitleLength)));
    if (slot.owner != nullptr) {
        slot.owner->menuDirty |= kWindowMenuDirty; // the Window menu names it alike
    }
}

void ShowBlockInEveryView(DocumentSlot& slot, Block* shown) {
    Block* block = shown != nullptr && InDocument(*slot.document, shown) ? shown : nullptr;
    if (block == nullptr) {
        // The frame shown, or the last one when it went past the end.
        const int32_t count = ImageCount(slot.document);
        // With frame 7 current and 5 images left, the range is 0 to 4 and the last image is taken.
        // The inner max keeps the upper bound at 0 when there are no images, since std::clamp is
        // undefined if its upper bound is below its lower.
        block = NthImage(slot.document, std::clamp(slot.currentFrame, 0, std::max(count - 1, 0)));
    }
    if (block != nullptr) {
        SelectFrame(slot, block);
    }
    // Read after the selection, so that image and delay belong to the frame number now in the
    // slot. Without an image the delay is 0.
    slot.currentImage = NthImage(slot.document, slot.currentFrame);
    slot.frameDelay = slot.currentImage != nullptr ? DisplayDelay(slot.currentImage) : 0;
}

void FocusBlockList(DocumentSlot& slot) {
    if (slot.blockList != nullptr) {
        slot.blockList->setFocus();
    }
}

void ShowDocumentChange(DocumentSlot& slot, uint32_t effects, Block* shown) {
    // The flag follows the history in both directions, so undoing can take the mark away again. It
    // is set before the title is made, which reads it.
    if (slot.history.IsModified()) {
        slot.flags |= kModified;
    } else {
        slot.flags &= ~kModified;
    }
    if (slot.owner != nullptr && slot.owner->recovery != nullptr) {
        slot.owner->recovery->DocumentChanged(slot);
    }
    UpdateDocumentTitle(slot);
    UpdateHistoryItems(slot);
    EstimateSaveSize(slot);
    if (effects == 0) {
        return;
    }
    // A tool in the middle of a shape or stroke starts over.
    slot.trackState = 0;
    slot.tool = slot.chosenTool;
    if (effects & (kChangedBlockList | kChangedBlockFields | kChangedCanvas)) {
        RefreshBlockList(slot, slot.document);
        // The recount is sent only when the rebuild reports 0.
        if (slot.timeLineFrame != nullptr && RebuildTimeLine(slot) == 0) {
            slot.timeLineView->command(time_line::kRecountCommand);
        }
        // The frame shown may have gone: the nearest one stays in view.
        const int32_t count = ImageCount(slot.document);
        // On frame 4 of five, deleting two leaves a count of 3, and frame 2, the last, is shown.
        // With no frames left it becomes 0.
        if (slot.currentFrame >= count) {
            slot.currentFrame = count > 0 ? count - 1 : 0;
        }
        slot.currentImage = NthImage(slot.document, slot.currentFrame);
        ShowBlockInEveryView(slot, shown);
    }
    if (effects & kChangedCanvas) {
        slot.flags &= ~kSelectionActive;
        // The mask has one cell per pixel, so a new canvas size needs new cells, and the old marks
        // would no longer lie on the same pixels. This comes before the fit, so that the window is
        // laid out with the masks already cleared.
        if (ReplaceMaskCells(slot)) {
            ClearMasks(slot);
        }
        FitWindowToContents(slot);
        // Set only after the fit: from now on the window has a real size, and UpdateDocumentMenu
        // may shrink it when the time line goes.
        slot.flags |= kLayoutReady;
    }
    // Requested once at the end, whatever the effects were, so that several changes to the views
    // lead to a single rebuild.
    slot.flags |= kRebuildPending | kStatusPending;
}

} // namespace kv
