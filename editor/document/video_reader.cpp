/*
 * Turns a video into a document of indexed frames by decoding it twice. The first pass decides
 * which frames to keep, notes a delay for each decoded frame and gathers the kept ones' colours
 * into one histogram, from which a single palette is chosen. The second pass opens the file
 * afresh, follows the list of delays frame by frame and maps the kept frames onto that palette.
 * Both passes must size, time and settle frames alike, or the delays and the palette would not
 * fit. The caller's document pointer is set only when everything has succeeded.
 */
#include "video_reader.h"

#include "colour.h"
#include "error_diffusion.h"
#include "frame_cache.h"
#include "frame_memory_limit.h"
#include "nearest_entry.h"
#include "ordered_dither.h"
#include "quantiser_handles.h"
#include "rgba_animation.h"
#include "video_decoder.h"
#include "video_timing.h"

#include <algorithm>
#include <cmath>
#include <libimagequant.h>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kv {

namespace {

// The document stores its sides in 16 bits.
constexpr uint32_t kLargestSide = 65535;
// GIF counts time in hundredths: a faster rate only repeats delays of 0.
constexpr double kFastestFrameRate = 100;
// The time a last frame shows when the stream says nothing of it.
constexpr double kDefaultFrameSeconds = 0.1;

// An end or frame rate of 0 means none was set. A NaN fails the tests against 0, so it is refused
// too.
bool SettingsValid(const VideoImport& settings) {
    return settings.start >= 0 && settings.end >= 0 &&
           (settings.end == 0 || settings.end > settings.start) && settings.frameRate >= 0 &&
           settings.frameRate <= kFastestFrameRate && settings.colours >= kMinQuantisedColours &&
           settings.colours <= kMaxQuantisedColours;
}

// Alpha made all or nothing at the threshold, transparent pixels black, so
// the palette sees only what the document can show. True when any pixel is
// transparent.
bool SettleAlpha(std::vector<uint8_t>& rgba, uint8_t threshold) {
    bool transparent = false;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // At a threshold of 128, alpha 127 becomes 0 and alpha 128 becomes 255; at 0 no pixel is
        // transparent.
        if (rgba[i + 3] < threshold) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
            transparent = true;
        } else {
            rgba[i + 3] = 255;
        }
    }
    return transparent;
}

// Decodes frames with one frame of look-ahead, which tells how long each
// shows; times the stream lacks follow on from the frame before. The last
// frame lasts as long as the stream says, else to the stream's end, else a
// frame at the stream's rate.
class FrameWalk {
  public:
    // The first frame is decoded here already, so the decoder must be open and its output size set
    // before the walk is made.
    FrameWalk(VideoDecoder& decoder, double frameSeconds)
        : decoder_(decoder), frameSeconds_(frameSeconds), streamEnd_(decoder.Duration()) {
        haveNext_ = Read(&next_);
    }

    // The next frame and when the one after it shows; false at the end.
    bool Next(DecodedFrame** frame, double* nextTime) {
        if (!haveNext_) {
            return false;
        }
        // Swapping lets two pixel buffers serve the whole video. The frame handed out may be
        // changed by the caller, but holds only until the next call.
        std::swap(current_, next_);
        haveNext_ = Read(&next_);
        if (haveNext_) {
            *nextTime = next_.time;
        } else if (current_.duration > 0) {
            *nextTime = current_.time + current_.duration;
        } else if (streamEnd_ > current_.time) {
            *nextTime = streamEnd_;
        } else {
            *nextTime = current_.time + frameSeconds_;
        }
        *frame = &current_;
        return true;
    }

  private:
    bool Read(DecodedFrame* frame) {
        // False covers both the end and a failure; the walk's user tells them apart by the
        // decoder's Error.
        if (!decoder_.Next(frame)) {
            return false;
        }
        // Keeps times from running backwards: after a frame at 1.00 with a step of 0.04, one
        // marked 0.50 is moved to 1.04. A first frame without a usable time starts at 0.
        if (frame->time < 0 || (seen_ && frame->time < lastTime_)) {
            frame->time = seen_ ? lastTime_ + frameSeconds_ : 0;
        }
        seen_ = true;
        lastTime_ = frame->time;
        return true;
    }

