#pragma once
// Reading a video (MP4, WebM, MKV, MOV or whatever FFmpeg's libraries open)
// into a new document. The video is decoded twice: the first time its
// frames' colours make up one palette (libimagequant), the second time each
// kept frame is mapped onto that palette and stored, so no more than two
// true-colour frames are held at once.

#include "colour_quantisation.h"
#include "file_result.h"
#include "gif_document.h"
#include "read_progress.h"

#include <cstdint>

namespace kv {

struct VideoImport {
    double start = 0; // seconds
    double end = 0;   // seconds; 0 to the end
    // Frames a second of the animation; 0 keeps the source's frames.
    double frameRate = 0;
    // The animation's size; 0 for both keeps the source's, one of them 0
    // follows the other keeping the source's aspect.
    uint32_t width = 0;
    uint32_t height = 0;
    // Palette entries, the transparent entry 0 included, and how frames are
    // mapped onto them.
    uint32_t colours = kMaxQuantisedColours;
    Dithering dithering = Dithering::kDiffusion;
    // A pixel whose alpha is below this is transparent, any other opaque.
    uint8_t alphaThreshold = 128;
};

// The animation's size for a source of sourceWidth x sourceHeight.
void VideoOutputSize(const VideoImport& settings, uint32_t sourceWidth, uint32_t sourceHeight,
                     uint32_t* width, uint32_t* height);

// Reads fileName into a new document with settings. progress, when given,
// hears of each decoded frame of both passes (its Decoding) and may cancel:
// kErrCancelled, nothing made. Fails with
// VideoDecoder's codes (video_decoder.h), kErrVideoRange (no frame between
// start and end), kErrVideoSettings (settings out of range),
// kErrAnimationSize, kErrFrameBudget or kErrMemory.
FileResult ReadVideo(const char* fileName, const VideoImport& settings, GifDocument** document,
                     ReadProgress* progress = nullptr);

} // namespace kv
