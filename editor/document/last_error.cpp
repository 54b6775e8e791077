/*
 * Holds each thread's error code and a bounded copy of a file name.
 */
#include "last_error.h"

#include <cstring>

namespace kv {

constinit thread_local int32_t LastError = 0;
constinit thread_local char LastFileName[kLastFileNameMax + 1] = {};

void SetLastFileName(const char* name) {
    if (name == nullptr) {
        LastFileName[0] = '\0';
        return;
    }
    std::strncpy(LastFileName, name, kLastFileNameMax);
    // strncpy leaves no terminator when name has 256 or more characters.
    LastFileName[kLastFileNameMax] = '\0';
}

} // namespace kv
