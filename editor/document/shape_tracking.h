#pragma once
// The arithmetic of a shape or selection tracked on the canvas: where the
// pointer's pixel snaps to, and how the anchor, extents and cursor follow the
// pointer in corner, centre and move mode. Pure functions over plain values;
// the canvas applies the results to its document window's record.

#include <cstdint>

namespace kv {

// The anchor (first corner), signed extents and cursor of a tracked shape.
struct ShapeTrack {
    int32_t anchorX;
    int32_t anchorY;
    int32_t extentX;
    int32_t extentY;
    int32_t cursorX; // the pixel under the pointer: the tracked corner, or the centre in move mode
    int32_t cursorY;
};

// Bits of the canvas's tracking state that these functions read and change.
enum TrackBits : uint32_t {
    kTrackKindMask = 0x0F,     // the shape kind (tool number)
    kTrackButton2 = 0x10,      // started with button 2
    kTrackMoveMode = 0x20,     // the shape's centre follows the pointer
    kTrackCornerMode = 0x40,   // the pointer drags the corner opposite the anchor
    kTrackCentreMode = 0x80,   // the shape grows symmetrically about its centre
    kTrackIgnoreMove = 0x0100, // the next pointer move is the program's own
};

// The nearest multiple of step (halves go up); value itself when step < 1.
int32_t SnapToGrid(int32_t value, int32_t step);

// Corner mode: the pointer moved to (column, row). Without square the corner
// follows the pointer; with square (Shift held) the extents stay equal in
// size, the axis that moved more since the last corner deciding. Returns
// true when the cursor was put on the corner instead of the pointer's pixel,
// so the pointer must be moved onto the cursor.
bool TrackCorner(ShapeTrack& shape, int32_t column, int32_t row, bool square);

// Centre mode: as corner mode, but the shape grows by one more pixel in the
// direction of the motion and stays centred where it was. Same result.
bool TrackCentre(ShapeTrack& shape, int32_t column, int32_t row, bool square);

// Move mode: the shape's centre follows the pointer.
void TrackMove(ShapeTrack& shape, int32_t column, int32_t row);

// A button-2 click while a shape is tracked: corner mode becomes centre mode,
// centre mode becomes move mode and move mode becomes corner mode, and the
// ignore-next-move bit flips. The cursor goes to the shape's centre for move
// mode, else to the corner opposite the anchor. Returns the new tracking
// state; the pointer must then be moved onto the cursor.
uint32_t NextTrackingMode(uint32_t trackState, ShapeTrack& shape);

} // namespace kv
