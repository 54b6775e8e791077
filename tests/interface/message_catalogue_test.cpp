// Loading TIVALA.MSG: a sound catalogue loads whole into one block, and each
// kind of broken file is refused with its own result and leaves nothing.

#include "catalogue_layout.h"
#include "message_catalogue.h"
#include "temp_folder.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kv {
namespace {

// Message k sits at index k - 1, so messages 1, 2 and the last are replaced by an empty text, one
// with control characters and a long one. Message 3 is the first that keeps its generated text.
// The count must be at least 2, or texts[1] would be out of range.
std::vector<std::string> SampleTexts(size_t count = kCatalogueMessageCount) {
    std::vector<std::string> texts;
    for (size_t k = 1; k <= count; ++k) {
        texts.push_back("text " + std::to_string(k));
    }
    texts[0] = "";
    texts[1] = "two\nlines\tand a tab";
    texts.back() = std::string(300, 'z');
    return texts;
}

// The language has to stay "en", because kTotalSizeOffset counts the bytes of that name: 4 + 6 + 2
// + 2 + 3 puts the field at offset 17.
CatalogueContents SampleContents() {
    return {"TIVALA", 1, "en", SampleTexts()};
}

// Offset of the total text size field in an image whose language is "en".
constexpr size_t kTotalSizeOffset = 4 + 6 + 2 + 2 + 3;

// Overwrites four bytes in place, so the image keeps its length and the fields after it stay where
// they are.
void SetLittleEndian32(std::string& image, size_t at, uint32_t value) {
    std::string bytes;
    AppendLittleEndian32(bytes, value);
    image.replace(at, 4, bytes);
}

class CatalogueFile : public ::testing::Test {
  protected:
    void SetUp() override { path_ = folder_.path() / "catalogue.msg"; }

    // Writes image and loads it; the catalogue pointer must be null on failure.
    int Load(const std::string& image, MessageCatalogue** catalogue) {
        // The stream is a temporary, so the file is flushed and closed at the semicolon, before
        // the loader opens it. Truncation matters when a test writes a shorter image over a longer
        // one.
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << image;
        const int result = LoadMessageCatalogueFrom(path_.c_str(), catalogue);
        if (result != kCatalogueLoaded) {
            EXPECT_EQ(*catalogue, nullptr);
        }
        return result;
    }

