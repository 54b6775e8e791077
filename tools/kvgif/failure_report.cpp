#include "failure_report.h"

#include "frame_budget.h"

#include <cstdio>

namespace kv::kvgif {

const char* DescribeError(int32_t code) {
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
    default:
        return "unknown error";
    }
}

int ReportFailure(const char* fileName, ErrorCode code) {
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
    std::fprintf(stderr, "kvgif: %s\n", message);
    return 1;
}

} // namespace kv::kvgif
