/*
 * Reads a video through FFmpeg: Open finds the picture stream and sets up its codec, and each Next
 * decodes one frame, scales it to RGBA and works out its time. All of this shares one State, which
 * owns the FFmpeg objects. Open must have succeeded before the stream is asked about or read. It
 * sets the output size to the source's, so SetOutputSize has to come after it. The end of the
 * stream and an error are both final: Next then keeps returning false.
 */
#include "video_decoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace kv {

namespace {

// A probe at or below this score only guesses from the file's name, which
// is not given, or from a few bytes that happen to fit.
constexpr int kLowestTrustedScore = AVPROBE_SCORE_EXTENSION;

// A timestamp counts units of base: 180000 at 1/90000 is 2 seconds.
double Seconds(int64_t timestamp, AVRational base) {
    return double(timestamp) * av_q2d(base);
}

// True when the file's first bytes look like a video to FFmpeg's probe.
bool StartsLikeVideo(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<uint8_t> head(64 * 1024);
    // A file shorter than the buffer leaves only the bytes read, and an empty one is then turned
    // down by LooksLikeVideo.
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return LooksLikeVideo(head.data(), head.size());
}

} // namespace

bool LooksLikeVideo(const uint8_t* bytes, size_t size) {
    if (size == 0) {
        return false;
    }
    // FFmpeg's probe may read past the end of the data and requires zeroed padding there.
    std::vector<uint8_t> padded(size + AVPROBE_PADDING_SIZE, 0);
    std::memcpy(padded.data(), bytes, size);
    AVProbeData probe{};
    probe.filename = "";
    probe.buf = padded.data();
    // The probe takes its size as an int, so the size is capped before it is narrowed.
    probe.buf_size = int(std::min<size_t>(size, 1 << 30));
    int score = 0;
    // The 1 says the input is already open, which leaves out formats that need no file.
    const AVInputFormat* format = av_probe_input_format3(&probe, 1, &score);
    return format != nullptr && score > kLowestTrustedScore;
}

struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    // The scaler's output: its SIMD code writes whole blocks past the end of
    // a line, so lines are aligned and padded here and copied out tight.
    uint8_t* scaled = nullptr;
    int scaledStride = 0;
    uint32_t scaledHeight = 0;
    int stream = -1;
    // The size frames come out at, which need not be the size they are coded at.
    uint32_t width = 0;
    uint32_t height = 0;
    // Set once the input is used up and the codec has been told to hand out the frames it still
    // holds.
    bool draining = false;
    bool ended = false;
    ErrorCode error = kErrNone;

    // The pointers start as null and FFmpeg's free functions accept null, so this also cleans up
    // after an Open that failed halfway.
    ~State() {
        sws_freeContext(scaler);
        av_free(scaled);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVStream* Stream() const { return format->streams[stream]; }

    // The next decoded frame into frame; false at the end or on an error.
    bool Decode() {
        // The codec is asked for a frame first and fed only when it wants more, since one packet
        // may yield no frame or several.
        for (;;) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                return true;
            }
            if (received == AVERROR_EOF) {
                return false;
            }
            if (received != AVERROR(EAGAIN)) {
                error = kErrVideoDamaged;
                return false;
            }
            // A codec that still asks for input after the last packet would keep this loop going
            // for ever, so the stream ends here without an error.
            if (draining) {
                return false;
            }
            const int read = av_read_frame(format, packet);
            if (read == AVERROR(ENOMEM)) {
                error = kErrMemory;
                return false;
            }
            if (read < 0) {
                // The end of the file, or a file cut short: what was read
                // is decoded to its end either way.
                draining = true;
                // A null packet starts the drain: the codec gives up frames it held back for
                // reordering, then reports the end.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            // Packets of other streams, such as sound, are dropped unread.
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec, packet);
                if (sent == AVERROR(ENOMEM)) {
                    av_packet_unref(packet);
                    error = kErrMemory;
                    return false;
                }
                // A damaged packet is skipped, as players do.
            }
            // Each read gives the packet a new reference, so the old one is released first,
            // whether it was used or not.
            av_packet_unref(packet);
        }
    }

    bool Convert(DecodedFrame* out) {
        const auto source = AVPixelFormat(frame->format);
        // The cached scaler is reused while size and format stay the same. A stream that changes
        // either midway gets a new one, and the output size holds.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, source, int(width),
                                      int(height), AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr,
                                      nullptr);
        if (scaler == nullptr) {
            error = kErrVideoCodec;
            return false;
        }
        // The colours as the stream says they were coded: BT.601 unless it
        // names another matrix, limited range unless full.
        const int matrix =
            frame->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(frame->colorspace);
        const int* coefficients = sws_getCoefficients(matrix);
        int* inTable = nullptr;
        int* outTable = nullptr;
        int inFull = 0, outFull = 0, brightness = 0, contrast = 0, saturation = 0;
        if (sws_getColorspaceDetails(scaler, &inTable, &inFull, &outTable, &outFull, &brightness,
                                     &contrast, &saturation) >= 0) {
            // Only the source's matrix and range and the full-range output are set here; the other
            // values go back as they were read.
            sws_setColorspaceDetails(scaler, coefficients,
                                     frame->color_range == AVCOL_RANGE_JPEG ? 1 : inFull, outTable,
                                     1, brightness, contrast, saturation);
        }
        const size_t line = size_t(width) * 4;
        constexpr size_t kAlign = 64;
        // Rounds up to a multiple of 64 and leaves at least 64 spare bytes: a line of 400 bytes
        // gets 512, one of 384 gets 448.
        const int stride = int((line + 2 * kAlign - 1) / kAlign * kAlign);
        if (scaled == nullptr || stride != scaledStride || height != scaledHeight) {
            av_free(scaled);
            scaledStride = stride;
            scaledHeight = height;
            // The one line more than height takes what the scaler writes past the last line.
            scaled = static_cast<uint8_t*>(av_malloc(size_t(scaledStride) * (height + 1)));
            if (scaled == nullptr) {
                error = kErrMemory;
                return false;
            }
        }
        uint8_t* planes[4] = {scaled, nullptr, nullptr, nullptr};
        int strides[4] = {scaledStride, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        out->rgba.resize(line * height);
        for (uint32_t y = 0; y < height; ++y) {
            std::memcpy(out->rgba.data() + y * line, scaled + size_t(y) * scaledStride, line);
        }

        const AVStream* s = Stream();
        int64_t timestamp = frame->best_effort_timestamp;
        if (timestamp == AV_NOPTS_VALUE) {
            timestamp = frame->pts;
        }
        // Times count from the stream's own start: with a start of 9000 at 1/90000, timestamp
        // 18000 is 0.1 seconds. An unknown time becomes -1, and a timestamp before the start is
        // negative too, so callers must expect both.
        const int64_t origin = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        out->time = timestamp == AV_NOPTS_VALUE ? -1 : Seconds(timestamp - origin, s->time_base);
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
        const int64_t duration = frame->duration;
#else
        const int64_t duration = frame->pkt_duration;
#endif
        out->duration = duration > 0 ? Seconds(duration, s->time_base) : 0;
        return true;
    }
};

