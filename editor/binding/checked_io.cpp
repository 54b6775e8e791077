/*
 * Wraps allocation and stdio calls so that a failure shows its warning box before the caller hears
 * of it. The int functions return 0, or the 1 that ReportError gives back; the open functions
 * return the stream or nullptr.
 */
#include "checked_io.h"

#include "error_report.h"

#include <cstdlib>

namespace kv {

namespace {

int Fail(QWidget* owner, ErrorCode code, const char* fileName) {
    // A null name is replaced by an empty one before it goes into the result.
    return ReportError(owner, FileResult::Failure(code, fileName != nullptr ? fileName : ""));
}

} // namespace

int AllocOrReport(QWidget* owner, void** pointer, size_t size) {
    // calloc of 0 bytes may give nullptr; one byte keeps "success" honest.
    *pointer = std::calloc(size == 0 ? 1 : size, 1);
    if (*pointer != nullptr) {
        return 0;
    }
    return ReportError(owner, kErrMemory);
}

std::FILE* OpenReadOrReport(QWidget* owner, const char* fileName) {
    // A null name takes the same path as a failed open and never reaches fopen.
    std::FILE* stream = fileName != nullptr ? std::fopen(fileName, "rb") : nullptr;
    if (stream == nullptr) {
        Fail(owner, kErrOpen, fileName);
    }
    return stream;
}

std::FILE* OpenWriteOrReport(QWidget* owner, const char* fileName) {
    std::FILE* stream = fileName != nullptr ? std::fopen(fileName, "wb") : nullptr;
    if (stream == nullptr) {
        Fail(owner, kErrCreate, fileName);
    }
    return stream;
}

int ReadOrReport(QWidget* owner, void* buffer, size_t count, std::FILE* stream,
                 const char* fileName) {
    // Zero bytes succeed before the stream is looked at, so even a null stream passes here.
    if (count == 0) {
        return 0;
    }
    // A short read is a failure too, though the buffer may already hold part of the data.
    if (stream == nullptr || std::fread(buffer, 1, count, stream) != count) {
        return Fail(owner, kErrRead, fileName);
    }
    return 0;
}

int WriteOrReport(QWidget* owner, const void* buffer, size_t count, std::FILE* stream,
                  const char* fileName) {
    if (count == 0) {
        return 0;
    }
    // Flushed here so that a full disk is reported now, not lost at fclose.
    if (stream == nullptr || std::fwrite(buffer, 1, count, stream) != count ||
        std::fflush(stream) != 0) {
        return Fail(owner, kErrWrite, fileName);
    }
    return 0;
}

} // namespace kv