    VideoDecoder& decoder_;
    double frameSeconds_;
    double streamEnd_;
    DecodedFrame current_;
    DecodedFrame next_;
    bool haveNext_ = false;
    bool seen_ = false;
    double lastTime_ = 0;
};

// Reports decoded frames of both passes to progress.
class FrameProgress {
  public:
    // The estimate is doubled because each frame is decoded in both passes, and is at least 1, so
    // the total is never 0.
    FrameProgress(ReadProgress* progress, uint64_t estimatedFrames)
        : progress_(progress), total_(std::max<uint64_t>(estimatedFrames, 1) * 2) {}

    // The first pass has counted the frames, so the total becomes exact: an estimate of 100 gave
    // 200, but if 90 were decoded it is now 180.
    void SetSecondPass(uint64_t frames) { total_ = done_ + frames; }

    bool Step() {
        ++done_;
        // The estimate may be too low; the total then grows with the count, so progress never
        // passes the whole.
        total_ = std::max(total_, done_);
        return progress_ == nullptr || progress_->Decoding(done_, total_);
    }

  private:
    ReadProgress* progress_;
    uint64_t done_ = 0;
    uint64_t total_;
};

// The palette libimagequant chose, opaque entries only, in its order.
std::vector<Rgb> OpaqueEntries(liq_result* result) {
    const liq_palette* chosen = liq_get_palette(result);
    std::vector<Rgb> palette;
    for (unsigned i = 0; i < chosen->count; ++i) {
        const liq_color& c = chosen->entries[i];
        // Settled pixels have alpha 0 or 255, so the halfway mark parts the transparent entry from
        // the colours.
        if (c.a >= 128) {
            palette.push_back(Rgb{c.r, c.g, c.b});
        }
    }
    return palette;
}

// Maps one settled RGBA frame onto the palette (entry i is index i + 1,
// transparent pixels index 0) into a document frame, bottom line first.
void MapFrame(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height,
              NearestEntry& nearest, const std::vector<Rgb>& palette, Dithering dithering,
              uint8_t* pixels) {
    // Lines are turned over here: in a frame 4 high, the top line goes to row 3.
    const auto rowOf = [&](uint32_t y) { return pixels + size_t(height - 1 - y) * width; };
    const auto pixelAt = [&](uint32_t x, uint32_t y) {
        return rgba.data() + (size_t(y) * width + x) * 4;
    };
    if (dithering == Dithering::kDiffusion) {
        DiffuseErrors(
            width, height, nearest, palette, 1.0f,
            [&](uint32_t x, uint32_t y, Rgb* colour) {
                const uint8_t* p = pixelAt(x, y);
                *colour = Rgb{p[0], p[1], p[2]};
                // A transparent pixel gets its index here, and the false returned below says that
                // it has no colour to match.
                if (p[3] == 0) {
                    rowOf(y)[x] = 0;
                }
                return p[3] != 0;
            },
            [&](uint32_t x, uint32_t y, uint8_t entry) { rowOf(y)[x] = uint8_t(entry + 1); });
        return;
    }
    // An amplitude of 0 stands for no dithering, so one loop serves both cases.
    const OrderedDither pattern(dithering == Dithering::kOrdered
                                    ? OrderedDither::AmplitudeFor(uint32_t(palette.size()), 1.0f)
                                    : 0.0f);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = rowOf(y);
        const uint8_t* p = pixelAt(0, y);
        for (uint32_t x = 0; x < width; ++x, p += 4) {
            if (p[3] == 0) {
                row[x] = 0;
            } else {
                // The same offset goes to all three channels, which shifts brightness rather than
                // hue. The sums may leave 0 to 255 and are passed on as ints.
                const int offset = pattern.Offset(x, y);
                row[x] = uint8_t(nearest.Near(p[0] + offset, p[1] + offset, p[2] + offset) + 1);
            }
        }
    }
}

