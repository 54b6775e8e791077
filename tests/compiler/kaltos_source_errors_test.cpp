// Faults in a catalogue source: each stops kaltos with its message and the
// line where it was found, status 1, and no output file.

#include "kaltos_process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kv::test {
namespace {

// The three header groups, ending line 1.
const std::string kHeader = "[V KALTOS 1] [V TIVALA 1] [V HBASE 1]\n";

// One faulty source and the exact text it must produce.
struct SourceErrorCase {
    const char* name;
    std::string source;
    std::string message; // console after the command-line lines
    // GoogleTest finds this function by argument lookup and prints the case by its name. Without
    // it a failure would dump the members, and some sources here are over 16000 bytes long.
    friend void PrintTo(const SourceErrorCase& c, std::ostream* out) { *out << c.name; }
};

class KaltosSourceError : public ::testing::TestWithParam<SourceErrorCase> {};

// All three outputs are requested, so that one fault is seen to hold back the catalogue, the
// header and the listing alike. The console is compared as a whole: a second message after the
// first fault would fail the case.
TEST_P(KaltosSourceError, StopsWithItsMessageAndWritesNothing) {
    const SourceErrorCase& c = GetParam();
    ScratchFolder folder;
    folder.Write("a.src", c.source);
    const KaltosRun run = RunKaltos(folder, {"a.src", "en", "O", "c.msg", "H", "h.h", "I", "l"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.console, "\nanalyse de a.src langue en\nfichier resultat: c.msg\nfichier H: h.h"
                           "\nfichier info: l" +
                               c.message);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(folder.Exists("c.msg"));
    EXPECT_FALSE(folder.Exists("h.h"));
    EXPECT_FALSE(folder.Exists("l"));
}

const SourceErrorCase kHeaderCases[] = {
    {"EmptySource", "", "\nline 1: '[V' attendu"},
    {"NoVersionGroup", "\n\n[M en 1] \"x\"", "\nline 3: '[V' attendu"},
    {"CompilerNameIsCaseSensitive", "[V kaltos 1]", "\nline 1: KALTOS attendu"},
    {"CompilerNameAsString", "[V \"KALTOS\" 1]", "\nline 1: KALTOS attendu"},
    {"CompilerVersionMissing", "[V KALTOS ]", "\nline 1: nombre attendu"},
    {"NewerCompilerWanted", "[V KALTOS 2]",
     "\nline 1: Le source est prevu pour une version superieure de KALTOS"},
    {"CompilerGroupUnclosed", "[V KALTOS 1 [V", "\nline 1: ']' attendu"},
    {"SecondGroupNotVersion", "[V KALTOS 1] [$ A 1]", "\nline 1: '[V' attendu"},
    {"SoftwareNotIdentifier", "[V KALTOS 1] [V 5 1]", "\nline 1: identification attendue"},
    {"SoftwareVersionMissing", "[V KALTOS 1] [V TIVALA x]", "\nline 1: nombre attendu"},
    {"ThirdGroupMissing", "[V KALTOS 1] [V TIVALA 1]\n[M en 1]", "\nline 2: '[V' attendu"},
    {"HbaseIsCaseSensitive", "[V KALTOS 1] [V TIVALA 1] [V Hbase 1]", "\nline 1: HBASE attendu"},
    {"HbaseUnclosedAtEnd", "[V KALTOS 1] [V TIVALA 1] [V HBASE 1", "\nline 1: ']' attendu"},
};

const SourceErrorCase kBodyCases[] = {
    {"DefinitionWithoutName", kHeader + "[$ 5 1]", "\nline 2: identifiant attendu apr\xC3\xA9s [$"},
    {"DefinitionNameReusedInOtherCase", kHeader + "[$ Menu 3]\n[$ MENU 4]",
     "\nline 3: MENU deja d\xC3\xA9"
     "fini"},
    {"DefinitionWithoutValue", kHeader + "[$ Menu ]",
     "\nline 2: Valeur attendue apr\xC3\xA9s '[$ nom'"},
    {"DefinitionUnclosed", kHeader + "[$ Menu 3 4]", "\nline 2: ']' attendu"},
    {"MessageWithoutLanguage", kHeader + "[M 5] \"x\"",
     "\nline 2: Message mal d\xC3\xA9"
     "crit"},
    {"KeyNamesNoDefinition", kHeader + "[M en Nope] \"x\"", "\nline 2: Nope inconnu"},
    {"DefinitionMustComeFirst", kHeader + "[M en Late] \"x\" [$ Late 1]", "\nline 2: Late inconnu"},
    {"StringWhereKeyExpected", kHeader + "[M fr 1 \"x\"]", "\nline 2: syntaxe de [M incorrecte"},
    {"FourKeys", kHeader + "[M fr 1 2 3 4] \"x\"", "\nline 2: ']' attendu"},
    {"NumberInsteadOfText", kHeader + "[M en 1] 5", "\nline 2: texte du message attendu"},
    {"EndInsteadOfText", kHeader + "[M en 1]\n", "\nline 3: texte du message attendu"},
    {"StringOutsideMessage", kHeader + "\"x\"", "\nline 2: message ou definition attendue"},
    {"StrayClose", kHeader + "\n]", "\nline 3: message ou definition attendue"},
    {"VersionGroupInBody", kHeader + "[V A 1]", "\nline 2: message ou definition attendue"},
};

const SourceErrorCase kCharacterCases[] = {
    {"UnknownOpener", kHeader + "[X", "\nline 2: [X inconnu"},
    {"OpenerNeedsItsLetterAtOnce", kHeader + "[ M", "\nline 2: [  inconnu"},
    {"EndAfterBracket", kHeader + "[", "\nline 2: fin de fichier innattendu"},
    {"CommentNeverClosed", kHeader + "[* a\nb\n", "\nline 4: fin de fichier innattendu"},
    {"StringNeverClosed", kHeader + "[M en 1] \"abc\n", "\nline 3: fin de fichier innattendu"},
    {"EndAfterBackslash", kHeader + "[M en 1] \"abc\\", "\nline 2: fin de fichier innattendu"},
    {"ContinuationNeverClosed", kHeader + "[M en 1] \"a\" 'b",
     "\nline 2: fin de fichier innattendu"},
    {"SingleQuoteCannotStartString", kHeader + "[M en 1] 'ab'",
     "\nline 2: caract\xC3\xA9re ' illicite"},
    {"FormFeed", kHeader + "\f", "\nline 2: caract\xC3\xA9re \f illicite"},
    {"ControlZ", kHeader + "\x1A", "\nline 2: caract\xC3\xA9re \x1A illicite"},
    {"ByteAbove127", kHeader + "\xC3\xA9", "\nline 2: caract\xC3\xA9re \xC3 illicite"},
    {"Star", kHeader + "*", "\nline 2: caract\xC3\xA9re * illicite"},
    {"LinesInsideStringsCount", kHeader + "[M en 1] \"a\nb\nc\" $",
     "\nline 4: caract\xC3\xA9re $ illicite"},
    {"StringOfMaximumLengthPlusOne", kHeader + "[M en 1] \"" + std::string(16383, 'x') + "\"",
     "\nline 2: chaine trop longue"},
    {"PartsTogetherTooLong",
     kHeader + "[M en 1] \"" + std::string(16000, 'x') + "\" '" + std::string(383, 'y') + "'",
     "\nline 2: chaine trop longue"},
    {"EscapesCountOnce", kHeader + "[M en 1] \"" + std::string(16382, 'x') + "\\n\"",
     "\nline 2: chaine trop longue"},
};

// Duplicates are found after the source is read, so they carry no line prefix.
const SourceErrorCase kDuplicateCases[] = {
    {"SameKeysInOtherCaseOfLanguage", kHeader + "[M en 5] \"a\"\n[M EN 5] \"b\"",
     "\nmessage 5 0 0 en double (lignes 2 et 3)"},
    {"NameAndNumberMeetInKeys",
     kHeader + "[$ A 5]\n[M en A 1] \"x\"\n[M en 2] \"y\"\n[M en 5 1] \"z\"",
     "\nmessage 5 1 0 en double (lignes 3 et 5)"},
    {"FirstRepeatInSourceOrderIsNamed",
     kHeader + "[M en 5] \"a\"\n[M en 3] \"b\"\n[M en 3 1] \"c\"\n[M en 5] \"d\"\n[M en 3] \"e\"",
     "\nmessage 5 0 0 en double (lignes 2 et 5)"},
    {"LineIsTakenAfterTheLanguage", kHeader + "[M en\n7] \"a\"\n[M en 7] \"b\"",
     "\nmessage 7 0 0 en double (lignes 3 et 4)"},
};

// The generator names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and a name must not repeat within one table.
INSTANTIATE_TEST_SUITE_P(Header, KaltosSourceError, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Body, KaltosSourceError, ::testing::ValuesIn(kBodyCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Characters, KaltosSourceError, ::testing::ValuesIn(kCharacterCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Duplicates, KaltosSourceError, ::testing::ValuesIn(kDuplicateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KaltosSourceRead, UnreadableSourceIsAReadProblem) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.PathOf("dir.src"));
    const KaltosRun run = RunKaltos(folder, {"dir.src", "en", "O", "c.msg"});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.console, "\nanalyse de dir.src langue en\nfichier resultat: c.msg"
                           "\nline 1: probleme de lecture du fichier");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(folder.Exists("c.msg"));
}

} // namespace
} // namespace kv::test