    // gtest builds a new fixture object for each test, so tests do not share a folder, while
    // repeated loads inside one test rewrite the same file.
    test::TempFolder folder_;
    std::filesystem::path path_;
};

// Checks the packing by pointer distance: each text starts one byte after the terminator of the
// one before. Message 1 is empty, so message 2 starts 1 byte after it; message 2 has 19
// characters, so message 3 starts 20 bytes further on.
TEST_F(CatalogueFile, LoadsEveryTextPackedAfterTheEmptyText) {
    const std::vector<std::string> texts = SampleTexts();
    MessageCatalogue* catalogue = nullptr;
    ASSERT_EQ(Load(EncodeCatalogue(SampleContents()), &catalogue), kCatalogueLoaded);
    ASSERT_NE(catalogue, nullptr);
    EXPECT_STREQ(catalogue->texts[0], "");
    // The first byte past the struct is where the texts begin, so table and texts share one block
    // and one release frees both.
    EXPECT_EQ(catalogue->texts[0], reinterpret_cast<char*>(catalogue + 1));
    for (int k = 1; k <= kCatalogueMessageCount; ++k) {
        EXPECT_EQ(catalogue->texts[k], texts[static_cast<size_t>(k - 1)]) << k;
        EXPECT_EQ(catalogue->texts[k],
                  catalogue->texts[k - 1] + strlen(catalogue->texts[k - 1]) + 1)
            << k;
    }
    FreeMessageCatalogue(catalogue);
}

// The size stored in the file may be larger than the texts need but not smaller;
// ImageWithTotalSizeOneShort covers the other side. 0xFFFFFFFF is the largest value the field can
// hold, where adding even 1 in 32 bits would wrap to 0.
TEST_F(CatalogueFile, TotalTextSizeIsOnlyACapacity) {
    const std::string image = EncodeCatalogue(SampleContents());
    const uint32_t needed = CatalogueTotalTextSize(SampleTexts());
    for (uint32_t total : {needed, needed + 1, needed + 1000, 0xFFFFFFFFu}) {
        std::string larger = image;
        SetLittleEndian32(larger, kTotalSizeOffset, total);
        MessageCatalogue* catalogue = nullptr;
        ASSERT_EQ(Load(larger, &catalogue), kCatalogueLoaded) << total;
        EXPECT_EQ(catalogue->texts[kCatalogueMessageCount], std::string(300, 'z'));
        FreeMessageCatalogue(catalogue);
    }
}

// The texts follow the language name, so a wrong skip would shift them. Message 3 shows this
// because its text is distinct.
TEST_F(CatalogueFile, LanguageNameOfAnyLengthIsSkipped) {
    for (const std::string& language : {std::string(), std::string(5000, 'l')}) {
        CatalogueContents contents = SampleContents();
        contents.language = language;
        MessageCatalogue* catalogue = nullptr;
        ASSERT_EQ(Load(EncodeCatalogue(contents), &catalogue), kCatalogueLoaded);
        EXPECT_STREQ(catalogue->texts[3], "text 3");
        FreeMessageCatalogue(catalogue);
    }
}

// A cut gives the same result wherever it falls, even inside the signature or a count: a short
// read has to be reported as such, not as a bad value.
TEST_F(CatalogueFile, TruncatedAnywhereCannotBeRead) {
    const std::string image = EncodeCatalogue(SampleContents());
    // Every byte of the fixed part and the first texts, a spread over the
    // rest, and the end of the last text.
    std::vector<size_t> lengths;
    for (size_t length = 0; length < image.size(); ++length) {
        // The last condition keeps the eight longest cuts. It is written as an addition because
        // size() - 8 would wrap for an image under eight bytes.
        if (length < 64 || length % 61 == 0 || length + 8 >= image.size()) {
            lengths.push_back(length);
        }
    }
    for (size_t length : lengths) {
        MessageCatalogue* catalogue = nullptr;
        ASSERT_EQ(Load(image.substr(0, length), &catalogue), kCatalogueNotReadable) << length;
    }
}

TEST_F(CatalogueFile, MissingFileCannotBeRead) {
    MessageCatalogue* catalogue = nullptr;
    EXPECT_EQ(LoadMessageCatalogueFrom((path_.string() + "-none").c_str(), &catalogue),
              kCatalogueNotReadable);
    EXPECT_EQ(catalogue, nullptr);
}

// PrintTo is found through the argument's type and makes gtest print the name instead of dumping
// the bytes of the image.
struct BrokenCatalogueCase {
    const char* name;
    std::string image;
    int result;
    friend void PrintTo(const BrokenCatalogueCase& c, std::ostream* out) { *out << c.name; }
};

// Takes a plain function pointer, which is why the lambdas passed to it may not capture. The
// change comes before encoding, so the encoder works from the altered contents.
std::string ImageWith(void (*change)(CatalogueContents&)) {
    CatalogueContents contents = SampleContents();
    change(contents);
    return EncodeCatalogue(contents);
}

// The index is not checked, so it must lie inside the image.
std::string ImageWithByte(size_t at, char value) {
    std::string image = EncodeCatalogue(SampleContents());
    image[at] = value;
    return image;
}

std::string ImageWithTotalSizeOneShort() {
    std::string image = EncodeCatalogue(SampleContents());
    SetLittleEndian32(image, kTotalSizeOffset, CatalogueTotalTextSize(SampleTexts()) - 1);
    return image;
}

// CatalogueFile already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenCatalogue : public CatalogueFile,
                        public ::testing::WithParamInterface<BrokenCatalogueCase> {};

TEST_P(BrokenCatalogue, IsRefusedWithItsResult) {
    MessageCatalogue* catalogue = nullptr;
    EXPECT_EQ(Load(GetParam().image, &catalogue), GetParam().result);
}

// "TIVALB" has the right length and "TIVAL" is a prefix of the right name, so both the characters
// and the end of the name must be compared. The case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogue,
    ::testing::Values(
        BrokenCatalogueCase{"Signature", ImageWithByte(0, '\xCF'), kCatalogueBadSignature},
        BrokenCatalogueCase{"CompilerVersion", ImageWithByte(2, 2), kCatalogueBadCompilerVersion},
        BrokenCatalogueCase{"OtherProgram",
                            ImageWith([](CatalogueContents& c) { c.software = "TIVALB"; }),
                            kCatalogueBadSoftware},
        BrokenCatalogueCase{"ShorterProgramName",
                            ImageWith([](CatalogueContents& c) { c.software = "TIVAL"; }),
                            kCatalogueBadSoftware},
        BrokenCatalogueCase{"SoftwareVersion",
                            ImageWith([](CatalogueContents& c) { c.softwareVersion = 2; }),
                            kCatalogueBadSoftwareVersion},
        BrokenCatalogueCase{"OneMessageShort",
                            ImageWith([](CatalogueContents& c) { c.texts.pop_back(); }),
                            kCatalogueBadMessageCount},
        BrokenCatalogueCase{"OneMessageMore",
                            ImageWith([](CatalogueContents& c) { c.texts.push_back("x"); }),
                            kCatalogueBadMessageCount},
        BrokenCatalogueCase{"TotalTextSizeOneShort", ImageWithTotalSizeOneShort(),
                            kCatalogueTextOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageText, ReadsTheCatalogueInUse) {
    // Catalogue is a global that other tests in the process can see. The checks below are EXPECT,
    // not ASSERT, so a failure still reaches the line that restores it; otherwise it would keep
    // pointing at the local table.
    MessageCatalogue* const before = Catalogue;
    char first[] = "first";
    char last[] = "last";
    MessageCatalogue table{};
    // Each slot gets a text, so a lookup that lands on a wrong slot gives a wrong string rather
    // than a null pointer. The texts are arrays because the slots are char*, to which a literal
    // does not convert.
    for (char*& text : table.texts) {
        text = first;
    }
    table.texts[kCatalogueMessageCount] = last;
    Catalogue = &table;
    EXPECT_STREQ(MessageText(1), "first");
    EXPECT_STREQ(MessageText(kCatalogueMessageCount), "last");
    // Numbers outside the catalogue never read beyond it.
    EXPECT_STREQ(MessageText(kCatalogueMessageCount + 1), "");
    EXPECT_STREQ(MessageText(-1), "");
    Catalogue = nullptr;
    EXPECT_STREQ(MessageText(1), "");
    Catalogue = before;
}

TEST(CatalogueFailureText, NamesTheFaultInFixedEnglish) {
    EXPECT_STREQ(CatalogueFailureText(kCatalogueNotReadable), "TIVALA.MSG not open");
    EXPECT_STREQ(CatalogueFailureText(kCatalogueNoMemory), "out of memory");
    // Steps through the result values by number, so the codes between these two must stay
    // consecutive and all mean a bad file.
    for (int result = kCatalogueBadSignature; result <= kCatalogueTextOverflow; ++result) {
        EXPECT_STREQ(CatalogueFailureText(result), "Bad TIVALA.MSG") << result;
    }
}

} // namespace
} // namespace kv