// Carries the plan from the first pass to the second: the delays, the count of kept frames and the
// palette. These only build up, so an object serves for one Run.
class VideoRead {
  public:
    VideoRead(const char* fileName, const VideoImport& settings, ReadProgress* progress)
        : fileName_(fileName), settings_(settings), progress_(progress) {}

    ErrorCode Run(DocumentPtr* document) {
        VideoDecoder first;
        if (const ErrorCode error = OpenDecoder(first); error != kErrNone) {
            return error;
        }
        // This length only feeds the progress estimate. A stream of 10 seconds with start 2 and
        // end 5 counts as 3 seconds, which at 25 frames a second is 75 frames. An unknown length
        // falls back on the end set, and an unknown rate on 10.
        double seconds = first.Duration();
        if (settings_.end > 0) {
            seconds = std::min(seconds > 0 ? seconds : settings_.end, settings_.end);
        }
        seconds = std::max(seconds - settings_.start, 0.0);
        const double rate = settings_.frameRate > 0 ? settings_.frameRate : first.FrameRate();
        FrameProgress progress(progress_, uint64_t(std::ceil(seconds * (rate > 0 ? rate : 10))));
        if (const ErrorCode error = PlanFrames(first, progress); error != kErrNone) {
            return error;
        }
        return StoreFrames(progress, document);
    }

  private:
    // Both passes open the file through here, so they get the same output size and the same frame
    // step.
    ErrorCode OpenDecoder(VideoDecoder& decoder) {
        if (const ErrorCode error = decoder.Open(fileName_); error != kErrNone) {
            return error;
        }
        VideoOutputSize(settings_, decoder.SourceWidth(), decoder.SourceHeight(), &width_,
                        &height_);
        if (width_ == 0 || height_ == 0 || width_ > kLargestSide || height_ > kLargestSide) {
            return kErrAnimationSize;
        }
        // Two true-colour frames and the one being mapped are held at once.
        if (!FramesFitMemoryLimit(2, width_, height_, uint64_t(width_) * height_ * 4 * 2)) {
            return kErrFrameBudget;
        }
        decoder.SetOutputSize(width_, height_);
        const double sourceRate = decoder.FrameRate();
        frameSeconds_ = sourceRate > 0 ? 1 / sourceRate : kDefaultFrameSeconds;
        return kErrNone;
    }

