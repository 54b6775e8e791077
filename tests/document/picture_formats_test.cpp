// PNG, APNG, WebP and PNG sequences: round trips through each format back to
// GIF, the composition of APNG frames built by hand, the conversion of true
// colour, and the refusals of damaged or mismatched input.

#include "apng_reader.h"
#include "colour_test_documents.h"
#include "file_bytes.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "natural_order.h"
#include "picture_file.h"
#include "png_chunks.h"
#include "png_sequence.h"
#include "png_writer.h"
#include "rgba_animation.h"
#include "shell_command.h"
#include "temp_folder.h"
#include "webp_file.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// One entry for each image block in document order, so comparing two of these lists also checks
// that the numbers of frames agree.
std::vector<uint16_t> Delays(const GifDocument& doc) {
    std::vector<uint16_t> delays;
    for (const ImageBlock* image : Images(doc)) {
        delays.push_back(image->delay);
    }
    return delays;
}

// Three frames of 6 x 4 (times scale) with transparency, a moving square and colours of
// every channel, delays 7, 20 and 150, repeated 3 more times; written and
// read back as GIF, so it is what a GIF reader gives.
DocumentPtr ReadBackGif(const std::string& path) {
    // A failed read is only recorded here, because a gtest ASSERT cannot be used in a function
    // that returns a value. Callers test the returned pointer for null before they use it.
    GifDocument* read = nullptr;
    const FileResult result = ReadGif(path.c_str(), &read);
    DocumentPtr doc(read);
    EXPECT_TRUE(result.ok()) << result.code;
    return doc;
}

// scale: each pixel of the pictures becomes a square of that side.
DocumentPtr MakeOriginal(const test::TempFolder& dir, uint32_t scale = 1) {
    DocumentPtr doc = MakeColourDocument(6 * scale, 4 * scale);
    doc->globalColours[1] = Rgb{200, 10, 10};
    doc->globalColours[2] = Rgb{10, 200, 10};
    doc->globalColours[3] = Rgb{10, 10, 200};
    doc->globalColours[4] = Rgb{250, 250, 250};
    const std::vector<std::vector<std::string>> pictures = {
        {"aabbcc", "aabbcc", "......", "dddddd"},
        {"aabbcc", "add.cc", "..d...", "dddddd"},
        {"......", "aa.dcc", "...d..", "dddddd"},
    };
    const uint16_t delays[] = {7, 20, 150};
    for (size_t f = 0; f < pictures.size(); ++f) {
        std::vector<uint8_t> pixels;
        for (size_t r = pictures[f].size() * scale; r-- > 0;) {
            for (const char c : pictures[f][r / scale]) {
                // A dot is index 0 and the letters a to d are indexes 1 to 4, the four colours set
                // above. Each index is inserted scale times, which widens the pixel to match the
                // repeated rows.
                pixels.insert(pixels.end(), scale, c == '.' ? 0 : uint8_t(c - 'a' + 1));
            }
        }
        ImageBlock* image = AddFrame(doc.get(), pixels);
        image->hasControl = 1;
        image->delay = delays[f];
        image->colourBits = 8;
    }
    // Four plays in all: the first one and three repeats.
    SetDocumentPlays(doc.get(), 4);
    // The file stays in the caller's folder under this name. Later tests read it as a sample GIF,
    // delete it before listing the folder, or expect it among the files left over.
    const std::string path = dir.File("original.gif");
    EXPECT_TRUE(WriteGif(path.c_str(), doc.get()).ok());
    return ReadBackGif(path);
}

// Returns null after a recorded failure when the reader gives no document; the message adds the
// path and the file the reader blames, which differ when a picture inside a sequence is at fault.
DocumentPtr ReadPicture(const std::string& path) {
    GifDocument* read = nullptr;
    const FileResult result = ReadPictureFile(path.c_str(), &read);
    DocumentPtr doc(read);
    EXPECT_TRUE(result.ok()) << path << ": error " << result.code << " on " << result.fileName;
    return doc;
}

