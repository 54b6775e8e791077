// The shipped catalogue texts, compiled by kaltos for each language: the
// texts the editor uses as printf formats take exactly the arguments it
// passes, every text survives the generated header, and the dialog settings
// carried by the translation can be read.

#include "catalogue_layout.h"
#include "temp_folder.h"
#include "tivala_messages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace kv {
namespace {

// The count the editor is built with.
constexpr int kMessageCount = TIVALA_NB_MSG;

// Decodes a catalogue image; an empty result when the layout does not hold.
std::vector<std::string> DecodeTexts(const std::string& image) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.data());
    const size_t size = image.size();
    const std::string identifier = "TIVALA";
    size_t at = 4 + identifier.size() + 4;
    if (size < at || image.compare(4, identifier.size(), identifier) != 0) {
        return {};
    }
    const uint16_t count = LittleEndian16(bytes + at - 2);
    while (at < size && bytes[at] != 0) {
        ++at;
    }
    at += 1 + 4; // language terminator, total text size
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k) {
        if (at + 2 > size) {
            return {};
        }
        const uint16_t length = LittleEndian16(bytes + at);
        at += 2;
        if (at + length > size) {
            return {};
        }
        texts.push_back(image.substr(at, length));
        at += length;
    }
    return texts;
}

// Compiles the shipped source for one language with the built kaltos.
std::vector<std::string> CompileShippedCatalogue(const std::string& language) {
    const kv::test::TempFolder folder;
    const std::filesystem::path output = folder.path() / "TIVALA.MSG";
    const std::string command = std::string("\"") + KV_BIN_DIR + "/kaltos\" \"" + KV_SOURCE_DIR +
                                "/catalogue/tivala.src\" " + language + " O \"" + output.string() +
                                "\" > /dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    std::ifstream in(output, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeTexts(image);
}

// The printf conversions of a text, each from its percent sign to its
// conversion letter ("%%" included, since it is one too).
std::vector<std::string> Conversions(const std::string& text) {
    std::vector<std::string> found;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        size_t end = at + 1;
        while (end < text.size() &&
               std::string("-+ #0123456789.lhjzt").find(text[end]) != std::string::npos) {
            ++end;
        }
        found.push_back(text.substr(at, end + 1 - at));
        at = end + 1;
    }
    return found;
}

bool IsUtf8(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        size_t extra = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
        } else if (lead >= 0x80) {
            return false;
        }
        if (text.size() - at < extra + 1) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        at += extra + 1;
    }
    return true;
}

class ShippedCatalogue : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        texts_ = CompileShippedCatalogue(GetParam());
        ASSERT_EQ(texts_.size(), static_cast<size_t>(kMessageCount));
    }
    const std::string& Text(int number) const { return texts_[number - 1]; }

    std::vector<std::string> texts_;
};

TEST_P(ShippedCatalogue, FormatTextsTakeExactlyTheArgumentsTheEditorPasses) {
    // The refused-drop box and the close question's caption are formatted with
    // one name; every other text is shown as it is or passed as an argument.
    const std::map<int, std::vector<std::string>> formats = {{107, {"%s"}}, {128, {"%s"}}};
    for (int number = 1; number <= kMessageCount; ++number) {
        const auto format = formats.find(number);
        const std::vector<std::string> expected =
            format == formats.end() ? std::vector<std::string>{} : format->second;
        EXPECT_EQ(Conversions(Text(number)), expected) << "message " << number;
    }
}

TEST_P(ShippedCatalogue, EveryTextIsUtf8AndKeepsTheGeneratedHeaderIntact) {
    for (int number = 1; number <= kMessageCount; ++number) {
        const std::string& text = Text(number);
        EXPECT_FALSE(text.empty()) << "message " << number;
        EXPECT_TRUE(IsUtf8(text)) << "message " << number;
        // The header quotes the first 30 bytes of each text inside a comment.
        const std::string excerpt = text.substr(0, 30);
        EXPECT_EQ(excerpt.find("*/"), std::string::npos) << "message " << number;
        EXPECT_EQ(excerpt.find("/*"), std::string::npos) << "message " << number;
    }
}

TEST_P(ShippedCatalogue, DialogCodePageAndFontCanBeRead) {
    const std::string& codePage = Text(252);
    ASSERT_FALSE(codePage.empty());
    EXPECT_EQ(codePage.find_first_not_of("0123456789"), std::string::npos) << codePage;

    // "size.name": a point size, a dot, a family name.
    const std::string& font = Text(253);
    const size_t dot = font.find('.');
    ASSERT_NE(dot, std::string::npos) << font;
    EXPECT_GT(std::atoi(font.substr(0, dot).c_str()), 0) << font;
    EXPECT_EQ(font.substr(0, dot).find_first_not_of("0123456789"), std::string::npos) << font;
    EXPECT_LT(dot + 1, font.size()) << font;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedCatalogue, ::testing::Values("en", "fr"));

} // namespace
} // namespace kv
