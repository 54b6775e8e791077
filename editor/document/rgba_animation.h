#pragma once
// An animation of true-colour frames, the form in which PNG, APNG and WebP
// files are read and written, and its conversion to and from the document.
// Going to the document, all frames share one palette (the document has but
// one): the frames' own colours when they are 255 or fewer, otherwise the
// palette libimagequant picks for the colours of every frame; a pixel whose
// alpha is below a threshold becomes the transparent entry 0.

#include "error_codes.h"
#include "file_result.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

// A whole canvas of straight RGBA pixels, top line first, and how long it
// shows, in hundredths of a second as GIF counts.
struct RgbaFrame {
    std::vector<uint8_t> rgba;
    uint16_t delay = 0;
};

struct RgbaAnimation {
    uint32_t width = 0;
    uint32_t height = 0;
    // How many times the animation plays, 0 for ever (as APNG and WebP count).
    uint32_t plays = 0;
    std::vector<RgbaFrame> frames;
};

struct TrueColourImport {
    // A pixel whose alpha is below this is transparent, any other opaque.
    uint8_t alphaThreshold = 128;
};

// A new document named name holding the animation's frames. Fails with
// kErrNoFrames (no frame), kErrAnimationSize (a side of 0 or over 65535),
// kErrFrameBudget (the frames do not fit the frame budget) or kErrMemory.
ErrorCode DocumentFromRgba(const RgbaAnimation& animation, const TrueColourImport& settings,
                           const char* name, DocumentPtr* document);

// The whole-canvas frame image (the editor's frames fill the canvas) as
// RGBA into rgba, canvas width x height x 4 bytes, in the global colours:
// opaque, but for index 0 when zeroTransparent (left as it was).
void CanvasRgba(const GifDocument& doc, const ImageBlock& image, bool zeroTransparent,
                uint8_t* rgba);

// Every frame of doc as the document composes it: index 0 transparent, the
// others opaque in their palette colour. Returns kErrNone, kErrNoFrames or
// kErrMemory.
ErrorCode RgbaFromDocument(const GifDocument& doc, RgbaAnimation* animation);

// The GIF loop extension and the play count of APNG and WebP: a GIF without
// the extension plays once, and one with a count N repeats N more times.
uint32_t PlaysOfDocument(const GifDocument& doc);
void SetDocumentPlays(GifDocument* doc, uint32_t plays);

// Hundredths of a second from a fraction of a second (APNG) or milliseconds
// (WebP), rounded, at most 65535.
uint16_t HundredthsOf(uint64_t numerator, uint64_t denominator);

// Reading a true-colour format: its decoder turns bytes into frames, which
// then come onto the document's palette. Both fail with the decoder's codes
// and those of DocumentFromRgba; reading a file adds kErrOpen and kErrRead.
using RgbaDecoder = ErrorCode (*)(const uint8_t* bytes, size_t size, RgbaAnimation* animation);
FileResult ReadRgbaFromMemory(RgbaDecoder decode, const uint8_t* bytes, size_t size,
                              const char* name, GifDocument** document);
FileResult ReadRgbaFile(RgbaDecoder decode, const char* fileName, GifDocument** document);

} // namespace kv
