/*
 * Hands in-memory fuzz input to code that reads by path. One path per process, held in a
 * function-local static, is chosen on the first call and overwritten on later ones, so the
 * returned pointer keeps naming the newest input.
 */
#include "fuzz_input_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kv {

namespace {

std::string& InputPath() {
    static std::string path;
    return path;
}

void RemoveInputFile() {
    std::remove(InputPath().c_str());
}

std::string MakeInputPath(const char* tag) {
    // /dev/shm keeps the many small writes off the disk; /tmp serves elsewhere.
    const char* directory = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(directory) + "/kv-fuzz-" + tag + "-" + std::to_string(getpid());
}

} // namespace

const char* WriteFuzzInputFile(const char* tag, const uint8_t* data, size_t size) {
    std::string& path = InputPath();
    if (path.empty()) {
        path = MakeInputPath(tag);
        std::atexit(RemoveInputFile);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    // fwrite may leave bytes in the stdio buffer, so a full disk can first show when fclose
    // flushes them.
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        std::perror(path.c_str());
        std::abort();
    }
    return path.c_str();
}

} // namespace kv