struct RoundTrip {
    const char* format;
    const char* output; // name in the test's folder
    PictureFormat expected;
    bool keepsTiming; // delays and loop count; a sequence has one delay for all
};

// Each case goes from the document to the format, back to a document, out as GIF and in again.
// Only composed frames are compared, so a format may store other rectangles or another palette and
// still pass, as long as each frame looks the same.
TEST(PictureFormats, RoundTripsBackToGifKeepTheComposedFrames) {
    const RoundTrip cases[] = {
        {"APNG", "round.png", PictureFormat::kPng, true},
        {"lossless WebP", "round.webp", PictureFormat::kWebp, true},
        {"PNG sequence", "round-frames/", PictureFormat::kPngSequence, false},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.format);
        const test::TempFolder dir;
        DocumentPtr original = MakeOriginal(dir);
        ASSERT_NE(original, nullptr);
        const std::string out = dir.File(c.output);
        // Nothing exists under this path yet, so the format has to come from the name alone. After
        // writing, the format found for what is now on disk must agree, which for the sequence
        // means recognising a folder.
        ASSERT_EQ(OutputFormatForName(out.c_str()), c.expected);
        ASSERT_TRUE(WritePictureFile(out.c_str(), *original, c.expected).ok());
        EXPECT_EQ(PictureFormatOfFile(out.c_str()), c.expected);

        DocumentPtr read = ReadPicture(out);
        ASSERT_NE(read, nullptr);
        const std::string back = dir.File("back.gif");
        ASSERT_TRUE(WriteGif(back.c_str(), read.get()).ok());
        DocumentPtr again = ReadBackGif(back);
        ASSERT_NE(again, nullptr);
        test::ExpectSameFrames(test::DocumentFrames(*again), test::DocumentFrames(*original));
        if (c.keepsTiming) {
            EXPECT_EQ(Delays(*again), Delays(*original));
            EXPECT_EQ(PlaysOfDocument(*again), 4u);
        } else {
            // The delays 7, 20 and 150 are lost in plain PNG files, so all three frames come back
            // with the default delay of the settings. The number of plays is not compared for this
            // case.
            EXPECT_EQ(Delays(*again), std::vector<uint16_t>(3, SequenceSettings{}.delay));
        }
    }
}

TEST(PictureFormats, SequenceFilesAreNumberedFromOneAndReadInNaturalOrder) {
    const test::TempFolder dir;
    DocumentPtr original = MakeOriginal(dir);
    ASSERT_NE(original, nullptr);
    const std::string stem = dir.File("anim");
    ASSERT_TRUE(WritePngSequence(stem, *original).ok());
    for (const char* name : {"anim-0001.png", "anim-0002.png", "anim-0003.png"}) {
        EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    }
    // Renamed so that plain byte order would put the last frame first.
    fs::rename(dir.path() / "anim-0001.png", dir.path() / "f2.png");
    // Plain byte order would give f10, f2, f9, since '1' sorts before '2'. By value the order is
    // 2, 9, 10, which matches frames one, two and three.
    fs::rename(dir.path() / "anim-0002.png", dir.path() / "f9.png");
    fs::rename(dir.path() / "anim-0003.png", dir.path() / "f10.png");
    // Without the GIF the folder holds just the three renamed pictures, so the count below does
    // not hang on how a GIF would be treated.
    fs::remove(dir.path() / "original.gif");
    const std::vector<std::string> files = PictureFilesInFolder(dir.path().c_str());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(fs::path(files[0]).filename(), "f2.png");
    EXPECT_EQ(fs::path(files[2]).filename(), "f10.png");

    SequenceSettings settings;
    settings.delay = 33;
    GifDocument* read = nullptr;
    ASSERT_TRUE(ReadPictureSequence(files, settings, "seq", &read).ok());
    DocumentPtr doc(read);
    // The original frames differ from each other, so this also fails if the files were read in the
    // wrong order.
    test::ExpectSameFrames(test::DocumentFrames(*doc), test::DocumentFrames(*original));
    EXPECT_EQ(Delays(*doc), std::vector<uint16_t>(3, 33));
}

