#pragma once
// The cells of the picture-button windows beside the canvas: which cell a
// point is over, the command a click on it sends to the document window, and
// the hint it publishes. Points are window coordinates, origin bottom-left.

#include "command_ids.h"

#include <cstdint>

namespace kv {

enum class OptionWindow {
    Tools,     // "Goutils": 3 x 3 tool cells
    Selection, // "Gsel": 3 x 3 selection commands
    Mask,      // "Gmasque": mask on, mask editing, clear mask
    Grid,      // "Ggrille": snap, show grid, grid steps
    Range,     // "Gportee": the four ranges of frames
};

struct OptionWindowShape {
    const char* className;
    int width;
    int height;
};
OptionWindowShape ShapeOf(OptionWindow window);

// The cell under (x, y), or -1 outside every cell.
int OptionCellAt(OptionWindow window, int x, int y);

// The command a button-1 click on cell sends; 0 for the tools window, whose
// cells choose the tool themselves.
int OptionCellCommand(OptionWindow window, int cell);

// The document menu's item that names what cell does (its tooltip), or 0
// for a cell that does nothing.
int OptionCellMenuItem(OptionWindow window, int cell);

// The hint for the pointer over cell with the slot's flags (the mask and grid
// cells tell whether a click switches the option on or off).
int OptionCellHint(OptionWindow window, int cell, uint32_t flags);

} // namespace kv
