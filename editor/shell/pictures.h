#pragma once
// The editor's own pictures, drawn in code: the tool window backgrounds, the
// main window's background, the tool pointers and the window icons, by their
// resource numbers.

#include <QCursor>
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

// Pointer resources 470 to 479, one per tool number 0 to 9.
constexpr int kFirstToolPointer = 470;
constexpr int kToolPointerCount = 10;
constexpr int kPointerSize = 32;

// Icons of the main frame (1), canvas (5), palette panel (7), document
// frame (8) and hint window (9).
enum IconResource : int {
    kMainIcon = 1,
    kCanvasIcon = 5,
    kPaletteIcon = 7,
    kDocumentIcon = 8,
    kHintIcon = 9,
};
constexpr int kIconSize = 32;

// The bitmap at its given size; a null image for an unknown number.
QImage DrawBitmap(int resource);

// The pointer picture of resource 470 to 479 and its hot spot (top-down pixels).
struct PointerPicture {
    QImage image;
    int hotX;
    int hotY;
};
PointerPicture DrawPointer(int resource);
// The same as a cursor; needs a running GUI application.
QCursor MakePointer(int resource);

// The icon picture; a null image for an unknown number.
QImage DrawIcon(int resource);

} // namespace kv
