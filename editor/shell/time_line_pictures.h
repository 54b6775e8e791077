#pragma once
// The pictures of the time line's three buttons, by resource number: every
// delay made equal, every delay one hundredth longer, one shorter.

#include <QImage>

namespace kv {

enum TimeLineBitmap : int {
    kEqualDelaysBitmap = 901,
    kLongerDelaysBitmap = 903,
    kShorterDelaysBitmap = 904,
};

constexpr int kTimeLineBitmapWidth = 26;
constexpr int kTimeLineBitmapHeight = 16;

// The picture; a null image for an unknown number.
QImage DrawTimeLineBitmap(int resource);

} // namespace kv
