/*
 * Packs and unpacks frame pixels as single LZ4 blocks in malloc'd memory. The unpacked size is not
 * stored, so the caller must keep it for UnpackFrame, and must release each packed frame once.
 */
#include "packed_frame.h"

#include <cstdlib>
#include <lz4.h>

namespace kv {

PackedFrame PackFrame(const uint8_t* pixels, size_t size) {
    if (size == 0 || size > size_t(LZ4_MAX_INPUT_SIZE)) {
        return {};
    }
    // The worst-case bound leaves room even for pixels that do not shrink.
    const int bound = LZ4_compressBound(int(size));
    auto* bytes = static_cast<uint8_t*>(std::malloc(size_t(bound)));
    if (bytes == nullptr) {
        return {};
    }
    const int packed = LZ4_compress_default(reinterpret_cast<const char*>(pixels),
                                            reinterpret_cast<char*>(bytes), int(size), bound);
    if (packed <= 0) {
        std::free(bytes);
        return {};
    }
    // Shrinking in place keeps the allocation where it is.
    if (auto* fitted = static_cast<uint8_t*>(std::realloc(bytes, size_t(packed)))) {
        bytes = fitted;
    }
    return {bytes, size_t(packed)};
}

bool UnpackFrame(const PackedFrame& packed, uint8_t* pixels, size_t size) {
    if (packed.bytes == nullptr || size > size_t(LZ4_MAX_INPUT_SIZE)) {
        return false;
    }
    const int unpacked =
        LZ4_decompress_safe(reinterpret_cast<const char*>(packed.bytes),
                            reinterpret_cast<char*>(pixels), int(packed.size), int(size));
    // Damaged data gives a negative count and short data a smaller one; pixels may be partly
    // overwritten by then.
    return unpacked == int(size);
}

void ReleasePackedFrame(PackedFrame& packed) {
    std::free(packed.bytes);
    // Emptying the record makes a second release of it harmless.
    packed = {};
}

} // namespace kv
