/*
 * Shortens a path to its last characters by walking back from its end over UTF-8 bytes.
 */
#include "recent_file_label.h"

#include <cstring>

namespace kv {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string RecentFileLabel(const char* path) {
    const char* start = path + std::strlen(path);
    int characters = 0;
    while (start > path && characters < kRecentFileLabelLength) {
        --start;
        // Steps back to the lead byte, so a two-byte "é" counts once.
        while (start > path && IsContinuationByte(*start)) {
            --start;
        }
        ++characters;
    }
    return std::string(start);
}

} // namespace kv
