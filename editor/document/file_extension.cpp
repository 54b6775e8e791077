#include "file_extension.h"

namespace kv {

const char* FileExtension(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    const char* lastDot = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '.') {
            lastDot = p;
        } else if (*p == '/' || *p == '\\') {
            lastDot = nullptr; // a dot in a directory name is no extension
        }
    }
    return lastDot == nullptr ? nullptr : lastDot + 1;
}

} // namespace kv
