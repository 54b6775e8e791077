/*
 * Moves whole files between disk and memory through C stdio, reading in blocks of 64 KiB until
 * nothing more comes and writing through a ReplacingFile that is committed last.
 */
#include "file_contents.h"

#include "replacing_file.h"

#include <cstdio>
#include <memory>
#include <new>

namespace kv {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

ErrorCode ReadFileContents(const char* fileName, std::vector<uint8_t>* bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName, "rb"));
    if (file == nullptr) {
        return kErrOpen;
    }
    try {
        bytes->clear();
        uint8_t block[1 << 16];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
            bytes->insert(bytes->end(), block, block + got);
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    // fread gives 0 at the end of the file and on an error alike, so ferror tells them apart.
    // After kErrRead, bytes still holds what was read before the error.
    return std::ferror(file.get()) != 0 ? kErrRead : kErrNone;
}

ErrorCode WriteFileContents(const char* fileName, const uint8_t* bytes, size_t size) {
    ReplacingFile file;
    if (ErrorCode error = file.Open(fileName); error != kErrNone) {
        return error;
    }
    if (size != 0 && std::fwrite(bytes, 1, size, file.file()) != size) {
        return kErrWrite;
    }
    return file.Commit();
}

} // namespace kv
