#pragma once
// Moving the contents of the selection box by a few pixels inside the box:
// what is pushed out either comes back on the other side or is lost, the
// freed pixels then becoming the transparent index 0. Nothing outside the
// box (or the image) is written; the mask and the protected colours do not
// apply.

#include "gif_document.h"
#include "shape_box.h"

#include <vector>

namespace kv {

enum ShiftDirection : int {
    kShiftUp,
    kShiftDown,
    kShiftRight,
    kShiftLeft,
};

// Shifts the part of box that lies on the image, in every frame given, by
// step pixels. With wrap the box's columns (up, down) or rows (right, left)
// turn round, so a step of the box's size or more turns by the remainder;
// without it a step of the box's size or more leaves the box all index 0.
void ShiftSelection(GifDocument* document, const std::vector<ImageBlock*>& frames,
                    const ShapeBox& box, ShiftDirection direction, int step, bool wrap);

} // namespace kv
