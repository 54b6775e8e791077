#include "frame_composition.h"

#include "error_codes.h"
#include "frame_access.h"
#include "frame_cache.h"
#include "frame_store.h"
#include "interlace.h"
#include "pixel_rect.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace kv {

namespace {

// The part of an image's rectangle that lies inside both its own buffer and
// the canvas, counted from the top-left corner.
struct Rectangle {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;  // as given by the descriptor
    uint32_t height = 0; // as given by the descriptor
    uint32_t visibleWidth = 0;
    uint32_t visibleHeight = 0;
};

uint32_t Smaller(uint32_t a, uint32_t b) {
    return a < b ? a : b;
}

Rectangle VisibleRectangle(const ImageBlock& image, uint32_t canvasWidth, uint32_t canvasHeight) {
    Rectangle r;
    r.left = GetU16(image.descriptor + 1);
    r.top = GetU16(image.descriptor + 3);
    r.width = GetU16(image.descriptor + 5);
    r.height = GetU16(image.descriptor + 7);
    const uint32_t right = Smaller(image.bufferWidth, canvasWidth);
    const uint32_t bottom = Smaller(image.bufferHeight, canvasHeight);
    if (r.left < right && r.top < bottom) {
        r.visibleWidth = Smaller(r.width, right - r.left);
        r.visibleHeight = Smaller(r.height, bottom - r.top);
    }
    return r;
}

// Position of each line of the rectangle in decoding order.
std::vector<uint32_t> DecodingOrderOfLines(uint32_t height, bool interlaced) {
    std::vector<uint32_t> order(height);
    uint32_t pass = kFirstInterlacePass;
    uint32_t position = 0;
    for (uint32_t line = 0; line < height;
         line = interlaced ? NextInterlacedLine(line, height, pass) : line + 1) {
        order[line] = position++;
    }
    return order;
}

// Draws the image's own rectangle over frame (canvas size); 0 is
// transparent, and pixels beyond the decoded count are not drawn.
void DrawRectangle(const ImageBlock& image, const uint8_t* pixels, const Rectangle& r,
                   uint64_t decoded, uint8_t* frame, uint32_t canvasWidth, uint32_t canvasHeight) {
    const bool whole = decoded >= uint64_t(r.width) * r.height;
    std::vector<uint32_t> order;
    if (!whole) {
        order = DecodingOrderOfLines(r.height, image.interlaced != 0);
    }
    for (uint32_t line = 0; line < r.visibleHeight; ++line) {
        const uint8_t* source =
            pixels + size_t(image.bufferHeight - 1 - r.top - line) * image.bufferWidth + r.left;
        uint8_t* target = frame + size_t(canvasHeight - 1 - r.top - line) * canvasWidth + r.left;
        uint32_t count = r.visibleWidth;
        if (!whole) {
            const uint64_t lineStart = uint64_t(order[line]) * r.width;
            const uint64_t available = decoded > lineStart ? decoded - lineStart : 0;
            if (available < count) {
                count = uint32_t(available);
            }
        }
        for (uint32_t x = 0; x < count; ++x) {
            if (source[x] != 0) {
                target[x] = source[x];
            }
        }
    }
}

// What a frame is drawn over: a composed frame (none for a blank canvas), less
// a rectangle cleared by its disposal. Composed frames do not change
// afterwards, so they serve without a copy, held whole by the view.
struct Base {
    FrameReader view;
    const uint8_t* frame = nullptr;
    bool cleared = false;
    Rectangle clearedRectangle;
    ImageBlock* image = nullptr; // whose composed frame this is
};

// A visible rectangle as a box of the buffer (rows from the bottom).
PixelRect BufferBox(const Rectangle& r, uint32_t height) {
    return {int32_t(r.left), int32_t(height - r.top - r.visibleHeight), int32_t(r.visibleWidth),
            int32_t(r.visibleHeight)};
}

// Line `line` (from the top) of what lies under the next frame.
void BaseLine(const Base& base, uint32_t line, uint32_t width, uint32_t height, uint8_t* into) {
    if (base.frame == nullptr) {
        std::memset(into, 0, width);
        return;
    }
    std::memcpy(into, base.frame + size_t(height - 1 - line) * width, width);
    const Rectangle& c = base.clearedRectangle;
    if (base.cleared && line >= c.top && line - c.top < c.visibleHeight) {
        std::memset(into + c.left, 0, c.visibleWidth);
    }
}

// Composes an image whose buffer has the canvas size inside that buffer:
// its rectangle keeps its opaque decoded pixels and takes the base elsewhere,
// the rest of the buffer becomes the base. Saves a canvas-size buffer and a
// full copy per frame.
void ComposeInPlace(const ImageBlock& image, uint8_t* pixels, const Rectangle& r, uint64_t decoded,
                    const Base& base, uint32_t width, uint32_t height, uint8_t* under) {
    const bool whole = decoded >= uint64_t(r.width) * r.height;
    std::vector<uint32_t> order;
    if (!whole) {
        order = DecodingOrderOfLines(r.height, image.interlaced != 0);
    }
    for (uint32_t line = 0; line < height; ++line) {
        uint8_t* target = pixels + size_t(height - 1 - line) * width;
        if (line < r.top || line - r.top >= r.visibleHeight) {
            BaseLine(base, line, width, height, target);
            continue;
        }
        uint32_t count = r.visibleWidth;
        if (!whole) {
            const uint64_t lineStart = uint64_t(order[line - r.top]) * r.width;
            const uint64_t available = decoded > lineStart ? decoded - lineStart : 0;
            if (available < count) {
                count = uint32_t(available);
            }
        }
        uint8_t* drawn = target + r.left;
        // Most lines have no transparent pixel: nothing shows through them.
        const bool seeThrough = count > 0 && std::memchr(drawn, 0, count) != nullptr;
        if (!seeThrough && count == width) {
            continue;
        }
        BaseLine(base, line, width, height, under);
        const uint8_t* below = under + r.left;
        if (seeThrough) {
            for (uint32_t x = 0; x < count; ++x) {
                drawn[x] = drawn[x] != 0 ? drawn[x] : below[x];
            }
        }
        std::memcpy(target, under, r.left);
        std::memcpy(drawn + count, below + count, width - r.left - count);
    }
}

} // namespace