// A picture of one colour made by ImageMagick, named by the file's extension
// (BMP with the header of 40 bytes that the BMP reader knows).
void MakeSolidPicture(const std::string& path, const char* size, const char* colour) {
    const std::string out =
        path.ends_with(".bmp") ? "BMP3:" + test::ShellQuote(path) : test::ShellQuote(path);
    // Needs ImageMagick's convert on the search path. Its messages are discarded, so a failure
    // shows through the exit status and the command printed with it. Quality 100 keeps the JPEG
    // loss small enough for the tolerance used by the caller.
    const std::string command = std::string("convert -size ") + size + " 'xc:" + colour +
                                "' -quality 100 " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The pictures are made in the reverse of their natural order and each has a different format, so
// a reader that follows creation order, or groups files by extension, gets the colours wrong. The
// text file must be passed over without an error.
TEST(PictureFormats, SequencesOfPngJpegAndBmpPicturesReadInNaturalOrder) {
    const test::TempFolder dir;
    MakeSolidPicture(dir.File("shot10.bmp"), "5x3", "#1e1ec8");
    MakeSolidPicture(dir.File("shot2.jpg"), "5x3", "#1ec81e");
    MakeSolidPicture(dir.File("shot1.png"), "5x3", "#c81e1e");
    test::WriteBytesTo(dir.path() / "notes.txt", std::vector<uint8_t>{'h', 'i'});
    SequenceSettings settings;
    settings.delay = 25;
    GifDocument* read = nullptr;
    const FileResult result = ReadPictureFolder(dir.path().c_str(), settings, &read);
    DocumentPtr doc(read);
    ASSERT_TRUE(result.ok()) << result.code << " " << result.fileName;
    EXPECT_EQ(Delays(*doc), std::vector<uint16_t>(3, 25));
    RgbaAnimation frames;
    ASSERT_EQ(RgbaFromDocument(*doc, &frames), kErrNone);
    ASSERT_EQ(frames.frames.size(), 3u);
    EXPECT_EQ(frames.width, 5u);
    // Hexadecimal c8 is 200 and 1e is 30, so frame i has its high value in channel i. Two frames
    // swapped would be off by 170, far beyond the tolerance of 3. Checking the first pixel is
    // enough because each picture has a single colour.
    const uint8_t expected[3][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t channel = 0; channel < 3; ++channel) {
            // JPEG keeps a flat colour within a step or two.
            EXPECT_NEAR(frames.frames[i].rgba[channel], expected[i][channel], 3)
                << "frame " << i << " channel " << channel;
        }
    }

    // A damaged JPEG, or a picture of another size, is refused by its name.
    std::vector<uint8_t> jpeg = test::ReadBytes(dir.path() / "shot2.jpg");
    // This file and the wide picture are added only now, because the folder read above expects
    // exactly three pictures.
    jpeg.resize(jpeg.size() / 2);
    test::WriteBytesTo(dir.path() / "cut.jpg", jpeg);
    MakeSolidPicture(dir.File("wide.bmp"), "6x3", "#1e1ec8");
    struct Case {
        const char* file;
        ErrorCode expected;
    };
    for (const Case& c :
         {Case{"cut.jpg", kErrSequencePicture}, Case{"wide.bmp", kErrSequenceSize}}) {
        GifDocument* refused = nullptr;
        // The intact 5 x 3 picture comes first and sets the size, so the 6 x 3 one is the
        // mismatch. The error must name the second file in both cases.
        const FileResult failed = ReadPictureSequence({dir.File("shot1.png"), dir.File(c.file)},
                                                      settings, "seq", &refused);
        EXPECT_EQ(refused, nullptr);
        // Matters only when the expectation above has failed and a document did come back; it is
        // then released instead of leaked.
        FreeDocument(refused);
        EXPECT_EQ(failed.code, c.expected) << c.file;
        EXPECT_EQ(failed.fileName, dir.File(c.file));
    }
}

