/*
 * Keeps a tracked shape's anchor, extents and cursor consistent while the pointer drags it. Each
 * tracking function first stores the pointer's pixel as the cursor, then derives the geometry from
 * it. The corner and centre functions end by putting the cursor on the resulting corner, and the
 * next centre move relies on finding it there. Changing mode therefore also repositions the cursor
 * for the mode that follows.
 */
#include "shape_tracking.h"

#include <cstdlib>

namespace kv {

namespace {

int32_t Sign(int64_t value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// With Shift the shape stays square: s is the sign relating the two extents
// so that the corner lies on the diagonal through the pointer's quadrant.
int32_t SquareSign(const ShapeTrack& shape) {
    // Reads the cursor, so callers store the new pointer position first. Right of and below the
    // anchor gives -1: an extentX of 7 then pairs with an extentY of -7.
    int32_t s = shape.cursorX >= shape.anchorX ? 1 : -1;
    return shape.cursorY < shape.anchorY ? -s : s;
}

// Puts the cursor on the corner opposite the anchor; true when it moved.
bool CursorToCorner(ShapeTrack& shape) {
    const int32_t cornerX = shape.anchorX + shape.extentX;
    const int32_t cornerY = shape.anchorY + shape.extentY;
    if (cornerX == shape.cursorX && cornerY == shape.cursorY)
        return false;
    shape.cursorX = cornerX;
    shape.cursorY = cornerY;
    return true;
}

} // namespace

int32_t SnapToGrid(int32_t value, int32_t step) {
    if (step < 1)
        return value;
    // Adding half a step before the truncating division rounds: with step 8, 11 gives 15 / 8 = 1,
    // so 8, while 12 gives 16 / 8 = 2, so 16.
    return int32_t(int64_t(step) * ((step / 2 + int64_t(value)) / step));
}

bool TrackCorner(ShapeTrack& shape, int32_t column, int32_t row, bool square) {
    shape.cursorX = column;
    shape.cursorY = row;
    // Measured from the old corner, so it must be taken before the extents change.
    const int64_t dx = int64_t(column) - (int64_t(shape.anchorX) + shape.extentX);
    const int64_t dy = int64_t(row) - (int64_t(shape.anchorY) + shape.extentY);
    if (!square) {
        shape.extentX = int32_t(shape.extentX + dx);
        shape.extentY = int32_t(shape.extentY + dy);
    } else {
        // From anchor (0, 0) with zero extents, a pointer at (7, -3) gives extents 7 and -7. The
        // cursor moves to (7, -7) and the result is true.
        const int32_t s = SquareSign(shape);
        if (std::llabs(dx) > std::llabs(dy)) {
            shape.extentX = shape.cursorX - shape.anchorX;
            shape.extentY = s * shape.extentX;
        } else {
            shape.extentY = shape.cursorY - shape.anchorY;
            shape.extentX = s * shape.extentY;
        }
    }
    return CursorToCorner(shape);
}

bool TrackCentre(ShapeTrack& shape, int32_t column, int32_t row, bool square) {
    // The centre the shape had before this move stays where it is.
    const int32_t centreX = int32_t((int64_t(shape.cursorX) + shape.anchorX) / 2);
    const int32_t centreY = int32_t((int64_t(shape.cursorY) + shape.anchorY) / 2);
    shape.cursorX = column;
    shape.cursorY = row;
    const int64_t dx = int64_t(column) - (int64_t(shape.anchorX) + shape.extentX);
    const int64_t dy = int64_t(row) - (int64_t(shape.anchorY) + shape.extentY);
    if (!square) {
        // The extra pixel makes up for the anchor moving the other way. With anchor 10, extent 4
        // and cursor 14, a move to 15 gives extent 6 about centre 12, so anchor 9 and corner 15.
        shape.extentX = int32_t(shape.extentX + dx + Sign(dx));
        shape.extentY = int32_t(shape.extentY + dy + Sign(dy));
    } else {
        const int32_t s = SquareSign(shape);
        if (std::llabs(dx) > std::llabs(dy)) {
            shape.extentX = shape.cursorX - shape.anchorX;
            shape.extentX += shape.extentX >= 0 ? 1 : -1;
            shape.extentY = s * shape.extentX;
        } else {
            shape.extentY = shape.cursorY - shape.anchorY;
            shape.extentY += shape.extentY >= 0 ? 1 : -1;
            shape.extentX = s * shape.extentY;
        }
    }
    // Halves round down for either sign: 5 gives 2 and -5 gives -3.
    const int32_t halfX = shape.extentX >= 0 ? shape.extentX / 2 : (shape.extentX - 1) / 2;
    const int32_t halfY = shape.extentY >= 0 ? shape.extentY / 2 : (shape.extentY - 1) / 2;
    shape.anchorX = centreX - halfX;
    shape.anchorY = centreY - halfY;
    return CursorToCorner(shape);
}

void TrackMove(ShapeTrack& shape, int32_t column, int32_t row) {
    shape.cursorX = column;
    shape.cursorY = row;
    // The extents stay as they are; only the anchor moves.
    shape.anchorX = column - shape.extentX / 2;
    shape.anchorY = row - shape.extentY / 2;
}

uint32_t NextTrackingMode(uint32_t trackState, ShapeTrack& shape) {
    trackState ^= kTrackIgnoreMove;
    const uint32_t modes = kTrackMoveMode | kTrackCornerMode | kTrackCentreMode;
    const uint32_t mode = trackState & modes;
    trackState &= ~modes;
    // State 0x42 (corner mode) becomes 0x182: the ignore bit flips on, the mode bit is replaced
    // and the kind bits stay.
    if (mode == kTrackCentreMode) {
        // Uses the same truncating half as TrackMove, so a first move to this very pixel leaves
        // the anchor unchanged.
        shape.cursorX = shape.anchorX + shape.extentX / 2;
        shape.cursorY = shape.anchorY + shape.extentY / 2;
        return trackState | kTrackMoveMode;
    }
    shape.cursorX = shape.anchorX + shape.extentX;
    shape.cursorY = shape.anchorY + shape.extentY;
    return trackState | (mode == kTrackMoveMode ? kTrackCornerMode : kTrackCentreMode);
}

} // namespace kv
