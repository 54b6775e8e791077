#pragma once
// The pointers and bitmaps every window of the editor shares, loaded once
// when the main window is created. Kept apart from the main window's record
// so that the records themselves need no window system.

#include <QCursor>
#include <QPixmap>
#include <array>

namespace kv {

struct SharedPictures {
    QCursor arrowPointerCopy;
    QCursor sizeNSPointer;
    QCursor sizeNESWPointer;
    QCursor sizeWEPointer;
    QCursor movePointer;
    QCursor sizeNWSEPointer;
    QCursor arrowPointer;
    QCursor waitPointer;
    std::array<QCursor, 10> toolPointers; // pointers 470 to 479, one per tool 0 to 9
    QPixmap toolsBitmap;                  // 469, 90 x 90
    QPixmap selectionBitmap;              // 478, 90 x 90
    QPixmap maskBitmap;                   // 479, 90 x 30
    QPixmap gridBitmap;                   // 480, 90 x 30
    QPixmap rangeBitmap;                  // 481, 90 x 30
    QPixmap backgroundBitmap;             // 482, 320 x 240
};

} // namespace kv
