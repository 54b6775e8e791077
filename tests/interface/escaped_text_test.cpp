#include "escaped_text.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Escaped(const std::vector<uint8_t>& bytes) {
    return EscapeBytes(bytes.data(), bytes.size());
}

TEST(EscapedText, EveryByteValueComesBackFromItsShownForm) {
    std::vector<uint8_t> all;
    for (int value = 0; value < 256; ++value) {
        all.push_back(uint8_t(value));
    }
    const std::string shown = Escaped(all);
    for (const char c : shown) {
        const auto byte = uint8_t(c);
        EXPECT_TRUE((byte >= 0x20 && byte <= 0x7F) || byte == '\t' || byte == '\n') << int(byte);
    }
    EXPECT_EQ(UnescapeText(shown), all);
    // Each byte alone, and next to digits that could be taken for its own.
    for (int value = 0; value < 256; ++value) {
        const std::vector<uint8_t> bytes = {uint8_t(value), '4', '1', uint8_t(value)};
        EXPECT_EQ(UnescapeText(Escaped(bytes)), bytes) << value;
    }
}

TEST(EscapedText, ShowsPrintableTextAsItselfAndTheRestAsHexadecimal) {
    const struct {
        std::vector<uint8_t> bytes;
        std::string shown;
    } cases[] = {
        {{0x61, 0x01, 0x5C}, "a\\01\\\\"},
        {Bytes("tab\there\r\nnext"), "tab\there\\0D\nnext"}, // a lone CR would not stay
        {{0x00, 0x08, 0x0B, 0x0C, 0x0E, 0x1F}, "\\00\\08\\0B\\0C\\0E\\1F"},
        {{0x20, 0x7E, 0x7F}, " ~\x7F"},
        {{0x80, 0xAB, 0xFF}, "\\80\\AB\\FF"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Escaped(c.bytes), c.shown);
    }
}

TEST(EscapedText, ReadsEditedTextByTheEscapeRules) {
    const struct {
        std::string typed;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"\\41", Bytes("A")},
        {"\\4a\\4A", Bytes("JJ")},             // either case
        {"\\7", {0x07}},                       // one digit at the end
        {"\\7g", {0x07, 'g'}},                 // one digit before another letter
        {"\\4142", {0x41, '4', '2'}},          // two digits at most
        {"\\\\41", Bytes("\\41")},             // a doubled backslash is a backslash
        {"comment\\qrest", Bytes("comment")},  // anything else ends the text
        {"end\\", Bytes("end")},               // so does a backslash at the end
        {"a\\ b", Bytes("a")},                 //
        {"x\\00y\\0", {'x', 0x00, 'y', 0x00}}, // zero bytes are kept
        {"caf\xC3\xA9", Bytes("caf\xC3\xA9")}, // typed letters beyond ASCII as UTF-8
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnescapeText(c.typed), c.bytes) << c.typed;
    }
}

// A buffer as the reader leaves one: capacity counts every byte allocated.
DataBuffer BufferWith(const std::string& text, int32_t capacity) {
    DataBuffer buffer{capacity, int32_t(text.size()),
                      static_cast<uint8_t*>(std::calloc(size_t(capacity), 1))};
    std::copy(text.begin(), text.end(), buffer.data);
    return buffer;
}

TEST(EscapedText, StoresTextsInBuffersOfTheirSize) {
    DataBuffer empty{0, 0, nullptr};
    EXPECT_EQ(StoreBytes(empty, {}), 0);
    EXPECT_EQ(empty.data, nullptr); // a new comment left empty stays without data

    EXPECT_EQ(StoreBytes(empty, Bytes("hello")), 0);
    ASSERT_NE(empty.data, nullptr);
    EXPECT_EQ(empty.length, 5);
    EXPECT_EQ(empty.capacity, 6); // exactly the text and its terminating zero
    EXPECT_EQ(std::string(reinterpret_cast<char*>(empty.data)), "hello");
    std::free(empty.data);

    DataBuffer full = BufferWith("0123456789", 11);
    uint8_t* const before = full.data;
    EXPECT_EQ(StoreBytes(full, Bytes("abc")), 0); // a shorter text reuses the buffer
    EXPECT_EQ(full.data, before);
    EXPECT_EQ(full.length, 3);
    EXPECT_EQ(full.data[3], 0);
    EXPECT_EQ(StoreBytes(full, Bytes("0123456789A")), 0); // one that leaves no room for
    EXPECT_EQ(full.length, 11);                           // the zero needs more
    EXPECT_EQ(full.capacity, 12);
    EXPECT_EQ(full.data[11], 0);
    EXPECT_TRUE(BufferHolds(full, Bytes("0123456789A")));
    EXPECT_FALSE(BufferHolds(full, Bytes("0123456789")));
    EXPECT_EQ(StoreBytes(full, {}), 0); // emptied, the buffer stays
    EXPECT_EQ(full.length, 0);
    EXPECT_TRUE(BufferHolds(full, {}));
    std::free(full.data);
}

} // namespace
} // namespace kv
