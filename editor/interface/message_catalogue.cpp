/*
 * Loads numbered texts from a little-endian binary file into one heap block and hands them out by
 * number. A reader checks the header fields in file order, allocates the pointer table and the
 * text area together, then fills both in a single pass. The block is given to the caller as soon
 * as it exists, so the loader that opened the file frees it after a later failure. The loaders do
 * not set the global pointer that lookups read; their caller has to store the result there.
 */
#include "message_catalogue.h"

#include "catalogue_layout.h"
#include "program_directory.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kv {

MessageCatalogue* Catalogue = nullptr;

namespace {

// No text is longer than 65535 bytes, so a catalogue never needs more text
// room than this; a larger total text size field only adds unused spare bytes.
constexpr uint64_t kLargestUsefulTextSize = uint64_t{kCatalogueMessageCount} * (0xFFFF + 1);

char kEmptyText[] = "";

// Reads one catalogue file step by step, stopping at the first fault.
class CatalogueReader {
  public:
    // The file is borrowed: the caller opens it in binary mode, positioned at the start, and
    // closes it afterwards.
    explicit CatalogueReader(std::FILE* file) : file_(file) {}

    bool Read16(uint16_t& value) {
        unsigned char bytes[2];
        if (std::fread(bytes, 1, 2, file_) != 2) {
            return false;
        }
        value = LittleEndian16(bytes);
        return true;
    }

    bool Read32(uint32_t& value) {
        unsigned char bytes[4];
        if (std::fread(bytes, 1, 4, file_) != 4) {
            return false;
        }
        value = LittleEndian32(bytes);
        return true;
    }

    bool ReadByte(char& byte) { return std::fread(&byte, 1, 1, file_) == 1; }

    bool ReadBytes(char* to, uint16_t count) { return std::fread(to, 1, count, file_) == count; }

    int ReadInto(MessageCatalogue** out) {
        uint16_t value = 0;
        if (!Read16(value)) {
            return kCatalogueNotReadable;
        }
        if (value != kCatalogueSignature) {
            return kCatalogueBadSignature;
        }
        if (!Read16(value)) {
            return kCatalogueNotReadable;
        }
        if (value != kCatalogueCompilerVersion) {
            return kCatalogueBadCompilerVersion;
        }
        // Compared without its terminator, so the name takes exactly six bytes of the file and the
        // version field follows at once.
        for (const char* expected = kCatalogueSoftware; *expected != '\0'; ++expected) {
            char byte = 0;
            if (!ReadByte(byte)) {
                return kCatalogueNotReadable;
            }
            if (byte != *expected) {
                return kCatalogueBadSoftware;
            }
        }
        if (!Read16(value)) {
            return kCatalogueNotReadable;
        }
        if (value != kCatalogueSoftwareVersion) {
            return kCatalogueBadSoftwareVersion;
        }
        if (!Read16(value)) {
            return kCatalogueNotReadable;
        }
        if (value != kCatalogueMessageCount) {
            return kCatalogueBadMessageCount;
        }
        // The language name is for people only.
        for (char byte = 1; byte != '\0';) {
            if (!ReadByte(byte)) {
                return kCatalogueNotReadable;
            }
        }
        uint32_t totalTextSize = 0;
        if (!Read32(totalTextSize)) {
            return kCatalogueNotReadable;
        }
        const uint64_t textRoom =
            totalTextSize < kLargestUsefulTextSize ? totalTextSize : kLargestUsefulTextSize;
        // The one extra byte holds the terminator of message 0, which the size field of the file
        // does not count.
        void* block = std::calloc(1, sizeof(MessageCatalogue) + 1 + textRoom);
        if (block == nullptr) {
            return kCatalogueNoMemory;
        }
        // From here the block belongs to the caller through *out, which is why the failure returns
        // below do not free it.
        auto* catalogue = static_cast<MessageCatalogue*>(block);
        *out = catalogue;

        char* cursor = reinterpret_cast<char*>(catalogue + 1);
        *cursor = '\0';
        catalogue->texts[0] = cursor++;
        // Room left for texts and their terminators.
        uint64_t room = textRoom;
        // Each text is stored as a 16-bit length and its bytes, without a terminator, but the
        // terminator counts against the room. With a room of 6, a text of 4 bytes takes 5 and
        // leaves 1, which is just enough for one empty text.
        for (int number = 1; number <= kCatalogueMessageCount; ++number) {
            catalogue->texts[number] = cursor;
            uint16_t length = 0;
            if (!Read16(length)) {
                return kCatalogueNotReadable;
            }
            if (uint64_t{length} + 1 > room) {
                return kCatalogueTextOverflow;
            }
            if (length > 0 && !ReadBytes(cursor, length)) {
                return kCatalogueNotReadable;
            }
            cursor[length] = '\0';
            cursor += length + 1;
            room -= uint64_t{length} + 1;
        }
        return kCatalogueLoaded;
    }

  private:
    std::FILE* file_;
};

} // namespace

// The program directory must be set before this call; with an empty directory the path becomes
// "/TIVALA.MSG".
int LoadMessageCatalogue(MessageCatalogue** out) {
    return LoadMessageCatalogueFrom(ProgramFilePath(kCatalogueFileName).c_str(), out);
}

int LoadMessageCatalogueFrom(const char* path, MessageCatalogue** out) {
    *out = nullptr;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return kCatalogueNotReadable;
    }
    const int result = CatalogueReader(file).ReadInto(out);
    std::fclose(file);
    if (result != kCatalogueLoaded) {
        // After a failure before the allocation *out is still null, and freeing null does nothing.
        FreeMessageCatalogue(*out);
        *out = nullptr;
    }
    return result;
}

// One call releases table and texts together, so pointers obtained from MessageText end with the
// block.
void FreeMessageCatalogue(MessageCatalogue* catalogue) {
    std::free(catalogue);
}

const char* MessageText(int number) {
    if (Catalogue == nullptr || number < 0 || number > kCatalogueMessageCount) {
        return kEmptyText;
    }
    return Catalogue->texts[number];
}

// Expects a failure code: the default branch covers the header mismatches and the text overflow,
// but would also answer for kCatalogueLoaded.
const char* CatalogueFailureText(int result) {
    switch (result) {
    case kCatalogueNoMemory:
        return "out of memory";
    case kCatalogueNotReadable:
        return "TIVALA.MSG not open";
    default:
        return "Bad TIVALA.MSG";
    }
}

} // namespace kv