TEST(PictureFormats, RewritingASequenceRemovesOnlyTheFramesItNoLongerHas) {
    const test::TempFolder dir;
    DocumentPtr original = MakeOriginal(dir);
    ASSERT_NE(original, nullptr);
    const fs::path out = dir.path() / "out";
    ASSERT_TRUE(WritePictureFile(out.c_str(), *original, PictureFormat::kPngSequence).ok());
    // Left there by an earlier, longer export, and files that are not frames.
    fs::copy_file(out / "frame-0003.png", out / "frame-0012.png");
    // Each name misses the frame pattern in one respect: another extension, two digits instead of
    // four, a different stem, an extension in capitals, or no likeness at all. The second export
    // must leave all of them alone.
    const char* kept[] = {"frame-0003.txt", "frame-12.png", "frames-0005.png", "frame-0007.PNG",
                          "notes.txt"};
    for (const char* name : kept) {
        test::WriteBytesTo(out / name, std::vector<uint8_t>{1});
    }
    // The loop only finds the last image; the block is removed after the loop has ended, so the
    // list is not changed while it is being walked. Two frames remain, which makes numbers 3 and
    // 12 stale.
    ImageBlock* last = nullptr;
    for (ImageBlock* image : Images(*original)) {
        last = image;
    }
    RemoveBlock(original.get(), last);
    ASSERT_TRUE(WritePictureFile(out.c_str(), *original, PictureFormat::kPngSequence).ok());
    EXPECT_TRUE(fs::exists(out / "frame-0002.png"));
    EXPECT_FALSE(fs::exists(out / "frame-0003.png"));
    EXPECT_FALSE(fs::exists(out / "frame-0012.png"));
    for (const char* name : kept) {
        EXPECT_TRUE(fs::exists(out / name)) << name;
    }
}

TEST(PictureFormats, NaturalOrderCountsRunsOfDigitsByValue) {
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // By bytes frame10 would come before frame2, as '1' is less than '2'; by value 10 is greater
    // than 2, and the pair is tried both ways round. A name that is the start of another comes
    // first. For f01 and f1 both numbers are 1, so the byte '0' against '1' settles it.
    const Case cases[] = {
        {"frame2", "frame10", true},
        {"frame10", "frame2", false},
        {"img007", "img8", true},
        {"a1b2", "a1b10", true},
        {"Frame3", "frame4", true},
        {"x", "x1", true},
        {"b", "a10", false},
        {"f01", "f1", true}, // equal values: byte order decides
        {"frame9.png", "frame10.png", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

// An APNG of RGBA frames, built here with zlib alone.
struct HandFrame {
    uint32_t left, top, width, height;
    std::vector<uint8_t> rgba;
    // Disposal 0 keeps the frame, 1 clears its rectangle and 2 restores what was there before.
    // Blend 0 replaces the pixels, alpha included, and 1 draws over them.
    uint8_t dispose, blend;
    // Together a fraction of a second: 1 and 10 mean a tenth, which the document's unit of
    // hundredths expresses as 10.
    uint16_t delayNumerator, delayDenominator;
};

// Gives the zlib stream of one frame. PNG wants a filter byte before each line, and 0 means
// unfiltered, so a 3 x 1 frame packs 1 + 3 * 4 = 13 bytes.
std::vector<uint8_t> Deflated(const HandFrame& frame) {
    std::vector<uint8_t> lines;
    for (uint32_t y = 0; y < frame.height; ++y) {
        lines.push_back(0);
        lines.insert(lines.end(), frame.rgba.begin() + y * frame.width * 4,
                     frame.rgba.begin() + (y + 1) * frame.width * 4);
    }
    // The buffer starts at the largest size the result can have. compress2 then stores the real
    // length in size, and the vector is cut to it so that no unused bytes get into the chunk.
    uLongf size = compressBound(uLong(lines.size()));
    std::vector<uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, lines.data(), uLong(lines.size()), 9), Z_OK);
    packed.resize(size);
    return packed;
}

// Writes the chunks in the order APNG needs: header, animation control, then a frame control
// before the data of each frame, and the end chunk. The first frame has to fill the whole canvas,
// because its data is also the still picture that the header describes.
std::vector<uint8_t> HandApng(uint32_t width, uint32_t height, const std::vector<HandFrame>& frames,
                              uint32_t plays) {
    std::vector<uint8_t> file(std::begin(kPngSignature), std::end(kPngSignature));
    std::vector<uint8_t> header;
    AppendU32Be(header, width);
    AppendU32Be(header, height);
    // 8 bits a channel, colour type 6 for RGBA, then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendPngChunk(file, "IHDR", header);
    std::vector<uint8_t> control;
    AppendU32Be(control, uint32_t(frames.size()));
    AppendU32Be(control, plays);
    AppendPngChunk(file, "acTL", control);
    // One counter serves both fcTL and fdAT chunks, and numbers must rise without gaps. The first
    // frame uses only 0, since IDAT carries no number; the second uses 1 and 2, the third 3 and 4.
    uint32_t sequence = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const HandFrame& f = frames[i];
        control.clear();
        for (uint32_t v : {sequence++, f.width, f.height, f.left, f.top}) {
            AppendU32Be(control, v);
        }
        AppendU16Be(control, f.delayNumerator);
        AppendU16Be(control, f.delayDenominator);
        control.push_back(f.dispose);
        control.push_back(f.blend);
        AppendPngChunk(file, "fcTL", control);
        if (i == 0) {
            AppendPngChunk(file, "IDAT", Deflated(f));
        } else {
            std::vector<uint8_t> data;
            AppendU32Be(data, sequence++);
            const std::vector<uint8_t> packed = Deflated(f);
            data.insert(data.end(), packed.begin(), packed.end());
            AppendPngChunk(file, "fdAT", data);
        }
    }
    AppendPngChunk(file, "IEND", nullptr, 0);
    return file;
}