VideoDecoder::VideoDecoder() : state_(std::make_unique<State>()) {}

VideoDecoder::~VideoDecoder() = default;

ErrorCode VideoDecoder::Open(const char* fileName) {
    State& s = *state_;
    // This level holds for the whole process, not just for this decoder.
    av_log_set_level(AV_LOG_QUIET);
    const int opened = avformat_open_input(&s.format, fileName, nullptr, nullptr);
    if (opened == AVERROR(ENOENT) || opened == AVERROR(EACCES)) {
        return kErrOpen;
    }
    if (opened == AVERROR(ENOMEM)) {
        return kErrMemory;
    }
    if (opened == AVERROR_INVALIDDATA) {
        // A known container whose headers are cut off or broken is damaged.
        return StartsLikeVideo(fileName) ? kErrVideoDamaged : kErrNotVideo;
    }
    if (opened < 0) {
        return kErrVideoDamaged;
    }
    // Some containers do not give the picture size or rate in their headers; this reads ahead into
    // the packets to find them.
    if (avformat_find_stream_info(s.format, nullptr) < 0) {
        return kErrVideoDamaged;
    }
    const AVCodec* decoder = nullptr;
    // Given somewhere to put a decoder, FFmpeg passes over streams it has none for, so a file with
    // pictures but no decoder fails differently from one without pictures.
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream == AVERROR_STREAM_NOT_FOUND) {
        return kErrNoPictureStream;
    }
    if (s.stream < 0 || decoder == nullptr) {
        return kErrVideoCodec;
    }
    const AVCodecParameters* parameters = s.Stream()->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0) {
        return kErrVideoDamaged;
    }
    s.codec = avcodec_alloc_context3(decoder);
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (s.codec == nullptr || s.packet == nullptr || s.frame == nullptr) {
        return kErrMemory;
    }
    if (avcodec_parameters_to_context(s.codec, parameters) < 0) {
        return kErrVideoCodec;
    }
    // Tells the decoder what unit the packets' timestamps are in.
    s.codec->pkt_timebase = s.Stream()->time_base;
    s.codec->thread_count = 0; // as many as the machine has
    if (avcodec_open2(s.codec, decoder, nullptr) < 0) {
        return kErrVideoCodec;
    }
    s.width = uint32_t(parameters->width);
    s.height = uint32_t(parameters->height);
    return kErrNone;
}

uint32_t VideoDecoder::SourceWidth() const {
    return uint32_t(state_->Stream()->codecpar->width);
}

uint32_t VideoDecoder::SourceHeight() const {
    return uint32_t(state_->Stream()->codecpar->height);
}

double VideoDecoder::Duration() const {
    const AVStream* stream = state_->Stream();
    // The stream's own length comes first. The container's is counted in AV_TIME_BASE units, so
    // 2500000 is 2.5 seconds.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        return Seconds(stream->duration, stream->time_base);
    }
    const AVFormatContext* format = state_->format;
    return format->duration > 0 ? double(format->duration) / AV_TIME_BASE : 0;
}

double VideoDecoder::FrameRate() const {
    const AVStream* stream = state_->Stream();
    // The average rate is preferred, and a rate such as 30000/1001 gives about 29.97.
    const AVRational rate =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
}

void VideoDecoder::SetOutputSize(uint32_t width, uint32_t height) {
    state_->width = width;
    state_->height = height;
}

bool VideoDecoder::Next(DecodedFrame* frame) {
    State& s = *state_;
    if (s.ended || s.error != kErrNone) {
        return false;
    }
    if (!s.Decode()) {
        s.ended = true;
        return false;
    }
    const bool converted = s.Convert(frame);
    // Convert has copied the pixels out, so the codec's buffers can go back at once. A failed
    // Convert has set error, which stops later calls.
    av_frame_unref(s.frame);
    return converted;
}

ErrorCode VideoDecoder::Error() const {
    return state_->error;
}

} // namespace kv
