/*
 * Describes the option windows as grids of numbered cells. OptionCellAt turns a point into a cell
 * number, and the other functions turn that number into a command, a menu item or a hint. A cell
 * of -1 means none and gives 0 in all three. Nothing is stored here: the state of the switches
 * comes in through the flags argument.
 */
#include "option_cells.h"

#include "document_slot.h"
#include "tivala_messages.h"

namespace kv {

namespace {

constexpr int kCell = 30;      // side of a tool, selection, mask or grid cell
// Four cells take 88 of the window's 90 units.
constexpr int kRangeCell = 22; // width of a range cell
constexpr int kRangeCells = 4;
// The Drawing tool menu's items: 100 + tool, the selection tool's apart.
constexpr int kToolMenuItemBase = doc_command::kChooseToolBase;
// The selection tool gets the number that kToolNone would have had, as kToolNone has no menu item
// of its own.
constexpr int kSelectionToolMenuItem = doc_command::kChooseToolBase + kToolNone;

// clang-format off
constexpr int kToolHints[] = {
    MSG_HINT_TOOL_SELECTION, MSG_HINT_TOOL_PENCIL, MSG_HINT_TOOL_LINE,
    MSG_HINT_TOOL_POLYGON, MSG_HINT_TOOL_ELLIPSE, MSG_HINT_TOOL_FILL,
    MSG_HINT_TOOL_TEXT, MSG_HINT_TOOL_EMPTY, MSG_HINT_TOOL_PICKER,
};
// Indexed by cell number, bottom row first, so the order here must follow OptionCellAt.
constexpr int kSelectionHints[] = {
    MSG_HINT_SEL_ROTATE, MSG_HINT_SEL_EMPTY_1, MSG_HINT_SEL_EMPTY_2,
    MSG_HINT_SEL_FLIP_VERTICAL, MSG_HINT_SEL_FLIP_HORIZONTAL, MSG_HINT_SEL_FLIP_BOTH,
    MSG_HINT_SEL_COPY, MSG_HINT_SEL_CUT, MSG_HINT_SEL_SHIFT,
};
constexpr int kRangeHints[] = {
    MSG_HINT_RANGE_CURRENT, MSG_HINT_RANGE_FOLLOWING, MSG_HINT_RANGE_PRECEDING,
    MSG_HINT_RANGE_ALL,
};
// clang-format on

// Hint of a two-state cell: the first while the option is off.
int Switch(uint32_t flags, uint32_t bit, int whenOff, int whenOn) {
    // The hint tells what a click would do, hence the switching-on text while the bit is clear.
    return (flags & bit) != 0 ? whenOn : whenOff;
}

} // namespace

OptionWindowShape ShapeOf(OptionWindow window) {
    switch (window) {
    case OptionWindow::Tools:
        return {"Goutils", 90, 90};
    case OptionWindow::Selection:
        return {"Gsel", 90, 90};
    case OptionWindow::Mask:
        return {"Gmasque", 90, 30};
    case OptionWindow::Grid:
        return {"Ggrille", 90, 30};
    case OptionWindow::Range:
        return {"Gportee", 90, 30};
    }
    // A value outside the enumeration gets a size of zero, so OptionCellAt finds no cell in it.
    return {"", 0, 0};
}

int OptionCellAt(OptionWindow window, int x, int y) {
    const OptionWindowShape shape = ShapeOf(window);
    if (x < 0 || y < 0 || x >= shape.width || y >= shape.height)
        return -1;
    switch (window) {
    // y counts up from the bottom: x 35, y 70 gives 3 * 1 + 2 - 2 = 3, the top cell of the middle
    // column.
    case OptionWindow::Tools:
        // Numbered down the left column, then the middle, then the right.
        return 3 * (x / kCell) + 2 - y / kCell;
    // The same point, x 35 and y 70, gives 3 * 2 + 1 = 7 here.
    case OptionWindow::Selection:
        // Numbered along the bottom row first.
        return 3 * (y / kCell) + x / kCell;
    case OptionWindow::Mask:
    case OptionWindow::Grid:
        return x / kCell;
    // x 87 is still in cell 3, while 88 and 89 give -1.
    case OptionWindow::Range:
        // Right of the fourth cell is a strip that selects nothing.
        return x / kRangeCell < kRangeCells ? x / kRangeCell : -1;
    }
    return -1;
}

// The commands of a window are consecutive, so the cell number is added to the first one. The
// order of the doc_command values and that of the cells must therefore change together.
int OptionCellCommand(OptionWindow window, int cell) {
    if (cell < 0)
        return 0;
    switch (window) {
    case OptionWindow::Tools:
        return 0;
    case OptionWindow::Selection:
        return doc_command::kRotationHandle + cell;
    case OptionWindow::Mask:
        return doc_command::kMaskSwitch + cell;
    case OptionWindow::Grid:
        return doc_command::kSnapToGrid + cell;
    case OptionWindow::Range:
        return doc_command::kRangeBase + cell;
    }
    return 0;
}

int OptionCellMenuItem(OptionWindow window, int cell) {
    if (cell < 0)
        return 0;
    switch (window) {
    case OptionWindow::Tools:
        if (cell == kToolSelection)
            return kSelectionToolMenuItem;
        return cell == kToolNone ? 0 : kToolMenuItemBase + cell;
    // OptionCellCommand still gives numbers for cells 1 and 2; only the menu item is held back
    // here.
    case OptionWindow::Selection:
        // Two cells of the selection window have no command.
        return cell == 1 || cell == 2 ? 0 : OptionCellCommand(window, cell);
    default:
        return OptionCellCommand(window, cell);
    }
}

// The cell must come from the same window's numbering: the hint tables are indexed without an
// upper check and hold 9, 9 and 4 entries.
int OptionCellHint(OptionWindow window, int cell, uint32_t flags) {
    if (cell < 0)
        return 0;
    switch (window) {
    case OptionWindow::Tools:
        return kToolHints[cell];
    case OptionWindow::Selection:
        return kSelectionHints[cell];
    case OptionWindow::Mask:
        if (cell == 0)
            return Switch(flags, kMaskActive, MSG_HINT_MASK_SWITCH_ON, MSG_HINT_MASK_SWITCH_OFF);
        if (cell == 1)
            return Switch(flags, kMaskEditing, MSG_HINT_MASK_EDIT_START, MSG_HINT_MASK_EDIT_STOP);
        // Reached for cell 2, which is a plain action and has one hint whatever the flags.
        return MSG_HINT_MASK_CLEAR;
    case OptionWindow::Grid:
        if (cell == 0)
            return Switch(flags, kSnapToGrid, MSG_HINT_SNAP_ON, MSG_HINT_SNAP_OFF);
        if (cell == 1)
            return Switch(flags, kGridShown, MSG_HINT_GRID_SHOW, MSG_HINT_GRID_HIDE);
        return MSG_HINT_GRID_STEPS;
    case OptionWindow::Range:
        return kRangeHints[cell];
    }
    return 0;
}

} // namespace kv