TEST(PictureFormats, ApngFramesAreComposedWithTheirDisposalAndBlending) {
    const std::vector<uint8_t> red = {255, 0, 0, 255}, green = {0, 255, 0, 255},
                               blue = {0, 0, 255, 255}, clear = {0, 0, 0, 0},
                               halfWhite = {255, 255, 255, 128};
    auto join = [](std::initializer_list<std::vector<uint8_t>> pixels) {
        std::vector<uint8_t> all;
        for (const auto& p : pixels) {
            all.insert(all.end(), p.begin(), p.end());
        }
        return all;
    };
    // 3 x 1: red green red, kept; blue over the middle then restored; a
    // clear pixel "over" the left one changes nothing, then cleared by
    // background disposal; "source" puts a clear pixel in place.
    const std::vector<HandFrame> frames = {
        {0, 0, 3, 1, join({red, green, red}), 0, 0, 1, 10},
        {1, 0, 1, 1, blue, 2, 0, 25, 100},
        {0, 0, 1, 1, clear, 1, 1, 3, 0}, // denominator 0: hundredths
        {2, 0, 1, 1, clear, 0, 0, 1, 1},
        {1, 0, 1, 1, halfWhite, 0, 1, 0, 1},
    };
    const std::vector<uint8_t> file = HandApng(3, 1, frames, 2);
    RgbaAnimation animation;
    ASSERT_EQ(DecodeApng(file.data(), file.size(), &animation), kErrNone);
    EXPECT_EQ(animation.plays, 2u);
    ASSERT_EQ(animation.frames.size(), 5u);
    // In the fourth picture the left pixel is clear through the disposal of the third frame and
    // the right one through its own source blending. In the last, white at alpha 128 over opaque
    // green gives 255 * 128 / 255 = 128 for red and blue, while green stays 255.
    const std::vector<std::vector<uint8_t>> expected = {
        join({red, green, red}),
        join({red, blue, red}),
        join({red, green, red}),
        join({clear, green, clear}),
        join({clear, {128, 255, 128, 255}, clear}),
    };
    // In hundredths of a second: 1/10 is 10, 25/100 is 25, 3 over a zero denominator is 3, 1/1 is
    // 100 and 0/1 is 0.
    const uint16_t delays[] = {10, 25, 3, 100, 0};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(animation.frames[i].rgba, expected[i]) << "frame " << i;
        EXPECT_EQ(animation.frames[i].delay, delays[i]) << "frame " << i;
    }
}

