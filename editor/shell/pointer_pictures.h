#pragma once
// The tool pointers the editor draws itself, by their resource numbers.

#include <QCursor>
#include <QImage>

namespace kv {

// Pointer resources 470 to 479, one per tool number 0 to 9.
constexpr int kFirstToolPointer = 470;
constexpr int kToolPointerCount = 10;
constexpr int kPointerSize = 32;

// The pointer picture of resource 470 to 479 and its hot spot (top-down pixels).
struct PointerPicture {
    QImage image;
    int hotX;
    int hotY;
};
PointerPicture DrawPointer(int resource);
// The same as a cursor; needs a running GUI application.
QCursor MakePointer(int resource);

} // namespace kv
