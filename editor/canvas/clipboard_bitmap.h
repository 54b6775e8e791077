#pragma once
// The clipboard's pictures as the document code takes them: ordinary images
// for the desktop, 24-bit pictures (rows bottom-up, blue green red) inside.

#include "bitmap24.h"

#include <QImage>

namespace kv {

// The picture as an image of the same size and colours.
QImage ImageFromBitmap24(const Bitmap24& picture);

// The image as a 24-bit picture; transparent parts are laid over white, as
// they show in the program the image came from. An empty picture for a null
// image; false when memory runs out.
bool Bitmap24FromImage(const QImage& image, Bitmap24& out);

} // namespace kv
