// Catalogues made by kaltos load in the editor with every text intact: a
// source written here, and the shipped catalogues built beside the editor.

#include "message_catalogue.h"
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace kv {
namespace {

const std::string kKaltos = std::string(KV_BIN_DIR) + "/kaltos";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs kaltos quietly; its exit status.
int RunKaltos(const std::string& arguments) {
    const int status = std::system((kKaltos + " " + arguments + " > /dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The texts of a kaltos listing, in message order: each follows its
// "message [...] lg N" line and is exactly N bytes long.
std::vector<std::string> ListingTexts(const std::string& listing) {
    std::vector<std::string> texts;
    size_t at = 0;
    while ((at = listing.find("\n\nmessage [", at)) != std::string::npos) {
        const size_t lengthAt = listing.find("] lg ", at) + 5;
        const size_t textAt = listing.find('\n', lengthAt) + 1;
        const size_t length = std::stoul(listing.substr(lengthAt, textAt - 1 - lengthAt));
        texts.push_back(listing.substr(textAt, length));
        at = textAt + length;
    }
    return texts;
}

class CatalogueRoundTrip : public ::testing::Test {
  protected:
    test::TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.path();
};

TEST_F(CatalogueRoundTrip, SourceTextsComeBackByNumber) {
    // Written from the last message to the first, with names, escapes,
    // string parts and another language between them.
    std::string source = "[V KALTOS 1] [V TIVALA 1] [V HBASE 1]\n[$ Last " +
                         std::to_string(kCatalogueMessageCount) + "]\n";
    std::vector<std::string> expected(kCatalogueMessageCount + 1);
    for (int k = kCatalogueMessageCount; k >= 1; --k) {
        const std::string key = k == kCatalogueMessageCount ? "LAST" : std::to_string(k);
        source += "[M fr " + key + "] \"fr " + std::to_string(k) + "\"\n";
        source += "[M en " + key + "] \"en\\t" + std::to_string(k) + "\\n\" [* part *] 'x'\n";
        expected[static_cast<size_t>(k)] = "en\t" + std::to_string(k) + "\nx";
    }
    std::ofstream(folder_ / "t.src", std::ios::binary) << source;
    ASSERT_EQ(RunKaltos((folder_ / "t.src").string() + " en O " + (folder_ / "t.msg").string()), 0);

    MessageCatalogue* catalogue = nullptr;
    ASSERT_EQ(LoadMessageCatalogueFrom((folder_ / "t.msg").c_str(), &catalogue), kCatalogueLoaded);
    for (int k = 1; k <= kCatalogueMessageCount; ++k) {
        EXPECT_EQ(catalogue->texts[k], expected[static_cast<size_t>(k)]) << k;
    }
    FreeMessageCatalogue(catalogue);
}

TEST_F(CatalogueRoundTrip, ShippedCataloguesLoadWithTheirSourceTexts) {
    const std::filesystem::path source =
        std::filesystem::path(KV_SOURCE_DIR) / "catalogue/tivala.src";
    for (const char* name : {"TIVALA.MSG", "TIVALA.fr.MSG"}) {
        const std::filesystem::path built = std::filesystem::path(KV_BIN_DIR) / name;
        MessageCatalogue* catalogue = nullptr;
        ASSERT_EQ(LoadMessageCatalogueFrom(built.c_str(), &catalogue), kCatalogueLoaded) << built;

        // The language name follows the fixed part: signature, version,
        // "TIVALA", software version and message count.
        const std::string image = ReadFile(built);
        const std::string language = image.substr(14, image.find('\0', 14) - 14);
        ASSERT_EQ(
            RunKaltos(source.string() + " " + language + " I " + (folder_ / "listing").string()),
            0);
        const std::vector<std::string> texts = ListingTexts(ReadFile(folder_ / "listing"));
        ASSERT_EQ(texts.size(), size_t{kCatalogueMessageCount}) << language;
        for (int k = 1; k <= kCatalogueMessageCount; ++k) {
            EXPECT_EQ(catalogue->texts[k], texts[static_cast<size_t>(k - 1)]) << name << " " << k;
        }
        FreeMessageCatalogue(catalogue);
    }
}

} // namespace
} // namespace kv
