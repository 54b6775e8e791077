// kvgif save with a size target, lossy coding and fewer colours: files
// within the target that decode alike in ImageMagick and our reader, and the
// refusals of bad values and missed targets (one line, status 1, no file).

#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "kvgif_process.h"
#include "optimise_test_documents.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::ExpectSaveRefused;
using test::KvgifRun;
using test::OptionLine;
using test::RunKvgif;
using test::RunKvgifSave;
using test::TempFolder;

// A photograph-like animation of many colours; its plain save's size.
std::string WriteAnimation(TempFolder& dir, uint64_t& exactSize) {
    const std::string path = dir.File("in.gif");
    DocumentPtr doc = test::MakeAnimation(96, 64, 6, true);
    EXPECT_EQ(WriteGif(path.c_str(), doc.get()).code, kErrNone);
    // The size is measured on disk after a plain WriteGif, so the targets below scale with
    // whatever the writer really produces instead of a fixed number.
    exactSize = fs::file_size(path);
    return path;
}

// The pointer starts as null and DocumentPtr takes it over. EXPECT lets the helper return even
// when the read fails, so the caller has to test the result for null before using it.
DocumentPtr Read(const std::string& path) {
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadGif(path.c_str(), &read).code, kErrNone);
    return DocumentPtr(read);
}

TEST(KvgifOptimiseTest, SettingsAndTargetsGiveFilesThatDecodeAlike) {
    TempFolder dir;
    uint64_t exactSize = 0;
    const std::string in = WriteAnimation(dir, exactSize);
    // Sixty percent in whole numbers, multiplied before dividing so that it rounds down only once:
    // 10001 gives 6000. The maxBytes values in the table repeat this expression and must change
    // together with it.
    const std::string target = std::to_string(exactSize * 6 / 10);
    struct Case {
        std::vector<std::string> options;
        uint64_t maxBytes;   // 0: no target
        uint32_t maxColours; // visible colours at most, 0: not counted
    };
    // The colour limits are one below the option's value, since the count further down skips index
    // 0: 16 colours leave 15 visible ones, and 8 leave 7. Both the "--option value" and the
    // "--option=value" spellings appear.
    const Case cases[] = {
        {{"--max-size", target}, exactSize * 6 / 10, 0},
        {{"--max-size=" + target, "--dither", "ordered"}, exactSize * 6 / 10, 0},
        {{"--lossy", "200"}, 0, 0},
        {{"--colours", "16", "--dither", "diffusion:60"}, 0, 15},
        {{"--colors=8", "--dither=ordered:100", "--lossy=30"}, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OptionLine(c.options));
        const std::string out = dir.File("out.gif");
        const KvgifRun run = RunKvgifSave(in, out, c.options);
        // The steps below open the output file, so a failed save ends the whole test here.
        ASSERT_EQ(run.status, 0) << run.err;
        if (c.maxBytes != 0) {
            EXPECT_LE(fs::file_size(out), c.maxBytes);
            // rfind with position 0 is a prefix test: the line must start with the path and the
            // byte count found on disk, while the text after "bytes" is left open.
            EXPECT_EQ(run.out.rfind(out + ": " + std::to_string(fs::file_size(out)) + " bytes", 0),
                      0u)
                << run.out;
        }
        DocumentPtr back = Read(out);
        ASSERT_NE(back, nullptr);
        // Both sides decode the saved file, not the input, because lossy coding and fewer colours
        // may change the pixels.
        test::ExpectSameFrames(test::DecodeWithImageMagick(out), test::DocumentFrames(*back));
        if (c.maxColours != 0) {
            // The set needs a strict order for Rgb, so the lambda compares red, then green, then
            // blue. Entries of equal colour count once, even under different indices.
            std::set<Rgb, bool (*)(Rgb, Rgb)> colours([](Rgb a, Rgb b) {
                return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue);
            });
            // The set lives outside this loop, so the limit holds for the animation as a whole and
            // not frame by frame.
            for (const ImageBlock* image : Images(*back)) {
                const FrameReader frame = ReadFrame(*image);
                for (size_t i = 0; i < frame.Size(); ++i) {
                    // Index 0 is left out of the visible colours. The others are looked up in the
                    // global table, so the count relies on the saved frames using that table.
                    if (frame.Pixels()[i] != 0) {
                        colours.insert(back->globalColours[frame.Pixels()[i]]);
                    }
                }
            }
            EXPECT_LE(colours.size(), c.maxColours);
        }
        // The next case saves under the same name, and a leftover file could hide a save that
        // wrote nothing.
        fs::remove(out);
    }
}

TEST(KvgifOptimiseTest, BadValuesAndMissedTargetsWriteNothing) {
    TempFolder dir;
    uint64_t exactSize = 0;
    const std::string in = WriteAnimation(dir, exactSize);
    const std::string out = dir.File("out.gif");
    struct Refusal {
        std::vector<std::string> options;
        std::string message; // the start of the one line; empty: a usage line
    };
    const std::string sizeText = "the size target must be a byte count (K and M suffixes "
                                 "allowed) of at least 35 bytes (error 500)";
    // Several values sit just outside their range: 34 against a minimum of 35, 201 against 200, 1
    // and 257 against 2 to 256. A target of 40 passes the range check but cannot be met, so its
    // message names the output file and stops before the size reached, which depends on the
    // encoder.
    const Refusal cases[] = {
        {{"--max-size", "0"}, "kvgif: --max-size 0: " + sizeText},
        {{"--max-size", "34"}, "kvgif: --max-size 34: " + sizeText},
        {{"--max-size", "two"}, "kvgif: --max-size two: " + sizeText},
        {{"--max-size", "2X"}, "kvgif: --max-size 2X: " + sizeText},
        {{"--lossy", "201"},
         "kvgif: --lossy 201: the lossy level is a whole number from 0 to 200 (error 502)"},
        {{"--lossy", "-1"},
         "kvgif: --lossy -1: the lossy level is a whole number from 0 to 200 (error 502)"},
        {{"--colours", "1"}, "kvgif: --colours 1: the colour count goes from 2 to 256 (error 503)"},
        {{"--colours", "257"},
         "kvgif: --colours 257: the colour count goes from 2 to 256 (error 503)"},
        {{"--dither", "fancy"},
         "kvgif: --dither fancy: the dithering is none, ordered or "
         "diffusion, with a strength from 0 to 100 (error 504)"},
        {{"--dither", "diffusion:150"},
         "kvgif: --dither diffusion:150: the dithering is none, "
         "ordered or diffusion, with a strength from 0 to 100 "
         "(error 504)"},
        {{"--max-size", "40"},
         "kvgif: " + out +
             ": the size target cannot be reached with the "
             "steps allowed; nothing written (error 501); the smallest reached "
             "is "},
        {{"--max-size"}, ""},
    };
    for (const Refusal& c : cases) {
        ExpectSaveRefused(in, out, c.options, c.message);
    }
    // An input that cannot be read.
    const KvgifRun run = RunKvgif({"save", dir.File("missing.gif"), out, "--max-size", "1M"});
    // Only the status and the absence of output are checked for the unreadable input, not its
    // message.
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(fs::exists(out));
    // Only in.gif may remain. All the refusals above used this folder, so one count at the end
    // covers any file they left.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "no trial file left behind";
}

} // namespace
} // namespace kv
