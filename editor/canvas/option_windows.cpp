/*
 * Draws and serves five kinds of picture-button window with one class, told apart by which_. The
 * state shown lives in the DocumentSlot: painting reads the tool, the flags and the frame range
 * from it. The mouse handlers flip the point to a bottom-left origin and look up its cell; a tool
 * cell then changes the slot through ChooseTool, while a cell of the other windows sends its
 * command to the host. The Create functions size each window and store it in the slot, where
 * ChooseTool later finds the tools window to redraw it.
 */
#include "option_windows.h"

#include "document_host.h"
#include "main_window_state.h"
#include "outline_marks.h"
#include "pm_painter.h"
#include "polygon_dialog.h"
#include "shared_pictures.h"
#include "slot_hints.h"
#include "text_binding.h"
#include "tivala_messages.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolTip>

namespace kv {

namespace {

constexpr Rgb24 kMarkRed = MakeRgb24(255, 0, 0);
constexpr int kDocumentMenuNumber = 8; // the menu text table's document menu

// Null when the slot has no owner or the owner has no pictures; paintEvent then fills the window
// with gray instead.
const QPixmap* BitmapOf(const DocumentSlot& slot, OptionWindow which) {
    if (slot.owner == nullptr || slot.owner->pictures == nullptr)
        return nullptr;
    const SharedPictures& pictures = *slot.owner->pictures;
    switch (which) {
    case OptionWindow::Tools:
        return &pictures.toolsBitmap;
    case OptionWindow::Selection:
        return &pictures.selectionBitmap;
    case OptionWindow::Mask:
        return &pictures.maskBitmap;
    case OptionWindow::Grid:
        return &pictures.gridBitmap;
    case OptionWindow::Range:
        return &pictures.rangeBitmap;
    }
    return nullptr;
}

// A red cross over a two-state cell (0 or 1) that is switched on.
void CrossIfOn(PmPainter& painter, bool on, int cell) {
    if (!on)
        return;
    painter.setColour(kMarkRed);
    // Cells are 30 units apart, so cell 1 gets the box (32, 2) to (56, 26).
    DrawCross(painter, {2 + 30 * cell, 2, 26 + 30 * cell, 26});
}

// Qt counts y down from the top edge while the cell geometry counts it up from the bottom, so the
// conversion needs the window's height.
PmPoint PmPositionOf(const QWidget* window, const QMouseEvent* event) {
    return FromQtPoint(event->position().toPoint(), window->height());
}

// The member pointer names the slot field that receives the window, so one function serves all
// five kinds.
Window* Create(OptionWindow which, DocumentSlot* slot, QWidget* parent,
               Window* DocumentSlot::*field) {
    auto* window = new OptionButtonsWindow(which, slot, parent);
    const OptionWindowShape shape = ShapeOf(which);
    window->resize(shape.width, shape.height);
    slot->*field = window;
    return window;
}

} // namespace

OptionButtonsWindow::OptionButtonsWindow(OptionWindow which, DocumentSlot* slot, QWidget* parent)
    : RecordWindow<DocumentSlot>(ShapeOf(which).className, slot, parent), which_(which) {}

void OptionButtonsWindow::paintEvent(QPaintEvent*) {
    PmPainter painter(this);
    if (const QPixmap* bitmap = BitmapOf(*record(), which_);
        bitmap != nullptr && !bitmap->isNull()) {
        // Qt's y runs downwards: this offset puts the bitmap's bottom edge on the window's bottom
        // edge, where the cell coordinates start, even when the two heights differ.
        painter.qt().drawPixmap(0, height() - bitmap->height(), *bitmap);
    } else {
        painter.setColour(colours::kPaleGray);
        painter.fillBox({0, 0, width(), height()});
    }
    // The marks must come after the picture or it would cover them.
    drawMarks(painter);
}

void OptionButtonsWindow::drawMarks(PmPainter& painter) const {
    const DocumentSlot& slot = *record();
    switch (which_) {
    case OptionWindow::Tools: {
        // The transient tools show on the cell they came from.
        const int tool = slot.tool % 10;
        // Cells run down the columns. Tool 14 counts as 4, which is column 1 and row 1 from the
        // top, so the corner is (30, 33) and the outline's box goes from (33, 33) to (57, 57).
        const int x = (tool / 3) * 30;
        const int y = 63 - (tool % 3) * 30;
        painter.setColour(colours::kBlue);
        DrawBoxOutline(painter, {x + 3, y, x + 27, y + 24}, 3);
        break;
    }
    case OptionWindow::Mask:
        CrossIfOn(painter, (slot.flags & kMaskActive) != 0, 0);
        CrossIfOn(painter, (slot.flags & kMaskEditing) != 0, 1);
        break;
    case OptionWindow::Grid:
        CrossIfOn(painter, (slot.flags & kSnapToGrid) != 0, 0);
        CrossIfOn(painter, (slot.flags & kGridShown) != 0, 1);
        break;
    case OptionWindow::Range: {
        // Range cells are 22 units apart: range 2 gets the box (46, 2) to (66, 29).
        const int range = slot.frameRange;
        painter.setColour(colours::kBlue);
        DrawBoxOutline(painter, {22 * range + 2, 2, 22 * range + 22, 29}, 2);
        break;
    }
    case OptionWindow::Selection:
        break;
    }
}

bool OptionButtonsWindow::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return RecordWindow<DocumentSlot>::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const PmPoint at = FromQtPoint(help->pos(), height());
    const int cell = OptionCellAt(which_, at.x, at.y);
    // The hint window tells more; the tooltip names the cell for those who
    // keep it closed.
    PublishHint(*record(), OptionCellHint(which_, cell, record()->flags));
    const QString label = MenuItemLabel(kDocumentMenuNumber, OptionCellMenuItem(which_, cell));
    // An empty label also takes away the tip left over from a cell the pointer was on before.
    if (label.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), label, this);
    return true;
}

