/*
 * Codes the palette indexes of one rectangle as a single string of pixels that runs on across row
 * ends, in the order the rows have in the file. A code goes out whenever the growing string is not
 * yet in the table; the longer string is then stored and the last pixel starts a new one. Table,
 * slots and code width start over together at a clear code. A failed write leaves a partial image
 * in the file.
 */
#include "lzw_encoder.h"

#include "error_codes.h"
#include "frame_access.h"
#include "interlace.h"
#include "lzw_code_writer.h"

#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

constexpr uint32_t kHashSlots = 17777;
constexpr uint32_t kStringCodes = 4096;
// Stopping here keeps lastCode below the 12-bit limit of 4096, so the width never grows to 13.
constexpr uint32_t kLastCodeBeforeReset = 4094;

struct StringEntry {
    uint16_t prefix;
    uint8_t pixel;
};

// The string table and the open-addressing hash over it; a slot holds the
// code of its string, 0 when empty (no string ever gets a code that low).
struct EncodeTables {
    StringEntry strings[kStringCodes];
    uint16_t slots[kHashSlots];
};

} // namespace

ErrorCode EncodeImage(std::FILE* file, ImageBlock* image, const uint8_t* rectangle) {
    auto* tables = static_cast<EncodeTables*>(std::malloc(sizeof(EncodeTables)));
    if (tables == nullptr) {
        return kErrMemory;
    }
    struct TablesFree {
        EncodeTables* tables;
        ~TablesFree() { std::free(tables); }
    } release{tables};

    // With 1 colour bit this gives 2: clear is 4, end 5, the first string 6, and codes start three
    // bits wide. Pixels are emitted as their own codes, so each must be below clear.
    const uint32_t minimumSize = image->colourBits < 2 ? 2 : image->colourBits;
    if (std::fputc(int(minimumSize), file) == EOF) {
        return kErrWrite;
    }
    const uint32_t clear = 1u << minimumSize;
    const uint32_t end = clear + 1;
    const uint32_t initialWidth = minimumSize + 1;
    uint32_t lastCode = end;
    uint32_t limit = 1u << initialWidth;
    CodeWriter writer(file);
    writer.SetWidth(initialWidth);
    if (!writer.Emit(clear)) {
        return kErrWrite;
    }
    std::memset(tables->slots, 0, sizeof tables->slots);

    const uint32_t left = GetU16(image->descriptor + 1);
    const uint32_t top = GetU16(image->descriptor + 3);
    const uint32_t width = GetU16(image->descriptor + 5);
    const uint32_t height = GetU16(image->descriptor + 7);
    const bool interlaced = image->interlaced != 0;
    uint32_t pass = kFirstInterlacePass;
    uint32_t pending = 0;
    uint32_t length = 0;
    uint32_t hash = 0;

    // The image's own frame, held whole while it is coded from it.
    const FrameReader frame = rectangle == nullptr ? ReadFrame(*image) : FrameReader();
    for (uint32_t line = 0; width != 0 && line < height;
         line = interlaced ? NextInterlacedLine(line, height, pass) : line + 1) {
        const uint8_t* row =
            rectangle != nullptr
                ? rectangle + size_t(line) * width
                : frame.Pixels() +
                      size_t(image->bufferHeight - 1 - (top + line)) * image->bufferWidth + left;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            ++length;
            if (length == 1) {
                pending = pixel;
                hash = (pixel + 3) * 301;
                continue;
            }
            // Continues from the slot where the prefix was found. That slot is fixed until the
            // next clear, so equal strings start probing at the same place.
            hash = ((pixel + length + 4) * hash) % kHashSlots;
            uint32_t code;
            // Under a quarter of the slots ever fill, so the probe ends at the string or at an
            // empty slot.
            while ((code = tables->slots[hash]) != 0) {
                const StringEntry& entry = tables->strings[code];
                if (entry.prefix == pending && entry.pixel == pixel) {
                    break;
                }
                hash = hash + 1 == kHashSlots ? 0 : hash + 1;
            }
            if (code != 0) {
                pending = code;
                continue;
            }
            if (!writer.Emit(pending)) {
                return kErrWrite;
            }
            ++lastCode;
            tables->strings[lastCode] = StringEntry{uint16_t(pending), uint8_t(pixel)};
            tables->slots[hash] = uint16_t(lastCode);
            hash = (pixel + 3) * 301;
            pending = pixel;
            length = 1;
            // At three bits limit is 8: storing string 8 widens codes to four bits before code 8
            // can be emitted.
            if (lastCode >= limit) {
                writer.SetWidth(writer.width() + 1);
                limit <<= 1;
            } else if (lastCode >= kLastCodeBeforeReset) {
                // The pixel that began the new string goes out before the clear; length 0 then
                // makes the next pixel start afresh.
                if (!writer.Emit(pending) || !writer.Emit(clear)) {
                    return kErrWrite;
                }
                lastCode = end;
                writer.SetWidth(initialWidth);
                limit = 1u << initialWidth;
                length = 0;
                std::memset(tables->slots, 0, sizeof tables->slots);
            }
        }
    }

    // Nothing is pending for an empty rectangle or when the last pixel caused a reset.
    if (length > 0 && !writer.Emit(pending)) {
        return kErrWrite;
    }
    return writer.EmitEndAndFinish(end, lastCode, limit, length > 0) ? kErrNone : kErrWrite;
}

} // namespace kv
