/*
 * Splits integers into bytes by shifting, so the byte order in the file does not depend on the
 * machine, and sends them through WriteBytes, the one place that calls fwrite.
 */
#include "binary_output.h"

#include "error_codes.h"

namespace kv {

ErrorCode WriteBytes(std::FILE* file, const void* data, size_t count) {
    // A count of zero succeeds without touching file or data.
    if (count != 0 && std::fwrite(data, 1, count, file) != count) {
        return kErrWrite;
    }
    return kErrNone;
}

ErrorCode WriteByte(std::FILE* file, uint8_t value) {
    return WriteBytes(file, &value, 1);
}

ErrorCode WriteU16(std::FILE* file, uint16_t value) {
    // 0x1234 goes out as 0x34, 0x12.
    const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    return WriteBytes(file, bytes, sizeof bytes);
}

ErrorCode WriteU32(std::FILE* file, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    return WriteBytes(file, bytes, sizeof bytes);
}

} // namespace kv