TEST(PictureFormats, TrueColourSharesOnePaletteAndAlphaBelowTheThresholdIsTransparent) {
    RgbaAnimation animation;
    animation.width = 40;
    animation.height = 20;
    for (int f = 0; f < 2; ++f) {
        RgbaFrame frame;
        // Red holds the low eight bits of i and green the bits from the third up, so together they
        // tell all 800 values apart even though red wraps at 256. Blue is 0 or 100 and separates
        // the frames. Every third pixel has alpha 100, the others 200.
        for (uint32_t i = 0; i < animation.width * animation.height; ++i) {
            // 800 colours a frame, different in each frame.
            frame.rgba.insert(frame.rgba.end(), {uint8_t(i), uint8_t(i >> 2), uint8_t(f * 100),
                                                 uint8_t(i % 3 == 0 ? 100 : 200)});
        }
        animation.frames.push_back(frame);
    }
    DocumentPtr doc;
    ASSERT_EQ(DocumentFromRgba(animation, TrueColourImport{}, "rgba", &doc), kErrNone);
    std::vector<test::RgbaImage> frames = test::DocumentFrames(*doc);
    ASSERT_EQ(frames.size(), 2u);
    // The largest difference found in a single channel over both frames, not an average, so one
    // badly matched pixel is enough to fail.
    int worst = 0;
    for (size_t f = 0; f < 2; ++f) {
        for (size_t i = 0; i < animation.width * animation.height; ++i) {
            const uint8_t* in = &animation.frames[f].rgba[i * 4];
            const uint8_t* out = &frames[f].rgba[i * 4];
            // Alpha becomes all or nothing at 128: 100 turns into 0 and 200 into 255. Colours are
            // compared only where the result is opaque, since a transparent pixel shows none.
            ASSERT_EQ(out[3], in[3] < 128 ? 0 : 255) << "pixel " << i;
            if (out[3] != 0) {
                for (int k = 0; k < 3; ++k) {
                    worst = std::max(worst, std::abs(int(out[k]) - int(in[k])));
                }
            }
        }
    }
    // 255 entries for about 1070 opaque colours spread over the cube.
    EXPECT_LE(worst, 24);
    // A shared palette that leaves many of its entries unused fails here, even if the largest
    // difference is within the limit.
    EXPECT_GT(UsedColourCount(doc.get()), 200);
}

struct Refusal {
    const char* what;
    std::vector<uint8_t> bytes;
    // The APNG and WebP readers have the same signature, so one loop can run both.
    FileResult (*reader)(const uint8_t*, size_t, const char*, GifDocument**);
    ErrorCode expected;
};

