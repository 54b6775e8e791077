#pragma once
// The message catalogue file, as kaltos writes it and the editor reads it.
// All integers are little-endian:
//   u16 signature, u16 compiler version, software identifier bytes (no
//   terminator, no length), u16 software version, u16 message count,
//   language name + zero byte, u32 total text size (sum of length + 1),
//   then per message: u16 length, text bytes without terminator.
// Plain C++ so that both programs share this one definition.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// 'K' + 'A' + 'L' + 'T' + 'O' + 'S'
constexpr uint16_t kCatalogueSignature = 462;
constexpr uint16_t kCatalogueCompilerVersion = 1;

// Everything a catalogue file holds, in file order.
struct CatalogueContents {
    std::string software;           // identifier bytes, written without terminator
    uint16_t softwareVersion;       //
    std::string language;           // informational; written with one zero byte after it
    std::vector<std::string> texts; // message 1 first; each at most 65535 bytes
};

// The total text size field: the sum over all texts of (length + 1).
uint32_t CatalogueTotalTextSize(const std::vector<std::string>& texts);

// The whole file image. The message count field is texts.size() as 16 bits:
// callers keep it below 65536.
std::string EncodeCatalogue(const CatalogueContents& contents);

void AppendLittleEndian16(std::string& out, uint16_t value);
void AppendLittleEndian32(std::string& out, uint32_t value);
uint16_t LittleEndian16(const unsigned char* bytes);
uint32_t LittleEndian32(const unsigned char* bytes);

} // namespace kv
