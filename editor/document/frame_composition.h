#pragma once
// Composition of the frames of a GIF stream as read: each image, still
// holding only its own rectangle, is drawn over what the previous image left
// according to that image's disposal method.

#include "error_codes.h"
#include "gif_document.h"
#include "read_progress.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// What the reader noted about one image of the file.
struct ImageAsRead {
    uint64_t pixelsDecoded; // pixels of the rectangle the data gave, in decoding order
    int disposal;           // disposal method of its control extension, -1 without one
};

// Composes every image block of doc, in list order, into a full-canvas frame
// of doc's canvas size and sets its descriptor rectangle to the whole canvas.
// Before the call each image's buffer (of its own bufferWidth x bufferHeight)
// holds the pixels of its descriptor rectangle on the global palette, 0 being
// transparent; images[i] describes the i-th image; pixels beyond the decoded
// count are not drawn. Disposal: 0 or 1 leaves the frame, 2 clears its
// rectangle, 3 restores what was there before it; other values, and an image
// without a graphic control extension, leave a blank canvas. Tells steps of
// each frame composed. Returns kErrNone, kErrMemory, or kErrCancelled when
// steps stop it (the document is then only fit to be freed).
ErrorCode ComposeFrames(GifDocument* doc, const ImageAsRead* images, size_t imageCount,
                        AssemblySteps& steps);

} // namespace kv