TEST(PictureFormats, DamagedFilesAreRefusedWithTheirOwnCodes) {
    const test::TempFolder dir;
    DocumentPtr original = MakeOriginal(dir);
    ASSERT_NE(original, nullptr);
    std::vector<uint8_t> apng;
    ASSERT_EQ(EncodeApng(*original, &apng), kErrNone);
    std::vector<uint8_t> webp;
    ASSERT_EQ(EncodeWebp(*original, WebpSettings{}, &webp), kErrNone);
    const std::vector<uint8_t> gif = test::ReadBytes(dir.path() / "original.gif");

    std::vector<uint8_t> flipped = apng;
    // The last 12 bytes are IEND and the 4 before them the checksum of the chunk in front.
    // Counting back 20 thus reaches the fourth byte from the end of that chunk's data, and its
    // stored checksum no longer fits.
    flipped[flipped.size() - 20] ^= 0x40; // inside the last frame's data
    const std::vector<uint8_t> cut(apng.begin(), apng.begin() + std::ptrdiff_t(apng.size() - 30));
    // Unlike the cut above, this file stops exactly at a chunk boundary and every remaining chunk
    // is whole. It must still be refused, because the end marker is required.
    std::vector<uint8_t> noEnd(apng.begin(), apng.end() - 12); // IEND dropped
    const std::vector<uint8_t> webpCut(webp.begin(),
                                       webp.begin() + std::ptrdiff_t(webp.size() / 2));

    const Refusal cases[] = {
        {"GIF read as PNG", gif, ReadApngFromMemory, kErrNotPng},
        {"APNG read as WebP", apng, ReadWebpFromMemory, kErrNotWebp},
        {"a byte changed: CRC fails", flipped, ReadApngFromMemory, kErrPngChunk},
        {"cut inside a chunk", cut, ReadApngFromMemory, kErrPngChunk},
        {"no IEND", noEnd, ReadApngFromMemory, kErrPngChunk},
        {"WebP cut in half", webpCut, ReadWebpFromMemory, kErrWebpData},
    };
    for (const Refusal& c : cases) {
        GifDocument* read = nullptr;
        // Bytes in memory have no path, so the name passed in is what the result must report.
        const FileResult result = c.reader(c.bytes.data(), c.bytes.size(), "damaged", &read);
        EXPECT_EQ(read, nullptr) << c.what;
        FreeDocument(read);
        EXPECT_EQ(result.code, c.expected) << c.what;
        EXPECT_EQ(result.fileName, "damaged") << c.what;
    }
}

TEST(PictureFormats, SequenceRefusalsNameTheFileConcerned) {
    const test::TempFolder dir;
    DocumentPtr original = MakeOriginal(dir);
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(WritePngSequence(dir.File("ok"), *original).ok());
    std::vector<uint8_t> png;
    ASSERT_EQ(EncodePngFrame(*original, **Images(*original).begin(), &png), kErrNone);
    // Changes one byte near the end of an otherwise valid picture, so the file still starts as a
    // PNG and fails only when its contents are checked.
    png[png.size() - 20] ^= 0x40;
    test::WriteBytesTo(dir.path() / "damaged.png", png);
    // One column narrower than the 6 x 4 original; the 20 pixels are its 5 x 4 cells.
    DocumentPtr other = MakeColourDocument(5, 4);
    AddFrame(other.get(), std::vector<uint8_t>(20, 1));
    ASSERT_TRUE(WritePngSequence(dir.File("small"), *other).ok());
    fs::create_directory(dir.path() / "empty");

    struct Case {
        const char* what;
        std::vector<std::string> files;
        ErrorCode expected;
        std::string named;
    };
    // The lists with files start with a good picture, so the name reported must be that of the
    // second one. A missing file keeps the general open error instead of a sequence code. With no
    // file to blame, the name given for the whole sequence is reported.
    const Case cases[] = {
        {"a damaged picture",
         {dir.File("ok-0001.png"), dir.File("damaged.png")},
         kErrSequencePicture,
         dir.File("damaged.png")},
        {"a picture of another size",
         {dir.File("ok-0001.png"), dir.File("small-0001.png")},
         kErrSequenceSize,
         dir.File("small-0001.png")},
        {"not a picture",
         {dir.File("ok-0001.png"), dir.File("original.gif")},
         kErrSequencePicture,
         dir.File("original.gif")},
        {"a missing file",
         {dir.File("ok-0001.png"), dir.File("gone.png")},
         kErrOpen,
         dir.File("gone.png")},
        {"no file", {}, kErrEmptySequence, "seq"},
    };
    for (const Case& c : cases) {
        GifDocument* read = nullptr;
        const FileResult result = ReadPictureSequence(c.files, SequenceSettings{}, "seq", &read);
        EXPECT_EQ(read, nullptr) << c.what;
        FreeDocument(read);
        EXPECT_EQ(result.code, c.expected) << c.what;
        EXPECT_EQ(result.fileName, c.named) << c.what;
    }
    GifDocument* read = nullptr;
    // An existing folder without pictures ends in the same error as an empty list.
    EXPECT_EQ(ReadPictureFolder(dir.File("empty").c_str(), SequenceSettings{}, &read).code,
              kErrEmptySequence);
    FreeDocument(read);
}