    // First pass: which frames are kept and for how long, and the colours
    // of those kept, from which the palette is chosen.
    ErrorCode PlanFrames(VideoDecoder& decoder, FrameProgress& progress) {
        QuantiserAttr attr(liq_attr_create());
        if (!attr) {
            return kErrMemory;
        }
        liq_set_speed(attr.get(), 4);
        QuantiserHistogram histogram(liq_histogram_create(attr.get()));
        if (!histogram) {
            return kErrMemory;
        }
        VideoFramePicker picker(settings_.start, settings_.end, settings_.frameRate);
        FrameWalk walk(decoder, frameSeconds_);
        DecodedFrame* frame = nullptr;
        double nextTime = 0;
        bool transparent = false;
        while (walk.Next(&frame, &nextTime)) {
            const uint16_t delay = picker.Pick(frame->time, nextTime);
            // Frames left out are noted too, as 0, because the second pass must decode its way
            // past them: delays of 4, 0 and 4 make it decode three frames and store two.
            delays_.push_back(delay);
            if (delay != 0) {
                ++kept_;
                // SettleAlpha stands left of the || so that it runs for every kept frame; the
                // other way round it would be skipped once a transparent pixel had been found.
                transparent = SettleAlpha(frame->rgba, settings_.alphaThreshold) || transparent;
                // The image borrows the frame's pixels without copying them, so it must be gone
                // before the walk reuses that buffer. It lives only inside this block, and the
                // histogram keeps the colour counts.
                QuantiserImage image(liq_image_create_rgba(attr.get(), frame->rgba.data(),
                                                           int(width_), int(height_), 0));
                if (!image ||
                    liq_histogram_add_image(histogram.get(), attr.get(), image.get()) != LIQ_OK) {
                    return kErrMemory;
                }
            }
            if (!progress.Step()) {
                return kErrCancelled;
            }
            // Stopping here also ends the list of delays, so the second pass stops at the same
            // frame.
            if (picker.Past(nextTime)) {
                break;
            }
        }
        // The walk ends the same way on an error as at the end of the stream, so the error is
        // looked for before the plan is used.
        if (decoder.Error() != kErrNone) {
            return decoder.Error();
        }
        // Not one decoded frame means a damaged file, while frames of which none was picked mean
        // that the chosen range holds nothing.
        if (delays_.empty()) {
            return kErrVideoDamaged;
        }
        if (kept_ == 0) {
            return kErrVideoRange;
        }
        // libimagequant gives the transparent pixels an entry of their own,
        // and picks two colours at least.
        const uint32_t visible = settings_.colours - 1;
        // Index 0 is kept for transparent pixels, so 16 colours leave 15 visible ones, and 16 are
        // asked for only when the transparent entry takes one. A single visible colour still asks
        // for 2.
        const uint32_t asked = std::max(visible + (transparent ? 1 : 0), 2u);
        if (liq_set_max_colors(attr.get(), int(asked)) != LIQ_OK) {
            return kErrMemory;
        }
        liq_result* raw = nullptr;
        if (liq_histogram_quantize(histogram.get(), attr.get(), &raw) == LIQ_OK) {
            QuantiserResult result(raw);
            palette_ = OpaqueEntries(result.get());
        }
        // Asking for at least 2 can bring back one opaque colour more than is allowed, and that
        // one is cut here.
        if (palette_.size() > visible) {
            palette_.resize(visible);
        }
        if (palette_.empty()) {
            palette_.push_back(Rgb{0, 0, 0}); // every pixel transparent
        }
        return kErrNone;
    }

    // Second pass: the kept frames decoded again, mapped and stored.
    ErrorCode StoreFrames(FrameProgress& progress, DocumentPtr* document) {
        // VideoDecoder cannot go back to the start, so the second pass needs a new one.
        VideoDecoder decoder;
        if (const ErrorCode error = OpenDecoder(decoder); error != kErrNone) {
            return error;
        }
        DocumentPtr doc = NewDocument(fileName_);
        if (doc == nullptr) {
            return kErrMemory;
        }
        doc->canvasWidth = width_;
        doc->canvasHeight = height_;
        PutU16(doc->screenWidth, uint16_t(width_));
        PutU16(doc->screenHeight, uint16_t(height_));
        for (size_t i = 0; i < palette_.size(); ++i) {
            // Shifted by one to agree with MapFrame, which writes palette entry i as index i + 1.
            doc->globalColours[i + 1] = palette_[i];
        }
        SetDocumentPlays(doc.get(), 0);
        NearestEntry nearest(palette_);
        progress.SetSecondPass(delays_.size());
        FrameWalk walk(decoder, frameSeconds_);
        // The delays lead the loop, not the decoder: the nth delay belongs to the nth decoded
        // frame.
        for (const uint16_t delay : delays_) {
            DecodedFrame* frame = nullptr;
            double nextTime = 0;
            if (!walk.Next(&frame, &nextTime)) {
                // The file changed between the passes, or decodes differently.
                return decoder.Error() != kErrNone ? decoder.Error() : kErrVideoDamaged;
            }
            if (delay != 0) {
                // The frame is freshly decoded, so its alpha must be settled again, with the same
                // threshold, before it meets the palette.
                SettleAlpha(frame->rgba, settings_.alphaThreshold);
                if (const ErrorCode error = AddFrame(*doc, *frame, delay, nearest);
                    error != kErrNone) {
                    return error;
                }
            }
            // Frames left out count as steps as well, matching the total set above.
            if (!progress.Step()) {
                return kErrCancelled;
            }
        }
        doc->coloursStale = 1;
        RecountColours(doc.get());
        RecomputeColourKeys(doc.get());
        UpdateContrastIndex(doc.get());
        *document = std::move(doc);
        return kErrNone;
    }

