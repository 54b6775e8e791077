/*
 * Encodes a catalogue into a byte string by appending its fields in file order. Integers are taken
 * apart and put together with shifts, so the bytes don't depend on the machine's own byte order.
 */
#include "catalogue_layout.h"

namespace kv {

// The extra 1 is room for the zero a loader puts after each text; the file doesn't store it. For
// "ab" and an empty text the total is 3 + 1 = 4.
uint32_t CatalogueTotalTextSize(const std::vector<std::string>& texts) {
    uint32_t total = 0;
    for (const std::string& text : texts) {
        total += static_cast<uint32_t>(text.size()) + 1;
    }
    return total;
}

std::string EncodeCatalogue(const CatalogueContents& contents) {
    std::string out;
    AppendLittleEndian16(out, kCatalogueSignature);
    AppendLittleEndian16(out, kCatalogueCompilerVersion);
    out += contents.software;
    AppendLittleEndian16(out, contents.softwareVersion);
    AppendLittleEndian16(out, static_cast<uint16_t>(contents.texts.size()));
    out += contents.language;
    out += '\0';
    AppendLittleEndian32(out, CatalogueTotalTextSize(contents.texts));
    for (const std::string& text : contents.texts) {
        AppendLittleEndian16(out, static_cast<uint16_t>(text.size()));
        out += text;
    }
    return out;
}

// Low byte first: 462, which is 0x01CE, becomes CE 01.
void AppendLittleEndian16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void AppendLittleEndian32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

uint16_t LittleEndian16(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Widened before shifting, since a top byte of 0x80 or more would not fit a signed int once moved
// up 24 bits.
uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

} // namespace kv
