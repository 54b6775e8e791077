/*
 * Encodes a document's composed frames, one after another, into an H.264 or VP9 file through
 * libavcodec, libavformat and libswscale. WriteVideo opens the output and lends its FILE to a
 * VideoWrite, whose Run sets up the libraries, encodes each image, flushes the encoder and writes
 * the trailer. A picture goes from palette indices to RGB, to YUV 4:2:0, to packets and to the
 * muxer, which writes through the two FILE callbacks. The running time in hundredths is both a
 * frame's timestamp and the key under which its delay waits for the packet.
 */
#include "video_writer.h"

#include "frame_access.h"
#include "replacing_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <new>
#include <sys/stat.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace kv {

namespace {

// Bytes past the last line that the scaler may read.
constexpr size_t kScalerSlack = 64;

// GIF delays count the same unit, so a delay is added to a timestamp with no conversion.
constexpr AVRational kHundredths{1, 100};
// What a GIF delay of 0 shows for in browsers.
constexpr int64_t kZeroDelayShown = 10;
constexpr int kOutputBufferSize = 64 * 1024;

// A short write becomes an error code, which libavformat keeps in io_->error; Run, Open and Drain
// look there to tell a failed write from a failed encoder.
int WriteToFile(void* opaque, uint8_t* bytes, int size) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    return std::fwrite(bytes, 1, size_t(size), file) == size_t(size) ? size : AVERROR(EIO);
}

int64_t SeekInFile(void* opaque, int64_t offset, int whence) {
    std::FILE* file = static_cast<std::FILE*>(opaque);
    // AVSEEK_SIZE asks for the file's size and moves nothing. The flush comes first because fstat
    // sees only what has left stdio's buffer.
    if ((whence & AVSEEK_SIZE) != 0) {
        struct stat status;
        return std::fflush(file) == 0 && fstat(fileno(file), &status) == 0 ? status.st_size : -1;
    }
    // AVSEEK_FORCE is a flag libavformat may add to whence; fseeko knows only the plain SEEK
    // values, so it is masked off.
    if (fseeko(file, offset, whence & ~AVSEEK_FORCE) != 0) {
        return AVERROR(EIO);
    }
    return ftello(file);
}

// Owns every libav object of one encoding and borrows the document and the FILE, which must both
// outlive it. Run is for a single call: Open fills the members without releasing earlier ones.
class VideoWrite {
  public:
    VideoWrite(GifDocument& doc, VideoCoding coding) : doc_(doc), coding_(coding) {}

    // Also cleans up after an Open that stopped half way, as the members start null. The output
    // buffer is freed through io_ because libavformat may have replaced the one it was given, and
    // avio_context_free leaves it alone. stream_ belongs to format_ and goes with it.
    ~VideoWrite() {
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        if (io_ != nullptr) {
            av_freep(&io_->buffer);
            avio_context_free(&io_);
        }
        avformat_free_context(format_);
    }
    VideoWrite(const VideoWrite&) = delete;
    VideoWrite& operator=(const VideoWrite&) = delete;

    ErrorCode Run(std::FILE* file) {
        if (const ErrorCode error = Open(file); error != kErrNone) {
            return error;
        }
        // Start of the current frame, the sum of the delays before it. Delays of 5, 0 and 7 give
        // starts of 0, 5 and 15 and an end at 22, so no two frames share a timestamp.
        int64_t shown = 0;
        for (const ImageBlock* image : Images(doc_)) {
            const int64_t delay = image->delay == 0 ? kZeroDelayShown : image->delay;
            if (const ErrorCode error = Encode(*image, shown, delay); error != kErrNone) {
                return error;
            }
            shown += delay;
        }
        // The encoder may still hold frames back; their packets must be out before the trailer
        // closes the file.
        if (const ErrorCode error = Drain(nullptr); error != kErrNone) {
            return error;
        }
        if (av_write_trailer(format_) < 0) {
            return kErrWrite;
        }
        // The last bytes may still sit in the AVIO buffer, so the error is read only after they
        // have been pushed to the file.
        avio_flush(io_);
        return io_->error < 0 ? kErrWrite : kErrNone;
    }

