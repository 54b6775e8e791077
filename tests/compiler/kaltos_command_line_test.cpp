// The command line of kaltos: argument count, option words, which outputs get
// written, and what it prints on the way.

#include "kaltos_process.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kv::test {
namespace {

// The smallest source the cases need: the version entries and one English message, so that a run
// fails only through its command line or a missing file.
const char kSource[] = "[V KALTOS 1] [V TIVALA 1] [V HBASE 1] [M en 1] \"x\"";
// Console texts begin with a line feed and do not end with one, so the expected output of a case
// is made by plain joining.
const char kCallSyntax[] = "\nsyntaxe d'appel incorrecte"
                           "\nsyntaxe: kaltos file_in langue [O file_obj] [H file_h] [I file_inf]";

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string console;
    int status;
    std::vector<std::string> written; // of c.msg, d.msg, h.h, l.lst
    // Found by GoogleTest through the argument's type, so a failing case is reported by its name.
    friend void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }
};

class KaltosCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(KaltosCommandLine, PrintsExitsAndWritesAsTheOptionsSay) {
    const CommandLineCase& c = GetParam();
    ScratchFolder folder;
    folder.Write("a.src", kSource);
    const KaltosRun run = RunKaltos(folder, c.arguments);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.status, c.status);
    // The check runs both ways: a listed file must exist, and one that is not listed must be
    // absent. That is how the error cases prove that nothing was left behind.
    for (const char* output : {"c.msg", "d.msg", "h.h", "l.lst"}) {
        const bool expected =
            std::find(c.written.begin(), c.written.end(), output) != c.written.end();
        EXPECT_EQ(folder.Exists(output), expected) << output;
    }
}

// Each option is announced as it is read, before any output is written. This is why
// UnknownOptionWord prints the header's name yet creates no h.h, and why LaterPairWins announces
// c.msg and d.msg but writes only d.msg. Option words count by their first letter in either case.
// An option word at the very end is announced with an empty name and is no error.
const CommandLineCase kCommandLineCases[] = {
    {"NoArguments", {}, kCallSyntax, 1, {}},
    {"SourceOnly", {"a.src"}, kCallSyntax, 1, {}},
    {"NoOutputs", {"a.src", "en"}, "\nanalyse de a.src langue en", 0, {}},
    {"CatalogueOnly",
     {"a.src", "en", "O", "c.msg"},
     "\nanalyse de a.src langue en\nfichier resultat: c.msg",
     0,
     {"c.msg"}},
    {"AllThreeInAnyOrder",
     {"a.src", "en", "I", "l.lst", "o", "c.msg", "h", "h.h"},
     "\nanalyse de a.src langue en\nfichier info: l.lst\nfichier resultat: c.msg"
     "\nfichier H: h.h",
     0,
     {"l.lst", "c.msg", "h.h"}},
    {"OnlyTheFirstCharacterCounts",
     {"a.src", "en", "header", "h.h", "Obj", "c.msg", "info", "l.lst"},
     "\nanalyse de a.src langue en\nfichier H: h.h\nfichier resultat: c.msg"
     "\nfichier info: l.lst",
     0,
     {"h.h", "c.msg", "l.lst"}},
    {"LaterPairWins",
     {"a.src", "en", "O", "c.msg", "O", "d.msg"},
     "\nanalyse de a.src langue en\nfichier resultat: c.msg\nfichier resultat: d.msg",
     0,
     {"d.msg"}},
    {"ListingOnly",
     {"a.src", "en", "I", "l.lst"},
     "\nanalyse de a.src langue en\nfichier info: l.lst",
     0,
     {"l.lst"}},
    {"TrailingOptionWordNamesNoFile",
     {"a.src", "en", "H", "h.h", "O"},
     "\nanalyse de a.src langue en\nfichier H: h.h\nfichier resultat: ",
     0,
     {"h.h"}},
    {"UnknownOptionWord",
     {"a.src", "en", "H", "h.h", "X", "c.msg"},
     std::string("\nanalyse de a.src langue en\nfichier H: h.h") + kCallSyntax,
     1,
     {}},
    {"EmptyOptionWord",
     {"a.src", "en", "", "c.msg"},
     std::string("\nanalyse de a.src langue en") + kCallSyntax,
     1,
     {}},
    {"MissingSourceIsAnError",
     {"none.src", "en", "O", "c.msg"},
     "\nanalyse de none.src langue en\nfichier resultat: c.msgnone.src innacessible",
     1,
     {}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Cases, KaltosCommandLine, ::testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::test
