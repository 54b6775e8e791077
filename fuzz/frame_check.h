#pragma once
// What every document read without error must satisfy, checked after each
// successful read so that a reader handing out a half-built document is a
// finding rather than a silent pass.

#include "gif_document.h"

namespace kv {

// Aborts when an image lacks its buffer, keeps a local colour table, or has a
// buffer that is not exactly the canvas, or when a repair names no image;
// touches the last byte of each buffer so that a short allocation shows up in
// the address sanitizer.
void CheckReadDocument(const GifDocument* doc);

} // namespace kv
