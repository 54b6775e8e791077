#pragma once
// One node of a dialog's layout tree: a control, a spacer or a group. Node 0
// is the dialog itself.

#include <cstdint>

namespace kv {

struct LayoutNode {
    int32_t cx = 0; // size of the control (of a group: of the group)
    int32_t cy = 0;
    int32_t x = 0;         // top-left corner of the cell from the dialog's left and top edges,
    int32_t y = 0;         // y growing downwards
    int32_t cellWidth = 0; // room the node takes in the flow: the control plus its margins
    int32_t cellHeight = 0;
    int32_t templateItem = -1; // index of the node's item in the template, -1: no control
    uint16_t flags = 0;        // placement flags
    int16_t nextSibling = -1;
    int16_t parent = 0;
    int16_t firstChild = -1;
    int16_t lastChild = -1;
};

} // namespace kv