void OptionButtonsWindow::mouseMoveEvent(QMouseEvent* event) {
    const PmPoint at = PmPositionOf(this, event);
    const int cell = OptionCellAt(which_, at.x, at.y);
    // Outside the cells nothing is published, so the last hint stays.
    if (cell >= 0)
        PublishHint(*record(), OptionCellHint(which_, cell, record()->flags));
    RecordWindow<DocumentSlot>::mouseMoveEvent(event);
}

void OptionButtonsWindow::mouseReleaseEvent(QMouseEvent* event) {
    const PmPoint at = PmPositionOf(this, event);
    const int cell = OptionCellAt(which_, at.x, at.y);
    event->accept();
    // Tool cells answer both buttons and act on the slot directly; the other windows take button 1
    // only and go through the host.
    if (which_ == OptionWindow::Tools) {
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            toolCellReleased(cell, event->button() == Qt::RightButton);
        return;
    }
    // The cell is the one under the pointer at release, and a command of 0 sends nothing.
    const int command = OptionCellCommand(which_, cell);
    if (event->button() == Qt::LeftButton && command != 0 && record()->host != nullptr)
        record()->host->Command(command);
}

void OptionButtonsWindow::toolCellReleased(int cell, bool button2) {
    if (cell < 0)
        return;
    DocumentSlot& slot = *record();
    // The dialog does not end the click: the code goes on to ChooseTool, so button 2 on this cell
    // also selects the polygon tool, whatever happened in the dialog.
    if (button2 && cell == kToolPolygon) {
        PublishDialogHint(slot, MSG_HINT_POLYGON_DIALOG);
        RunPolygonDialog(this, slot);
    }
    if (cell == kToolNone)
        return;
    ChooseTool(slot, cell);
}

void ChooseTool(DocumentSlot& slot, int tool) {
    // With no tracking state and no extent left, the new tool cannot carry on a shape begun with
    // the old one.
    slot.trackState = 0;
    slot.extentX = 0;
    slot.extentY = 0;
    slot.tool = tool;
    slot.chosenTool = tool;
    slot.flags &= ~uint32_t(kSelectionActive);
    slot.flags |= kRepaintPending | kMenuUpdatePending;
    // The host and the tools window are both optional; the slot has its new state by now either
    // way.
    if (slot.host != nullptr)
        slot.host->FocusCanvas();
    if (slot.toolsWindow != nullptr)
        slot.toolsWindow->update();
}

Window* CreateToolsWindow(DocumentSlot* slot, QWidget* parent) {
    return Create(OptionWindow::Tools, slot, parent, &DocumentSlot::toolsWindow);
}

Window* CreateSelectionWindow(DocumentSlot* slot, QWidget* parent) {
    return Create(OptionWindow::Selection, slot, parent, &DocumentSlot::selectionWindow);
}

Window* CreateMaskWindow(DocumentSlot* slot, QWidget* parent) {
    return Create(OptionWindow::Mask, slot, parent, &DocumentSlot::maskWindow);
}

Window* CreateGridWindow(DocumentSlot* slot, QWidget* parent) {
    return Create(OptionWindow::Grid, slot, parent, &DocumentSlot::gridWindow);
}

Window* CreateRangeWindow(DocumentSlot* slot, QWidget* parent) {
    return Create(OptionWindow::Range, slot, parent, &DocumentSlot::rangeWindow);
}

} // namespace kv
