#pragma once
// The bitmaps the editor draws itself, by their resource numbers: the tool
// windows' backgrounds and the main window's picture.

#include <QImage>

namespace kv {

// Bitmaps and their sizes.
enum BitmapResource : int {
    kToolsBitmap = 469,      // 90 x 90: the nine tool cells
    kSelectionBitmap = 478,  // 90 x 90: the selection commands
    kMaskBitmap = 479,       // 90 x 30: mask on, mask editing, clear mask
    kGridBitmap = 480,       // 90 x 30: snap, show grid, grid step
    kRangeBitmap = 481,      // 90 x 30: four frame-range cells of 22
    kBackgroundBitmap = 482, // 320 x 240: the main window's picture
};

// The bitmap at its given size; a null image for an unknown number.
QImage DrawBitmap(int resource);

} // namespace kv