    ErrorCode AddFrame(GifDocument& doc, const DecodedFrame& frame, uint16_t delay,
                       NearestEntry& nearest) {
        BlockPtr<ImageBlock> image = NewCanvasImage(doc);
        if (image == nullptr) {
            return kErrMemory;
        }
        PutU16(image->descriptor + 5, uint16_t(width_));
        PutU16(image->descriptor + 7, uint16_t(height_));
        image->delay = delay;
        // Every frame is whole: each replaces the one before.
        image->disposal = 1 << 2;
        image->hasControl = 1;
        // The disposal is stored already shifted to its place in the flags: 4 is method 1, leave
        // in place, and the added 1 says that a transparent index is used, giving 5.
        image->control[kControlFlags] = uint8_t(image->disposal | 1);
        // The delay is held both in the image and in its control bytes, and the two must agree.
        PutU16(image->control + 4, delay);
        image->control[kControlTransparentIndex] = 0;
        MapFrame(frame.rgba, width_, height_, nearest, palette_, settings_.dithering,
                 image->pixels);
        // Until here a failure frees the image by itself; from now on the document holds it, and
        // the plain pointer is kept only for AdmitFrame.
        ImageBlock* added = image.release();
        InsertBlock(&doc, added, doc.last);
        // Frames are packed as they come once the budget asks for it; a
        // video whose frames do not fit even packed is refused.
        AdmitFrame(*added);
        // Asked after each frame, so a video that is too long is refused as soon as it no longer
        // fits, not after all of it is decoded.
        return PackedFramesFitBudget() ? kErrNone : kErrFrameBudget;
    }

    const char* fileName_;
    VideoImport settings_;
    ReadProgress* progress_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    double frameSeconds_ = kDefaultFrameSeconds;
    std::vector<uint16_t> delays_; // of each decoded frame, 0 for one left out
    uint32_t kept_ = 0;
    std::vector<Rgb> palette_;
};

} // namespace

void VideoOutputSize(const VideoImport& settings, uint32_t sourceWidth, uint32_t sourceHeight,
                     uint32_t* width, uint32_t* height) {
    *width = settings.width;
    *height = settings.height;
    // With one side given, the other follows the source's proportions, rounded and at least 1:
    // 1920 x 1080 at width 480 gives height 270. A source side of 0 can leave a 0 here, which
    // OpenDecoder refuses.
    if (*width == 0 && *height == 0) {
        *width = sourceWidth;
        *height = sourceHeight;
    } else if (*width == 0 && sourceHeight != 0) {
        *width = uint32_t(
            std::max<int64_t>(std::llround(double(sourceWidth) * *height / sourceHeight), 1));
    } else if (*height == 0 && sourceWidth != 0) {
        *height = uint32_t(
            std::max<int64_t>(std::llround(double(sourceHeight) * *width / sourceWidth), 1));
    }
}

FileResult ReadVideo(const char* fileName, const VideoImport& settings, GifDocument** document,
                     ReadProgress* progress) {
    // Bad settings are refused before the file is opened.
    if (!SettingsValid(settings)) {
        return FileResult::Failure(kErrVideoSettings, fileName);
    }
    // The pixel buffers and lists throw when memory runs out; that becomes an ordinary failure
    // here, and the decoders and the half-built document are freed on the way out.
    try {
        DocumentPtr doc;
        VideoRead read(fileName, settings, progress);
        if (const ErrorCode error = read.Run(&doc); error != kErrNone) {
            return FileResult::Failure(error, fileName);
        }
        *document = doc.release();
        return FileResult::Success(fileName);
    } catch (const std::bad_alloc&) {
        return FileResult::Failure(kErrMemory, fileName);
    }
}

} // namespace kv
