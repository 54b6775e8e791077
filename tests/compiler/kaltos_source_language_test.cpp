// Sources that kaltos accepts: blanks, comments, strings and their escapes,
// keys, definitions, language choice and the order that numbers messages.
// Each case is checked through the listing, which shows keys and texts.

#include "kaltos_process.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kv::test {
namespace {

// Must stay above the case tables: they are built from it during static initialization, which
// follows the order of definition within a file.
const std::string kHeader = "[V KALTOS 1] [V TIVALA 1] [V HBASE 1]\n";
const std::string kListingStart = "\nKALTOS Version 1\nLogiciel TIVALA Version 1";

// A source and the part of the listing that depends on it; the lines before that part are the same
// for all cases and come from kListingStart.
struct AcceptedCase {
    const char* name;
    std::string source;
    std::string messages; // listing from "nb mes" on, language "en"
    // Keeps failure output to the case name instead of the whole source, which may hold zero bytes
    // or thousands of characters.
    friend void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }
};

class KaltosAcceptedSource : public ::testing::TestWithParam<AcceptedCase> {};

// Only the listing is requested. The console must hold the two command-line messages and nothing
// more, so an accepted source causes no remark.
TEST_P(KaltosAcceptedSource, ListsTheMessagesItStored) {
    const AcceptedCase& c = GetParam();
    ScratchFolder folder;
    folder.Write("a.src", c.source);
    const KaltosRun run = RunKaltos(folder, {"a.src", "en", "I", "a.lst"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.console, "\nanalyse de a.src langue en\nfichier info: a.lst");
    EXPECT_EQ(folder.Read("a.lst"), kListingStart + c.messages);
}

// Zero bytes are added as std::string("\0", 1), since a plain literal would end at them. An
// unknown escape yields its own letter: the Escapes case has six characters in its first part, the
// last a "q", and five in its second, so length 11. Absent keys sort as 0, and the listing leaves
// out a second or third key that is 0, so 1 0 9 appears as [1 9] and comes before 1 5. Keys wrap
// to signed 32 bits: 4294967295 becomes -1 and sorts first, 4294967296 becomes 0.
const AcceptedCase kAcceptedCases[] = {
    {"CommentsAndBlanksAnywhere",
     "[*]\r\n[* a *] [V KALTOS 1] [V\tTIVALA 1][V HBASE 1]" + std::string("\0", 1) +
         "[* multi\nline [* no nesting *][M en[*x*]2]\"b\"",
     "\nnb mes   1\nLangue   en\n\nmessage [2] lg 1\nb"},
    {"StringPartsJoin", kHeader + "[M en 1] \"ab\" 'cd' [* c *]\n\"ef\"",
     "\nnb mes   1\nLangue   en\n\nmessage [1] lg 6\nabcdef"},
    {"Escapes", kHeader + "[M en 1] \"\\n\\t\\\"\\'\\\\\\q\" 'x\"y\\'z'",
     "\nnb mes   1\nLangue   en\n\nmessage [1] lg 11\n\n\t\"'\\qx\"y'z"},
    {"BytesInsideStringsAreKept", kHeader + "[M en 1] \"\xC3\xA9\f\x1A\r\n\"",
     "\nnb mes   1\nLangue   en\n\nmessage [1] lg 6\n\xC3\xA9\f\x1A\r\n"},
    {"TextEndsAtZeroByte", kHeader + "[M en 1] \"ab" + std::string("\0", 1) + "cd\"",
     "\nnb mes   1\nLangue   en\n\nmessage [1] lg 2\nab"},
    {"ZeroKeys", kHeader + "[M en ] \"x\" [M en 0 0 1] \"y\"",
     "\nnb mes   2\nLangue   en\n\nmessage [0] lg 1\nx\n\nmessage [0 1] lg 1\ny"},
    {"LanguageIgnoresCaseOtherLanguagesDropped",
     kHeader + "[M de 5] \"de\" [M EN 5] \"en\" [M eng 6] \"eng\" [M En 4] \"En\"",
     "\nnb mes   2\nLangue   en\n\nmessage [4] lg 2\nEn\n\nmessage [5] lg 2\nen"},
    {"NamesMatchIgnoringCase", kHeader + "[$ Menu 3] [$ _item2 0] [M en MENU _ITEM2 menu] \"m\"",
     "\nnb mes   1\nLangue   en\n\nmessage [3 (Menu) 3 (Menu)] lg 1\nm"},
    {"OrderByKeysFirstMostSignificant",
     kHeader + "[M en 2] \"a\" [M en 1 5] \"b\" [M en 1 0 9] \"c\" [M en 1] \"d\" [M en 1 5 1] "
               "\"e\"",
     "\nnb mes   5\nLangue   en"
     "\n\nmessage [1] lg 1\nd\n\nmessage [1 9] lg 1\nc\n\nmessage [1 5] lg 1\nb"
     "\n\nmessage [1 5 1] lg 1\ne\n\nmessage [2] lg 1\na"},
    {"KeysAreSigned32Bit",
     kHeader + "[M en 2] \"a\" [M en 4294967295] \"b\" [M en 4294967296] \"c\"",
     "\nnb mes   3\nLangue   en"
     "\n\nmessage [-1] lg 1\nb\n\nmessage [0] lg 1\nc\n\nmessage [2] lg 1\na"},
    {"LongestText", kHeader + "[M en 1] \"" + std::string(16382, 'x') + "\"",
     "\nnb mes   1\nLangue   en\n\nmessage [1] lg 16382\n" + std::string(16382, 'x')},
};

INSTANTIATE_TEST_SUITE_P(Cases, KaltosAcceptedSource, ::testing::ValuesIn(kAcceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The source is read in blocks; one ending exactly on a block boundary, or
// one byte either side, is read to its last byte.
TEST(KaltosSourceLength, EndingOnAReadBlockBoundaryReadsEverything) {
    for (size_t length : {255u, 256u, 257u, 511u, 512u, 513u}) {
        const std::string start = kHeader + "[M en 1] \"";
        // Room is left for the start and the closing quote, so the file has exactly the wanted
        // length: for 255, 48 bytes of start, 206 of text and the quote. The quote is the last
        // byte, and losing it would leave the string unclosed and fail the run.
        const std::string text(length - start.size() - 1, 'z');
        ScratchFolder folder;
        folder.Write("a.src", start + text + "\"");
        const KaltosRun run = RunKaltos(folder, {"a.src", "en", "I", "a.lst"});
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.status, 0) << length << run.console;
        EXPECT_EQ(folder.Read("a.lst"), kListingStart +
                                            "\nnb mes   1\nLangue   en\n\nmessage [1] lg " +
                                            std::to_string(text.size()) + "\n" + text)
            << length;
    }
}

// The catalogue counts messages in 16 bits: 65535 fit, one more is refused.
TEST(KaltosSourceLength, MessageCountMustFitTheCatalogue) {
    std::string source = kHeader;
    // Each key is used once, as a repeated one would be refused as a duplicate before the count is
    // put to the test. Empty texts keep the source small.
    for (int key = 1; key <= 0xFFFF; ++key) {
        source += "[M en " + std::to_string(key) + "]\"\"\n";
    }
    ScratchFolder folder;
    folder.Write("full.src", source);
    // Key 0 is not used above, so the extra message can fail only by its number.
    folder.Write("over.src", source + "[M en 0]\"\"\n");

    KaltosRun run = RunKaltos(folder, {"full.src", "en", "O", "full.msg"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console;
    // The count is in bytes 12 and 13 of the catalogue. 65535 fills both with 0xFF, so this check
    // does not depend on their order.
    EXPECT_EQ(folder.Read("full.msg").substr(12, 2), "\xFF\xFF");

    run = RunKaltos(folder, {"over.src", "en", "O", "over.msg"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, "\nanalyse de over.src langue en\nfichier resultat: over.msg"
                           "\nline 65538: trop de messages");
    EXPECT_FALSE(folder.Exists("over.msg"));
}

} // namespace
} // namespace kv::test