ErrorCode ComposeFrames(GifDocument* doc, const ImageAsRead* images, size_t imageCount,
                        AssemblySteps& steps) {
    // A document without frames needs no canvas-size buffer, however large
    // its screen claims to be.
    if (Images(*doc).empty()) {
        return kErrNone;
    }
    const uint32_t width = doc->canvasWidth;
    const uint32_t height = doc->canvasHeight;
    const size_t size = size_t(width) * height;
    Base base;
    std::unique_ptr<uint8_t[]> under(new (std::nothrow) uint8_t[width > 0 ? width : 1]);
    if (!under) {
        return kErrMemory;
    }
    size_t index = 0;
    ImageBlock* previous = nullptr;
    for (ImageBlock* image : Images(*doc)) {
        const Rectangle r = VisibleRectangle(*image, width, height);
        const ImageAsRead asRead = index < imageCount ? images[index] : ImageAsRead{UINT64_MAX, -1};
        ++index;
        FrameWriter view = WriteFrame(*image);
        uint8_t* frame = view.Pixels();
        if (frame != nullptr && image->bufferWidth == width && image->bufferHeight == height) {
            ComposeInPlace(*image, frame, r, asRead.pixelsDecoded, base, width, height,
                           under.get());
        } else {
            // The canvas grew after this image was read: it gets a new buffer.
            frame = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
            if (frame == nullptr) {
                return kErrMemory;
            }
            for (uint32_t line = 0; line < height; ++line) {
                BaseLine(base, line, width, height, frame + size_t(height - 1 - line) * width);
            }
            if (view.Present()) {
                DrawRectangle(*image, view.Pixels(), r, asRead.pixelsDecoded, frame, width, height);
            }
            view = FrameWriter();
            ReleaseFrame(ExchangeFramePixels(*image, frame));
            image->bufferWidth = width;
            image->bufferHeight = height;
        }
        // Drawn over the frame before, this frame differs from it in its own
        // rectangle and in what that frame's disposal cleared: later passes
        // comparing the two (the frame store packing this one first) look
        // there only.
        if (base.image != nullptr && base.image == previous) {
            NoteFrameDifference(*image, *base.image,
                                base.cleared ? UniteRects(BufferBox(r, height),
                                                          BufferBox(base.clearedRectangle, height))
                                             : BufferBox(r, height));
        }
        view = FrameWriter();
        previous = image;

        switch (asRead.disposal) {
        case 0:
        case 1:
        case 2: {
            FrameReader composed = ReadFrame(*image);
            const uint8_t* pixels = composed.Pixels();
            base = Base{std::move(composed), pixels, asRead.disposal == 2,
                        asRead.disposal == 2 ? r : Rectangle{}, image};
            break;
        }
        case 3:
            break; // the next frame is drawn over what this one was drawn over
        default:
            base = Base{};
            break;
        }

        image->bufferWidth = width;
        image->bufferHeight = height;
        PutU16(image->descriptor + 1, 0);
        PutU16(image->descriptor + 3, 0);
        PutU16(image->descriptor + 5, uint16_t(width));
        PutU16(image->descriptor + 7, uint16_t(height));
        if (!steps.Done()) {
            return kErrCancelled;
        }
    }
    return kErrNone;
}

} // namespace kv
