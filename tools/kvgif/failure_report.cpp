/*
 * Turns a failure into one line on stderr and the exit status 1, so that a command can end by
 * returning the call itself. A failed file result is unpacked into name and code and goes through
 * the same printing as a failure reported by name, with the wording taken from the switch over the
 * error codes. Usage messages have no code and are printed as given.
 */
#include "failure_report.h"

#include "frame_budget.h"

#include <cstdio>

namespace kv::kvgif {

// Returns string literals, so the caller frees nothing, and the result is never null, even for an
// unlisted code.
const char* DescribeError(int32_t code) {
    // The code arrives as a plain integer, so the compiler cannot point out an enumerator without
    // a case: a new error code reads "unknown error" until it gets one here.
    switch (code) {
    case kErrMemory:
        return "not enough memory";
    case kErrRead:
        return "read error or unexpected end of file";
    case kErrWrite:
        return "write error";
    case kErrCreate:
        return "file cannot be created";
    case kErrOpen:
        return "file cannot be opened";
    case kErrLzwCodeSize:
        return "invalid LZW code size in image data";
    case kErrLzwData:
        return "corrupt LZW image data";
    case kErrNotGif:
        return "not a GIF file";
    case kErrBitmapFormat:
        return "unsupported or corrupt bitmap";
    case kErrFrameBudget:
        return "the frames do not fit the frame memory budget even compressed";
    case kErrNoFrames:
        return "the animation would have no frame left";
    case kErrFrameChoice:
        return "no such frame";
    case kErrSpeedFactor:
        return "the factor must be above 0";
    case kErrAnimationSize:
        return "width and height go from 1 to 65535";
    case kErrCropBox:
        return "the box is not inside the screen";
    case kErrRotation:
        return "the angle is 90, 180 or 270";
    case kErrTolerance:
        return "the tolerance is out of range";
    case kErrSizeTarget:
        // Adjacent literals join into one, so the space before the closing quote keeps "35" and
        // "bytes" apart.
        return "the size target must be a byte count (K and M suffixes allowed) of at least 35 "
               "bytes";
    case kErrSizeUnreachable:
        return "the size target cannot be reached with the steps allowed; nothing written";
    case kErrLossyLevel:
        return "the lossy level is a whole number from 0 to 200";
    case kErrColourCount:
        return "the colour count goes from 2 to 256";
    case kErrDithering:
        return "the dithering is none, ordered or diffusion, with a strength from 0 to 100";
    case kErrNotPng:
        return "not a PNG file";
    case kErrNotWebp:
        return "not a WebP file";
    case kErrPngChunk:
        return "damaged PNG file: a chunk cut short, out of place or failing its CRC";
    case kErrWebpData:
        return "damaged WebP file";
    case kErrSequenceSize:
        return "not the size of the first picture of the sequence";
    case kErrSequencePicture:
        return "not a PNG, JPEG or BMP picture, or damaged";
    case kErrEmptySequence:
        return "no PNG, JPEG or BMP picture to make an animation of";
    case kErrWebpSize:
        return "WebP pictures are at most 16383 pixels wide and high";
    case kErrWebpQuality:
        return "the WebP quality is a whole number from 0 to 100";
    case kErrNotVideo:
        return "not a picture or a video that can be read";
    case kErrVideoDamaged:
        return "damaged or truncated video";
    case kErrNoPictureStream:
        return "the video has no picture stream";
    case kErrVideoCodec:
        return "the video's picture coding cannot be decoded";
    case kErrVideoRange:
        return "no frame of the video between the start and end times";
    case kErrVideoSettings:
        return "the start and end are 0 or more with the end after the start, the frame rate "
               "goes from 0 to 100";
    case kErrVideoEncode:
        return "the video encoder is missing or failed";
    default:
        return "unknown error";
    }
}

// The number is printed beside the text, so codes that share the default wording can still be told
// apart.
int ReportFailure(const char* fileName, ErrorCode code) {
    // This failure depends on a setting, so its line also gives the budget in force and the
    // variable that raises it.
    if (code == kErrFrameBudget) {
        std::fprintf(stderr, "kvgif: %s: %s (error %d); budget %s, raise it with KV_FRAME_BUDGET\n",
                     fileName, DescribeError(code), int(code),
                     FormatByteCount(FrameBudget()).c_str());
        return 1;
    }
    std::fprintf(stderr, "kvgif: %s: %s (error %d)\n", fileName, DescribeError(code), int(code));
    return 1;
}

int ReportFailure(const FileResult& failure) {
    return ReportFailure(failure.fileName.c_str(), failure.code);
}

int ReportUsage(const char* message) {
    // The message is an argument and not the format, so a percent sign in it prints as it stands.
    std::fprintf(stderr, "kvgif: %s\n", message);
    return 1;
}

} // namespace kv::kvgif
