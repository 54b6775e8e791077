// The View menu: the zoom, the panels shown, the hint window, and the
// document's colours on a palette-managed display.

#include "canvas.h"
#include "document_commands.h"
#include "document_layout.h"
#include "document_menus.h"
#include "document_window.h"
#include "grid_steps_dialog.h"
#include "hint_window.h"
#include "settings_block.h"
#include "text_binding.h"
#include "tivala_messages.h"
#include "window.h"
#include "zoom_levels.h"

#include <QCursor>
#include <optional>

namespace kv {

namespace {

using namespace doc_command;

bool Shows(const DocumentSlot& slot, uint32_t panel) {
    return (slot.panelFlags & panel) != 0;
}

// Switches a panel and grows or shrinks the window by its size, so that the
// canvas keeps its size.
bool SwitchPanel(DocumentSlot& slot, uint32_t panel, int item) {
    slot.panelFlags ^= panel;
    const bool shown = Shows(slot, panel);
    SetMenuItemChecked(*slot.menu, item, shown);
    return shown;
}

void ResizeForPanel(DocumentSlot& slot, bool shown, int32_t width, int32_t height) {
    ResizeDocumentWindowBy(slot, shown ? width : -width, shown ? height : -height);
}

void Zoom(DocumentSlot& slot, int id) {
    const std::optional<ZoomLevel> level = ZoomOfCommand(id);
    if (level.has_value() && *level != ZoomOf(slot)) {
        SetZoomLevel(slot, *level);
        // The status text of the other mode is written again.
        slot.flags |= kStatusPending;
    }
}

// The whole image in the area the window gives the canvas, the window left
// as it is.
void ZoomToFit(DocumentSlot& slot, int) {
    if (slot.zoom == 0) {
        return;
    }
    const ZoomLevel level = ZoomFittingRoom(slot, slot.canvasRoomWidth, slot.canvasRoomHeight);
    if (level == ZoomOf(slot) || slot.canvasView == nullptr) {
        return;
    }
    ZoomCanvasAround(slot, level, 0, 0);
}

// A step in or out about the pointer when it is over the canvas, else about
// the middle of the view.
void ZoomStep(DocumentSlot& slot, int id) {
    if (slot.zoom == 0 || slot.canvasView == nullptr) {
        return;
    }
    const ZoomLevel from = ZoomOf(slot);
    const ZoomLevel to = id == kZoomIn ? NextZoomIn(from) : NextZoomOut(from);
    QPoint at = slot.canvasView->mapFromGlobal(QCursor::pos());
    if (!slot.canvasView->rect().contains(at)) {
        at = slot.canvasView->rect().center();
    }
    ZoomCanvasAround(slot, to, at.x(), at.y());
}

void OnionSkin(DocumentSlot& slot, int id) {
    slot.flags ^= kv::kOnionSkin;
    slot.flags |= kRepaintPending;
    SetMenuItemChecked(*slot.menu, id, (slot.flags & kv::kOnionSkin) != 0);
    if (slot.canvasView != nullptr) {
        slot.canvasView->update();
    }
}

void ShowColours(DocumentSlot&, int) {
    // The document's colours reach the screen as they are: a true-colour
    // display has no palette to realise.
}

void TogglePanel(DocumentSlot& slot, int id) {
    switch (id) {
    case kToggleTimeLine:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelTimeLine, id), 0, kTimeLineHeight);
        break;
    case kToggleMagnifier: {
        const bool shown = SwitchPanel(slot, kPanelMagnifier, id);
        if (Shows(slot, kPanelTools)) {
            ResizeDocumentWindowBy(slot, 0, 0);
        } else {
            ResizeForPanel(slot, shown, kColumnWidth, 0);
        }
        break;
    }
    case kTogglePalette:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelPalette, id), 0, kPaletteHeight);
        break;
    case kToggleTools: {
        const bool shown = SwitchPanel(slot, kPanelTools, id);
        ResizeDocumentWindowBy(slot, 0, 0);
        if (Shows(slot, kPanelMagnifier)) {
            ResizeDocumentWindowBy(slot, 0, 0);
        } else {
            ResizeForPanel(slot, shown, kColumnWidth, 0);
        }
        break;
    }
    case kToggleBlockList:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelBlockList, id), slot.blockListWidth, 0);
        break;
    case kToggleStatusLine:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelStatusLine, id), 0, kStatusHeight);
        break;
    case kToggleGridWindow:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelGrid, id), 0, kSmallCell);
        break;
    case kToggleRangeWindow:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelFrameRange, id), 0, kSmallCell);
        break;
    case kToggleSelectionWindow:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelSelection, id), 0, kLargeCell);
        break;
    case kToggleMaskWindow:
        ResizeForPanel(slot, SwitchPanel(slot, kPanelMask, id), 0, kSmallCell);
        break;
    default:
        break;
    }
}

void ToggleHints(DocumentSlot& slot, int id) {
    MainWindowState& state = *slot.owner;
    ToggleHintWindow(state);
    SetMenuItemChecked(*slot.menu, id, state.hintsOn != 0);
}

void UpdateGridWindow(DocumentSlot& slot) {
    if (slot.gridWindow != nullptr) {
        slot.gridWindow->update();
    }
}

void ShowGrid(DocumentSlot& slot, int) {
    slot.flags ^= kGridShown;
    slot.flags |= kRefreshPending;
    SetMenuItemChecked(*slot.menu, doc_command::kShowGrid, (slot.flags & kGridShown) != 0);
    UpdateGridWindow(slot);
}

// Snapping switched off takes the grid dots away with it.
void SnapToGrid(DocumentSlot& slot, int id) {
    slot.flags ^= kv::kSnapToGrid;
    const bool snapping = (slot.flags & kv::kSnapToGrid) != 0;
    SetMenuItemChecked(*slot.menu, doc_command::kSnapToGrid, snapping);
    UpdateGridWindow(slot);
    if (!snapping && (slot.flags & kGridShown)) {
        ShowGrid(slot, id);
    }
}

// The grid's steps belong to the view: no change of the document.
void GridSteps(DocumentSlot& slot, int) {
    slot.owner->hintNumber = MSG_HINT_GRID_DIALOG;
    if (RunGridStepsDialog(slot.clientWindow, slot) != 0) {
        slot.flags |= kRefreshPending | kv::kSnapToGrid;
        SetMenuItemChecked(*slot.menu, doc_command::kSnapToGrid, true);
        UpdateGridWindow(slot);
    }
}

const DocumentCommand kViewCommands[] = {
    {kZoomFirst, kZoomLast, Zoom},
    {kZoomMoreFirst, kZoomMoreLast, Zoom},
    {kZoomToFit, kZoomToFit, ZoomToFit},
    {kZoomIn, kZoomOut, ZoomStep},
    {doc_command::kOnionSkin, doc_command::kOnionSkin, OnionSkin},
    {kShowColours, kShowColours, ShowColours},
    {kToggleTimeLine, kToggleStatusLine, TogglePanel}, // 96 is no command: nothing
    {kToggleGridWindow, kToggleMaskWindow, TogglePanel},
    {doc_command::kSnapToGrid, doc_command::kSnapToGrid, SnapToGrid},
    {kShowGrid, kShowGrid, ShowGrid},
    {kGridSteps, kGridSteps, GridSteps},
    {kToggleHints, kToggleHints, ToggleHints},
};

} // namespace

std::span<const DocumentCommand> ViewCommands() {
    return kViewCommands;
}

} // namespace kv
