// kaltos on sources nobody would write by hand: it must always end with
// status 0 or 1, write its outputs only on success, and cope with size.

#include "kaltos_process.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>

namespace kv::test {
namespace {

// Well-formed groups; a random source strings some together and then
// damages the result in one place.
std::string RandomGroup(std::mt19937& random) {
    // The names do not occur among the definitions that RandomSource puts in its header, so a
    // drawn definition can clash only with another drawn one.
    const char* const names[] = {"A", "b", "C_2", "_d"};
    // The three names match definitions in RandomSource's header when case is ignored, so an
    // undamaged source can resolve them. 4294967295 is the largest value of 32 unsigned bits.
    const char* const keys[] = {"Menu", "ITEM", "_x1", "4294967295"};
    const char* const texts[] = {"\"a\"", "\"\\n\\t\\\"\" 'q' [*c*] \"z\"", "\"\""};
    // The distribution includes both its bounds, hence size minus one.
    auto any = [&random](const auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(random)];
    };
    // Three of the five values reach the default branch, so messages are drawn more often than
    // definitions or comments.
    switch (random() % 5) {
    case 0:
        return std::string("[$ ") + any(names) + " " + std::to_string(random() % 9) + "]\n";
    case 1:
        return "[* note *]";
    default: {
        // About one message in three is in "de", which a run for "en" has to read and drop.
        std::string group = random() % 3 == 0 ? "[M de" : "[M EN";
        // Zero to three keys, the number a message may have.
        for (int k = static_cast<int>(random() % 4); k > 0; --k) {
            group += " " + (random() % 2 ? std::string(any(keys)) : std::to_string(random() % 999));
        }
        return group + "] " + any(texts) + "\n";
    }
    }
}

// Pieces that open or close a group, string or comment where none is due, bytes outside plain
// text, and a message with one key too many.
const char* const kDamage[] = {"[",  "]",    "[*",   "\"", "'",
                               "\\", "[V",   "[M",   "[$", "5",
                               "x",  "\x01", "\xFF", "*]", "[M en 1 2 3 4]"};

std::string RandomSource(std::mt19937& random) {
    std::string source = "[V KALTOS 1] [V TIVALA 1] [V HBASE 1]\n[$ Menu 3] [$ Item 0] [$ _X1 7]\n";
    for (int groups = static_cast<int>(random() % 12); groups > 0; --groups) {
        source += RandomGroup(random);
    }
    // The position may equal the size: inserting there appends and cutting there changes nothing,
    // but overwriting needs the check below.
    const size_t at = std::uniform_int_distribution<size_t>(0, source.size())(random);
    // One value in four leaves the source undamaged, so that runs which may succeed are covered
    // too.
    switch (random() % 4) {
    case 0:
        source.insert(at, kDamage[random() % std::size(kDamage)]);
        break;
    case 1:
        source.resize(at);
        break;
    case 2:
        if (at < source.size()) {
            source[at] = static_cast<char>(random());
        }
        break;
    default:
        break;
    }
    return source;
}

TEST(KaltosRobustness, RandomSourcesEndCleanly) {
    // The fixed seed repeats the same sources on each run with the same standard library, so the
    // round number in a failure is enough to find its source.
    std::mt19937 random(20261216);
    ScratchFolder folder;
    for (int round = 0; round < 150; ++round) {
        const std::string source = RandomSource(random);
        folder.Write("r.src", source);
        // The folder serves all rounds. A result left by an earlier success would otherwise look
        // like output of a round that failed.
        std::filesystem::remove(folder.PathOf("r.msg"));
        const KaltosRun run = RunKaltos(folder, {"r.src", "en", "O", "r.msg", "H", "r.h"});
        ASSERT_TRUE(run.exited) << "round " << round;
        ASSERT_TRUE(run.status == 0 || run.status == 1) << "round " << round;
        // A search from position 0 that must return 0 tests for a prefix; what follows depends on
        // the source.
        ASSERT_EQ(run.console.rfind("\nanalyse de r.src langue en\nfichier resultat: r.msg", 0),
                  0u);
        EXPECT_EQ(folder.Exists("r.msg"), run.status == 0) << "round " << round;
    }
}

// A 100 MB source: messages of another language, then one to compile.
TEST(KaltosRobustness, HundredMegabyteSource) {
    // Each message takes 1012 bytes, so the source holds over 103000 of them, more than the 65535
    // a catalogue can count. The run succeeds only if messages of another language are left out of
    // that count.
    const std::string message = "[M de 1] \"" + std::string(1000, 'x') + "\"\n";
    std::string source = "[V KALTOS 1] [V TIVALA 1] [V HBASE 1]\n";
    source.reserve(100 * 1024 * 1024 + 100);
    while (source.size() < 100 * 1024 * 1024) {
        source += message;
    }
    source += "[M en 1] \"last\"";
    ScratchFolder folder;
    folder.Write("big.src", source);
    source.clear();
    const KaltosRun run = RunKaltos(folder, {"big.src", "en", "I", "big.lst"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(folder.Read("big.lst"), "\nKALTOS Version 1\nLogiciel TIVALA Version 1\nnb mes   1"
                                      "\nLangue   en\n\nmessage [1] lg 4\nlast");
}

#if !defined(__SANITIZE_ADDRESS__)
// (The address sanitizer reserves far more address space than this limit.)
TEST(KaltosRobustness, SourceBeyondTheMemoryAtHandIsRefused) {
    ScratchFolder folder;
    // The 64 MB form a single name inside one group, larger on its own than the 48 MB allowed to
    // the run, so reading it piece by piece does not help.
    folder.Write("a.src", "[V KALTOS 1] [V TIVALA 1] [V HBASE 1] [M " +
                              std::string(64 * 1024 * 1024, 'a') + "]");
    const KaltosRun run = RunKaltos(folder, {"a.src", "en", "O", "a.msg"}, 48 * 1024 * 1024);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, "\nanalyse de a.src langue en\nfichier resultat: a.msg"
                           "\nmemoire insuffisante");
    EXPECT_FALSE(folder.Exists("a.msg"));
}
#endif

} // namespace
} // namespace kv::test