  private:
    ErrorCode Open(std::FILE* file) {
        const bool h264 = coding_ == VideoCoding::kH264Mp4;
        // This level is process-wide: it quietens libav for all other code too.
        av_log_set_level(AV_LOG_QUIET);
        if (avformat_alloc_output_context2(&format_, nullptr, h264 ? "mp4" : "webm", nullptr) < 0) {
            return kErrVideoEncode;
        }
        const AVCodec* encoder = avcodec_find_encoder_by_name(h264 ? "libx264" : "libvpx-vp9");
        if (encoder == nullptr) {
            return kErrVideoEncode;
        }
        codec_ = avcodec_alloc_context3(encoder);
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (codec_ == nullptr || packet_ == nullptr || frame_ == nullptr) {
            return kErrMemory;
        }
        // 4:2:0 wants even sides.
        width_ = (doc_.canvasWidth + 1) & ~1u;
        // Adding 1 and clearing the lowest bit turns 101 into 102 and leaves 100 as it is.
        height_ = (doc_.canvasHeight + 1) & ~1u;
        codec_->width = int(width_);
        codec_->height = int(height_);
        codec_->pix_fmt = AV_PIX_FMT_YUV420P;
        codec_->time_base = kHundredths;
        codec_->colorspace = AVCOL_SPC_SMPTE170M;
        codec_->color_range = AVCOL_RANGE_MPEG;
        // Containers such as MP4 keep the codec's headers once, outside the packets. The flag must
        // be set before avcodec_open2, which then puts them in the extradata copied to the stream
        // below.
        if ((format_->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        AVDictionary* options = nullptr;
        if (h264) {
            av_dict_set(&options, "crf", "18", 0);
            av_dict_set(&options, "preset", "medium", 0);
            // Without reordered frames each sample's time in the file runs
            // to the next one's, and the last one's is the delay given.
            av_dict_set(&options, "bf", "0", 0);
        } else {
            av_dict_set(&options, "crf", "24", 0);
            // With a bit rate of 0 libvpx treats crf as constant quality; any other rate would act
            // as a ceiling on it.
            av_dict_set(&options, "b", "0", 0);
            av_dict_set(&options, "deadline", "good", 0);
            av_dict_set(&options, "cpu-used", "4", 0);
            av_dict_set(&options, "row-mt", "1", 0);
        }
        // avcodec_open2 takes out the options it recognises and leaves the others in the
        // dictionary, so it is freed whether or not opening worked.
        const int opened = avcodec_open2(codec_, encoder, &options);
        av_dict_free(&options);
        if (opened < 0) {
            return kErrVideoEncode;
        }
        stream_ = avformat_new_stream(format_, nullptr);
        if (stream_ == nullptr || avcodec_parameters_from_context(stream_->codecpar, codec_) < 0) {
            return kErrMemory;
        }
        // Only a request: avformat_write_header may choose another time base, which is why Drain
        // rescales each packet.
        stream_->time_base = kHundredths;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kOutputBufferSize));
        if (buffer == nullptr) {
            return kErrMemory;
        }
        // The 1 makes the context writable. Seeking lets the muxer go back and fill in sizes known
        // only at the end.
        io_ = avio_alloc_context(buffer, kOutputBufferSize, 1, file, nullptr, WriteToFile,
                                 SeekInFile);
        if (io_ == nullptr) {
            av_free(buffer);
            return kErrMemory;
        }
        format_->pb = io_;
        if (avformat_write_header(format_, nullptr) < 0) {
            return io_->error < 0 ? kErrWrite : kErrVideoEncode;
        }
        frame_->format = codec_->pix_fmt;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        if (av_frame_get_buffer(frame_, 0) < 0) {
            return kErrMemory;
        }
        scaler_ =
            sws_getContext(int(width_), int(height_), AV_PIX_FMT_RGB24, int(width_), int(height_),
                           AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (scaler_ == nullptr) {
            return kErrMemory;
        }
        // The scaler reads whole blocks past the end of the last line.
        rgb_.resize(size_t(width_) * height_ * 3 + kScalerSlack);
        return kErrNone;
    }

    // The composed frame as RGB, top line first, its last column and line
    // repeated to the even size.
    void FillRgb(const ImageBlock& image) {
        const FrameReader pixels = ReadFrame(image);
        const uint32_t width = std::min(doc_.canvasWidth, pixels.Width());
        const uint32_t height = std::min(doc_.canvasHeight, pixels.Height());
        std::fill(rgb_.begin(), rgb_.end(), 0);
        for (uint32_t y = 0; pixels.Present() && y < height; ++y) {
            const uint8_t* row = pixels.Row(pixels.Height() - 1 - y);
            uint8_t* out = rgb_.data() + size_t(y) * width_ * 3;
            for (uint32_t x = 0; x < width; ++x, out += 3) {
                // Index 0 is the transparent entry; its pixel keeps the black of the fill above.
                if (row[x] != 0) {
                    const Rgb c = doc_.globalColours[row[x]];
                    out[0] = c.red;
                    out[1] = c.green;
                    out[2] = c.blue;
                }
            }
            // Each added pixel copies the one just written to its left. The x > 0 test keeps an
            // empty line from reading before its start, and y > 0 below does the same for an empty
            // picture.
            for (uint32_t x = width; x > 0 && x < width_; ++x, out += 3) {
                std::copy(out - 3, out, out);
            }
        }
        for (uint32_t y = height; y > 0 && y < height_; ++y) {
            std::copy(rgb_.begin() + (y - 1) * width_ * 3, rgb_.begin() + y * width_ * 3,
                      rgb_.begin() + y * width_ * 3);
        }
    }

    ErrorCode Encode(const ImageBlock& image, int64_t shown, int64_t delay) {
        FillRgb(image);
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a new one in that case, so that sws_scale doesn't overwrite a picture in use.
        if (av_frame_make_writable(frame_) < 0) {
            return kErrMemory;
        }
        const uint8_t* planes[4] = {rgb_.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {int(width_) * 3, 0, 0, 0};
        sws_scale(scaler_, planes, strides, 0, int(height_), frame_->data, frame_->linesize);
        frame_->pts = shown;
        durations_[shown] = delay;
        return Drain(frame_);
    }

    // Sends frame (none: the end) and writes every packet that comes out.
    ErrorCode Drain(AVFrame* frame) {
        // A null frame starts the flush. Each call reads packets until the encoder has none left,
        // so it is ready to accept the next frame.
        if (avcodec_send_frame(codec_, frame) < 0) {
            return kErrVideoEncode;
        }
        for (;;) {
            const int received = avcodec_receive_packet(codec_, packet_);
            // EAGAIN means that the encoder wants another frame first, EOF that the flush is
            // finished; neither is a failure.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return kErrNone;
            }
            if (received < 0) {
                return kErrVideoEncode;
            }
            // The encoder keeps timestamps, not how long each frame shows.
            if (const auto found = durations_.find(packet_->pts); found != durations_.end()) {
                packet_->duration = found->second;
            }
            // Converts the duration along with the timestamps, so it has to be set before this. In
            // WebM, which counts milliseconds, 10 hundredths become 100.
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            const int written = av_interleaved_write_frame(format_, packet_);
            av_packet_unref(packet_);
            if (written < 0) {
                return io_->error < 0 ? kErrWrite : kErrVideoEncode;
            }
        }
    }

    GifDocument& doc_;
    VideoCoding coding_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVIOContext* io_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::vector<uint8_t> rgb_;
    std::map<int64_t, int64_t> durations_; // by timestamp, in hundredths
};

} // namespace

FileResult WriteVideo(const char* fileName, GifDocument& doc, VideoCoding coding) {
    if (Images(doc).empty()) {
        return FileResult::Failure(kErrNoFrames, fileName);
    }
    try {
        ReplacingFile output;
        if (const ErrorCode error = output.Open(fileName); error != kErrNone) {
            return FileResult::Failure(error, fileName);
        }
        {
            // The inner block destroys the writer, and with it the libav contexts that point at
            // the FILE, before Commit runs.
            VideoWrite write(doc, coding);
            if (const ErrorCode error = write.Run(output.file()); error != kErrNone) {
                return FileResult::Failure(error, fileName);
            }
        }
        if (const ErrorCode error = output.Commit(); error != kErrNone) {
            return FileResult::Failure(error, fileName);
        }
        return FileResult::Success(fileName);
    } catch (const std::bad_alloc&) {
        return FileResult::Failure(kErrMemory, fileName);
    }
}

} // namespace kv
