#pragma once
// Preparing the frames of a document for writing: each frame after the first
// is cut down to what must be redrawn, and disposal methods are chosen so
// that a viewer that composes the written frames shows each frame whole.

#include "gif_document.h"

namespace kv {

// Sets every image's descriptor rectangle (counted from the top-left corner)
// and, when the document has two or more frames, its disposal method and
// control flags. The first frame is written whole. A frame is drawn over its
// predecessor (predecessor's disposal 1) when it has no transparent pixel
// where the predecessor is opaque; otherwise the predecessor is disposed to
// transparent (disposal 2) over a rectangle that covers every such pixel, and
// the frame's rectangle then covers the cleared area too. The last frame is
// treated the same way towards the first, for viewers that loop.
void PrepareFrames(GifDocument* doc);

} // namespace kv
