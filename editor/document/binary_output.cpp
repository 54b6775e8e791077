#include "binary_output.h"

#include "last_error.h"

namespace kv {

int WriteBytes(std::FILE* file, const void* data, size_t count) {
    if (count != 0 && std::fwrite(data, 1, count, file) != count) {
        LastError = kErrWrite;
        return kErrWrite;
    }
    return 0;
}

int WriteByte(std::FILE* file, uint8_t value) {
    return WriteBytes(file, &value, 1);
}

int WriteU16(std::FILE* file, uint16_t value) {
    const uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    return WriteBytes(file, bytes, sizeof bytes);
}

int WriteU32(std::FILE* file, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    return WriteBytes(file, bytes, sizeof bytes);
}

} // namespace kv
