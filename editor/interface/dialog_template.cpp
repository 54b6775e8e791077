/*
 * Decodes the little-endian control data of frames and value sets, giving zeros when it is too
 * short.
 */
#include "dialog_template.h"

namespace kv {

namespace {

uint32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

} // namespace

uint32_t DialogTemplate::frameFlags() const {
    const DialogItem& item = frame();
    return item.controlData.size() >= 4 ? ReadLittleEndian(item.controlData, 0, 4) : 0;
}

ValueSetShape ValueSetShapeOf(const DialogItem& item) {
    if (item.controlData.size() < 8) {
        return {};
    }
    // Bytes 0 to 3 hold the size. For 08 00 00 00 03 00 04 00 the result is 3 rows and 4 columns.
    return {static_cast<uint16_t>(ReadLittleEndian(item.controlData, 4, 2)),
            static_cast<uint16_t>(ReadLittleEndian(item.controlData, 6, 2))};
}

} // namespace kv