TEST(PictureFormats, FailedWritesLeaveNothingBehind) {
    const test::TempFolder dir;
    DocumentPtr original = MakeOriginal(dir);
    ASSERT_NE(original, nullptr);
    // The second frame's name is taken by a folder: the first frame must not
    // stay either.
    fs::create_directory(dir.path() / "seq-0002.png");
    // The first frame can be written before the second name turns out to be taken, so passing
    // needs the finished file to be removed again. The error names the second frame's path.
    const FileResult sequence = WritePngSequence(dir.File("seq"), *original);
    EXPECT_EQ(sequence.code, kErrCreate);
    EXPECT_EQ(sequence.fileName, dir.File("seq-0002.png"));
    EXPECT_FALSE(fs::exists(dir.path() / "seq-0001.png"));

    WebpSettings settings;
    settings.lossless = false;
    // One above the top of WebP's quality range of 0 to 100. Lossy mode is switched on so that the
    // quality counts.
    settings.quality = 101;
    EXPECT_EQ(WriteWebp(dir.File("bad.webp").c_str(), *original, settings).code, kErrWebpQuality);
    EXPECT_EQ(WriteApng(dir.File("missing/out.png").c_str(), *original).code, kErrCreate);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before comparing. Only the
    // sample GIF and the blocking folder may remain, which also rules out a partial bad.webp or a
    // temporary file under some other name.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"original.gif", "seq-0002.png"}));
}

TEST(PictureFormats, LossyWebpStaysCloseAndKeepsTiming) {
    const test::TempFolder dir;
    // Areas of 8 x 8: lossy WebP halves the colour resolution, so single
    // pixels of pure colours would bleed.
    DocumentPtr original = MakeOriginal(dir, 8);
    ASSERT_NE(original, nullptr);
    WebpSettings settings;
    settings.lossless = false;
    settings.quality = 90;
    std::vector<uint8_t> lossy;
    ASSERT_EQ(EncodeWebp(*original, settings, &lossy), kErrNone);
    GifDocument* read = nullptr;
    ASSERT_TRUE(ReadWebpFromMemory(lossy.data(), lossy.size(), "lossy", &read).ok());
    DocumentPtr doc(read);
    EXPECT_EQ(Delays(*doc), Delays(*original));
    const auto got = test::DocumentFrames(*doc);
    const auto want = test::DocumentFrames(*original);
    ASSERT_EQ(got.size(), want.size());
    // Alpha is kept exactly; colours on average within a few levels (edges
    // between pure colours ring, as in any lossy picture).
    double error = 0;
    // Opaque pixels are counted in the original. Transparent ones are left out of the sum, as
    // their colour is never seen and would distort the average.
    size_t opaque = 0;
    for (size_t f = 0; f < got.size(); ++f) {
        for (size_t i = 0; i < got[f].rgba.size(); i += 4) {
            ASSERT_EQ(got[f].rgba[i + 3], want[f].rgba[i + 3])
                << "frame " << f << " pixel " << i / 4;
            if (want[f].rgba[i + 3] != 0) {
                ++opaque;
                for (int k = 0; k < 3; ++k) {
                    error += std::abs(int(got[f].rgba[i + k]) - int(want[f].rgba[i + k]));
                }
            }
        }
    }
    // The sum runs over three channels a pixel, hence the factor 3. An average below 8 lets single
    // edge pixels be far off while the picture as a whole stays close.
    EXPECT_LT(error / double(opaque * 3), 8.0);
}

} // namespace
} // namespace kv
