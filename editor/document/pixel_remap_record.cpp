/*
 * Builds and checks the 256-entry tables through which a remap is redone and undone.
 */
#include "pixel_remap_record.h"

#include <new>

namespace kv {

std::unique_ptr<PixelRemapRecord> PixelRemapRecord::FromPermutation(const uint32_t* table) {
    std::unique_ptr<PixelRemapRecord> record(new (std::nothrow) PixelRemapRecord());
    if (record == nullptr) {
        return nullptr;
    }
    bool seen[256] = {};
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t to = uint8_t(table[i]);
        // 256 entries without a repeat use up all 256 byte values, so a table that passes this
        // test also fills every slot of inverse_.
        if (seen[to]) {
            return nullptr;
        }
        seen[to] = true;
        record->forward_[i] = to;
        record->inverse_[to] = i;
    }
    return record;
}

bool PixelRemapRecord::IsIdentity(const uint32_t* table) {
    for (uint32_t i = 0; i < 256; ++i) {
        if (uint8_t(table[i]) != i) {
            return false;
        }
    }
    return true;
}

} // namespace kv
