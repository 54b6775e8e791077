#pragma once
// Memory and file operations that either succeed or report their own failure
// (through ReportError, with the file name), so that callers only give up.

#include <QWidget>
#include <cstddef>
#include <cstdio>

namespace kv {

// Zero-filled memory of size bytes into *pointer (release with std::free);
// returns 0, or reports kErrMemory and returns 1 (*pointer is then nullptr).
int AllocOrReport(QWidget* owner, void** pointer, size_t size);
template <typename T> int AllocOrReport(QWidget* owner, T** pointer, size_t size) {
    void* memory = nullptr;
    const int failed = AllocOrReport(owner, &memory, size);
    *pointer = static_cast<T*>(memory);
    return failed;
}

// Binary streams; nullptr after reporting kErrOpen or kErrCreate.
std::FILE* OpenReadOrReport(QWidget* owner, const char* fileName);
std::FILE* OpenWriteOrReport(QWidget* owner, const char* fileName);

// count bytes; 0 when all were transferred, else kErrRead or kErrWrite is
// reported with the file name and 1 returned.
int ReadOrReport(QWidget* owner, void* buffer, size_t count, std::FILE* stream,
                 const char* fileName);
int WriteOrReport(QWidget* owner, const void* buffer, size_t count, std::FILE* stream,
                  const char* fileName);

} // namespace kv
