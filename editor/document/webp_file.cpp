/*
 * Converts between WebP files and documents, with whole RGBA frames as the step between. Reading
 * checks the signature, then the claimed canvas size against the memory limit, and only then lets
 * libwebp's animation decoder compose the frames, each copied out with its delay. Writing expands
 * the document to RGBA frames, feeds them to the animation encoder with their start times and
 * assembles the file in memory before anything goes to disk. libwebp counts in milliseconds and
 * the document in hundredths of a second, so times are converted both ways.
 */
#include "webp_file.h"

#include "file_contents.h"
#include "frame_memory_limit.h"

#include <cstring>
#include <memory>
#include <new>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

namespace kv {

namespace {

struct DecoderFree {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
struct DemuxFree {
    void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};
struct EncoderFree {
    void operator()(WebPAnimEncoder* encoder) const { WebPAnimEncoderDelete(encoder); }
};
// This and DataFree release only the memory that the struct points to. The structs themselves are
// locals of EncodeWebp, held by a unique_ptr just so that every return frees their contents.
struct PictureFree {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct DataFree {
    void operator()(WebPData* data) const { WebPDataClear(data); }
};

constexpr uint32_t kLargestWebpSide = WEBP_MAX_DIMENSION;

} // namespace

// Bytes 4 to 7 hold the RIFF size, which isn't compared. The length test comes first so that
// neither memcmp reads past the end.
bool HasWebpSignature(const uint8_t* bytes, size_t size) {
    return size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 &&
           std::memcmp(bytes + 8, "WEBP", 4) == 0;
}

// On failure animation may already hold some of the frames, so its content counts only with
// kErrNone.
ErrorCode DecodeWebp(const uint8_t* bytes, size_t size, RgbaAnimation* animation) {
    if (!HasWebpSignature(bytes, size)) {
        return kErrNotWebp;
    }
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) {
        return kErrMemory;
    }
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    // Refers to the caller's bytes without copying them; they must stay in place until the decoder
    // is gone.
    const WebPData data{bytes, size};
    // The decoder takes its canvas (up to 16383 x 16383) at once: the size
    // the file claims is checked first.
    {
        // The demuxer reads the file's structure without decoding pixels, which makes the size
        // known cheaply. The block frees it before the decoder is made.
        std::unique_ptr<WebPDemuxer, DemuxFree> demuxer(WebPDemux(&data));
        if (demuxer == nullptr) {
            return kErrWebpData;
        }
        const uint32_t width = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH);
        const uint32_t height = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT);
        if (width == 0 || height == 0) {
            return kErrWebpData;
        }
        // The decoder's canvas and frame before ours: two RGBA pictures.
        if (!FramesFitMemoryLimit(8, width, height)) {
            return kErrFrameBudget;
        }
    }
    std::unique_ptr<WebPAnimDecoder, DecoderFree> decoder(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info;
    if (decoder == nullptr || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        return kErrWebpData;
    }
    if (info.canvas_width == 0 || info.canvas_height == 0) {
        return kErrWebpData;
    }
    try {
        animation->width = info.canvas_width;
        animation->height = info.canvas_height;
        animation->plays = info.loop_count;
        animation->frames.clear();
        const size_t frameBytes = size_t(info.canvas_width) * info.canvas_height * 4;
        int before = 0;
        while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
            // Asked again before each frame, since the number of frames isn't limited beforehand:
            // the bytes per pixel are 8 for the first frame and 20 once three are stored.
            if (!FramesFitMemoryLimit(4 * (animation->frames.size() + 2), info.canvas_width,
                                      info.canvas_height)) {
                return kErrFrameBudget;
            }
            uint8_t* pixels = nullptr;
            int timestamp = 0;
            if (!WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp)) {
                return kErrWebpData;
            }
            RgbaFrame frame;
            // pixels belongs to the decoder and is overwritten by the next frame, hence the copy.
            frame.rgba.assign(pixels, pixels + frameBytes);
            // Timestamps are the ends of the frames, in milliseconds.
            frame.delay = HundredthsOf(uint64_t(std::max(timestamp - before, 0)), 1000);
            // Frames ending at 100 and 250 last 100 and 150 ms. An end earlier than the one before
            // counts as 0, where the unsigned conversion would otherwise make it huge.
            before = timestamp;
            animation->frames.push_back(std::move(frame));
        }
        if (animation->frames.empty()) {
            return kErrWebpData;
        }
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

FileResult ReadWebpFromMemory(const uint8_t* bytes, size_t size, const char* name,
                              GifDocument** document) {
    return ReadRgbaFromMemory(DecodeWebp, bytes, size, name, document);
}

FileResult ReadWebp(const char* fileName, GifDocument** document) {
    return ReadRgbaFile(DecodeWebp, fileName, document);
}

ErrorCode EncodeWebp(const GifDocument& doc, const WebpSettings& settings,
                     std::vector<uint8_t>* file) {
    if (settings.quality < 0 || settings.quality > 100) {
        return kErrWebpQuality;
    }
    // Tested before the frames are expanded to RGBA, so an oversized document costs no memory.
    if (doc.canvasWidth > kLargestWebpSide || doc.canvasHeight > kLargestWebpSide) {
        return kErrWebpSize;
    }
    try {
        RgbaAnimation animation;
        if (ErrorCode error = RgbaFromDocument(doc, &animation); error != kErrNone) {
            return error;
        }
        WebPAnimEncoderOptions options;
        WebPConfig config;
        // Both calls fill in libwebp's defaults, so the settings have to be assigned after them.
        if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config)) {
            return kErrMemory;
        }
        options.anim_params.loop_count = int(animation.plays);
        config.lossless = settings.lossless ? 1 : 0;
        config.quality = float(settings.quality);
        if (!WebPValidateConfig(&config)) {
            return kErrWebpQuality;
        }
        std::unique_ptr<WebPAnimEncoder, EncoderFree> encoder(
            WebPAnimEncoderNew(int(animation.width), int(animation.height), &options));
        if (encoder == nullptr) {
            return kErrMemory;
        }
        WebPPicture picture;
        if (!WebPPictureInit(&picture)) {
            return kErrMemory;
        }
        // Makes the import fill the ARGB buffer, which lossless coding works from, instead of YUV
        // planes. It has to be set before the import.
        picture.use_argb = 1;
        picture.width = int(animation.width);
        picture.height = int(animation.height);
        std::unique_ptr<WebPPicture, PictureFree> pictureOwner(&picture);
        // Start of the next frame in milliseconds. Delays of 5 and 12 hundredths add frames at 0
        // and 50, and the closing call passes 170, without which the encoder wouldn't know how
        // long the last frame shows.
        int timestamp = 0;
        for (const RgbaFrame& frame : animation.frames) {
            // One picture serves all frames: each import replaces its pixels, and the encoder
            // keeps its own copy of what it needs.
            if (!WebPPictureImportRGBA(&picture, frame.rgba.data(), int(animation.width) * 4) ||
                !WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config)) {
                return kErrMemory;
            }
            timestamp += int(frame.delay) * 10;
        }
        // The last frame's end.
        if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr)) {
            return kErrMemory;
        }
        WebPData assembled;
        // Leaves the struct empty, so that DataFree can clear it even when assembling fails.
        WebPDataInit(&assembled);
        std::unique_ptr<WebPData, DataFree> assembledOwner(&assembled);
        if (!WebPAnimEncoderAssemble(encoder.get(), &assembled)) {
            return kErrMemory;
        }
        file->assign(assembled.bytes, assembled.bytes + assembled.size);
        return kErrNone;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

// The encoding is complete in memory before fileName is touched, so an encoding error leaves an
// existing file as it was.
FileResult WriteWebp(const char* fileName, const GifDocument& doc, const WebpSettings& settings) {
    std::vector<uint8_t> file;
    if (ErrorCode error = EncodeWebp(doc, settings, &file); error != kErrNone) {
        return FileResult::Failure(error, fileName);
    }
    return {WriteFileContents(fileName, file.data(), file.size()), fileName};
}

} // namespace kv
