/*
 * Checks the GIF writer by saving small synthetic animations and comparing the result with what
 * the document showed before. A builder makes documents in memory, a save returns the bytes of the
 * file, and a small block walker reduces those to flags, rectangles and sub-block lengths, while
 * the project's own reader and ImageMagick decode the pixels. Saving also changes the document in
 * memory, since palette entries and pixel indices are renumbered together, so expected frames and
 * colours have to be taken before the save they are compared with. Files go to a temporary folder
 * that a test creates for itself.
 */
#include "colour.h"
#include "frame_access.h"
#include "frame_preparation.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "gif_writer.h"
#include "palette_compaction.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

using test::TempFolder;

// Builds a document as the editor holds it: full-canvas frames on the
// global palette, index 0 transparent.
class DocumentBuilder {
  public:
    DocumentBuilder(uint32_t width, uint32_t height, int colours = 8) : doc_(NewDocument("t")) {
        doc_->canvasWidth = width;
        doc_->canvasHeight = height;
        doc_->globalColourBits = 8;
        // Green is 255 - i, so no two entries made here share a colour, and a mixed-up index shows
        // as a wrong colour. The products wrap at 256: entry 200 is (232, 55, 152).
        for (int i = 1; i < 256; ++i) {
            doc_->globalColours[i] = Rgb{uint8_t(i * 37), uint8_t(255 - i), uint8_t(i * 11)};
        }
        doc_->globalColours[1] = Rgb{255, 0, 0};
        (void)colours;
    }

    // lines: the frame's pixels, top line first.
    DocumentBuilder& Frame(const std::vector<uint8_t>& lines, uint16_t delay = 10,
                           bool interlaced = false) {
        ImageBlock* image = NewImageBlock();
        const uint32_t w = doc_->canvasWidth;
        const uint32_t h = doc_->canvasHeight;
        image->bufferWidth = w;
        image->bufferHeight = h;
        // Frame copies a full canvas from the caller's vector, so lines must hold at least w * h
        // bytes.
        image->pixels = static_cast<uint8_t*>(std::calloc(size_t(w) * h + 1, 1));
        for (uint32_t y = 0; y < h; ++y) {
            // Pixel rows are stored bottom line first. On a 3 x 2 canvas the top line goes to
            // offset 3 and the bottom line to offset 0.
            std::memcpy(image->pixels + (h - 1 - y) * w, lines.data() + y * w, w);
        }
        image->hasControl = 1;
        // Bit 0 declares a transparent colour. The disposal bits start at 0, so a disposal seen in
        // a written file was chosen during the save.
        image->control[kControlFlags] = 1;
        image->delay = delay;
        // 0x40 is the interlace bit of a GIF image descriptor's flags byte.
        image->interlaced = interlaced ? 0x40 : 0;
        image->colourBits = 8;
        // Width and height sit at offsets 5 and 7, after the separator, left and top. They are
        // 16-bit fields: a width of 70000 is cut to 4464 here, while bufferWidth keeps the full
        // value.
        PutU16(image->descriptor + 5, uint16_t(w));
        PutU16(image->descriptor + 7, uint16_t(h));
        // Inserting after the current last block keeps the frames in the order of the Frame calls.
        InsertBlock(doc_.get(), image, doc_->last);
        return *this;
    }

    // Moves the document out, which makes this the last call on a builder.
    DocumentPtr Take() {
        doc_->coloursStale = 1;
        return std::move(doc_);
    }

  private:
    DocumentPtr doc_;
};

// One image as the file stores it: its rectangle from the image descriptor, and the flags byte of
// the control extension read last before it.
struct WrittenImage {
    uint8_t controlFlags;
    uint16_t left, top, width, height;
};

struct WrittenFile {
    uint8_t screenFlags = 0;
    std::vector<WrittenImage> images;
    std::vector<std::vector<uint8_t>> subBlockLengths; // per extension other than GCE
};

// Walks the block structure of a GIF file.
WrittenFile Parse(const std::vector<uint8_t>& bytes) {
    WrittenFile out;
    // The flags byte follows the 6-byte signature and two 16-bit canvas sizes. The whole header is
    // 13 bytes long, so a global colour table starts at 13.
    out.screenFlags = bytes.at(10);
    size_t at = 13;
    if (out.screenFlags & 0x80) {
        // The low three bits n stand for 2^(n+1) entries of 3 bytes. With flags 0x91, n is 1 and
        // the table takes 3 << 2 = 12 bytes.
        at += 3u << ((out.screenFlags & 7) + 1);
    }
    uint8_t pendingFlags = 0;
    // Must be entered with at on a length byte, and leaves it just past the zero byte that ends
    // the chain. The checked at() throws on a file that breaks off in the middle instead of
    // reading beyond it.
    auto skipSubBlocks = [&](std::vector<uint8_t>* lengths) {
        while (bytes.at(at) != 0) {
            if (lengths) {
                lengths->push_back(bytes[at]);
            }
            at += bytes[at] + 1u;
        }
        ++at;
    };
    while (at < bytes.size() && bytes[at] != 0x3B) {
        if (bytes[at] == 0x21) {
            uint8_t label = bytes.at(at + 1);
            at += 2;
            if (label == 0xF9) {
                // Here at is on the block's size byte, so the flags are one further on. Skipping
                // size + 1 bytes then lands on the terminator, which skipSubBlocks consumes.
                pendingFlags = bytes.at(at + 1);
                at += bytes.at(at) + 1u;
                skipSubBlocks(nullptr);
                continue;
            }
            // Application and plain text extensions begin with a fixed header block. It is skipped
            // so that the recorded lengths cover just the data: the loop extension yields {3}, not
            // {11, 3}.
            if (label == 0xFF || label == 0x01) {
                at += bytes.at(at) + 1u;
            }
            // The entry is added before any data is read, so an extension without data still
            // counts, with an empty list.
            out.subBlockLengths.emplace_back();
            skipSubBlocks(&out.subBlockLengths.back());
        } else if (bytes[at] == 0x2C) {
            WrittenImage image{pendingFlags, GetU16(&bytes.at(at + 1)), GetU16(&bytes.at(at + 3)),
                               GetU16(&bytes.at(at + 5)), GetU16(&bytes.at(at + 7))};
            uint8_t flags = bytes.at(at + 9);
            at += 10;
            // A local colour table, if present, lies between the descriptor and the image data and
            // is sized like the global one.
            if (flags & 0x80) {
                at += 3u << ((flags & 7) + 1);
            }
            ++at; // minimum code size
            skipSubBlocks(nullptr);
            out.images.push_back(image);
        } else {
            // After an unknown byte the position can't be trusted as a block start, so the walk
            // ends here.
            ADD_FAILURE() << "unexpected byte " << int(bytes[at]) << " at " << at;
            break;
        }
    }
    // The loop stops on the trailer without consuming it, so the trailer must be the final byte.
    EXPECT_EQ(at + 1, bytes.size()) << "trailer at the end";
    return out;
}

std::vector<uint8_t> Save(GifDocument* doc, const std::string& path,
                          GifWriteMode mode = GifWriteMode::kExact) {
    // EXPECT is used because ASSERT can't return from a function with a result. After a failed
    // write the test carries on with whatever the path holds.
    EXPECT_EQ(WriteGif(path.c_str(), doc, mode).code, kErrNone);
    return test::ReadBytes(path);
}

const GifWriteMode kModes[] = {GifWriteMode::kExact, GifWriteMode::kUnchangedTransparent};

const char* ModeName(GifWriteMode mode) {
    return mode == GifWriteMode::kExact ? "exact" : "unchanged pixels transparent";
}

std::vector<uint8_t> RandomFrame(std::mt19937& random, size_t size, int colours,
                                 int transparentPercent) {
    std::vector<uint8_t> frame(size);
    // Index 0 is kept for transparent pixels and the others lie in 1..colours, so colours may be
    // at most 255. With 0 percent no pixel is transparent. The standard fixes the sequence of
    // mt19937, so a seed gives the same frames in every run.
    for (uint8_t& p : frame) {
        p = int(random() % 100) < transparentPercent ? 0 : uint8_t(1 + random() % colours);
    }
    return frame;
}

// Each frame lists its pixels top line first and must hold width * height of them, as
// DocumentBuilder copies that many.
struct AnimationCase {
    const char* name;
    uint32_t width, height;
    std::vector<std::vector<uint8_t>> frames;
    bool interlaced = false;
};

std::vector<AnimationCase> Animations() {
    std::vector<AnimationCase> cases;
    cases.push_back({"one frame", 3, 2, {{1, 2, 0, 0, 3, 1}}});
    cases.push_back({"single pixel change", 4, 3, {std::vector<uint8_t>(12, 1), {}}});
    cases.back().frames[1] = cases.back().frames[0];
    cases.back().frames[1][6] = 2;
    cases.push_back(
        {"opaque to transparent and back",
         3,
         2,
         {{1, 1, 1, 2, 2, 2}, {1, 0, 1, 2, 2, 2}, {1, 1, 1, 2, 2, 2}, {0, 0, 0, 0, 0, 0}}});
    cases.push_back(
        {"identical frames",
         3,
         3,
         {{1, 2, 3, 0, 1, 2, 3, 0, 1}, {1, 2, 3, 0, 1, 2, 3, 0, 1}, {1, 2, 3, 0, 1, 2, 3, 0, 1}}});
    {
        AnimationCase sprite{"sprite moving over a transparent background", 10, 8, {}};
        for (int step = 0; step < 6; ++step) {
            std::vector<uint8_t> frame(80, 0);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 2; ++x) {
                    frame[(2 + y) * 10 + step + x] = uint8_t(1 + (x + y) % 2);
                }
            }
            sprite.frames.push_back(frame);
        }
        cases.push_back(sprite);
    }
    {
        // The three random cases draw from this one generator in turn, so changing a case also
        // changes the pixels of those after it.
        std::mt19937 random(99);
        AnimationCase noise{"random frames with transparency", 17, 13, {}};
        for (int i = 0; i < 6; ++i) {
            noise.frames.push_back(RandomFrame(random, 17 * 13, 5, 30));
        }
        cases.push_back(noise);
        // Eleven lines give every interlace pass some work: 0 and 8, then 4, then 2, 6 and 10,
        // then the odd lines.
        AnimationCase interlaced{"interlaced frames", 9, 11, {}, true};
        for (int i = 0; i < 3; ++i) {
            interlaced.frames.push_back(RandomFrame(random, 99, 3, 20));
        }
        cases.push_back(interlaced);
        AnimationCase many{"two hundred colours", 40, 30, {}};
        for (int i = 0; i < 3; ++i) {
            many.frames.push_back(RandomFrame(random, 1200, 200, 5));
        }
        cases.push_back(many);
    }
    cases.push_back({"last frame opaque where the first is transparent",
                     2,
                     2,
                     {{0, 1, 1, 1}, {2, 1, 1, 1}, {2, 2, 1, 1}}});
    cases.push_back({"nothing but transparency", 2, 2, {{0, 0, 0, 0}, {0, 0, 0, 0}}});
    // Small rectangles of 2 outnumber the first frame's 1 in the end, so the
    // palette is reordered while most of each frame lies outside its
    // rectangle.
    cases.push_back({"palette reordered by small rectangles",
                     6,
                     2,
                     {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                      {2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1},
                      {2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 1, 1},
                      {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
                      {3, 3, 2, 2, 2, 2, 3, 3, 2, 2, 2, 2},
                      {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}});
    return cases;
}

// Returns a fresh document on each call, so a save in one mode can't influence the next.
DocumentPtr BuildAnimation(const AnimationCase& c) {
    DocumentBuilder builder(c.width, c.height);
    for (const auto& frame : c.frames) {
        builder.Frame(frame, 10, c.interlaced);
    }
    return builder.Take();
}

TEST(GifWriterTest, WrittenAnimationsShowEveryFrameWhole) {
    TempFolder dir;
    for (const GifWriteMode mode : kModes) {
        for (const AnimationCase& c : Animations()) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << ModeName(mode));
            DocumentPtr doc = BuildAnimation(c);
            const std::vector<test::RgbaImage> expected = test::DocumentFrames(*doc);
            const std::string path = dir.File("out.gif");
            ASSERT_EQ(WriteGif(path.c_str(), doc.get(), mode).code, kErrNone);
            // The document after saving still shows the same frames.
            test::ExpectSameFrames(test::DocumentFrames(*doc), expected);

            GifDocument* readBack = nullptr;
            ASSERT_EQ(ReadGif(path.c_str(), &readBack).code, kErrNone);
            // Takes over the raw pointer at once, so the document is released even if a later
            // check ends the test.
            DocumentPtr owner(readBack);
            {
                SCOPED_TRACE("our reader");
                test::ExpectSameFrames(test::DocumentFrames(*readBack), expected);
            }
            {
                // A second, independent decoder catches mistakes that writer and reader share and
                // that would cancel out in a round trip.
                SCOPED_TRACE("ImageMagick");
                test::ExpectSameFrames(test::DecodeWithImageMagick(path), expected);
            }
        }
    }
}

// A frame of 20 x 3 pixels from its rows, top first, one digit a pixel.
std::vector<uint8_t> Rows(const std::vector<std::string>& rows) {
    std::vector<uint8_t> pixels;
    for (const std::string& row : rows) {
        for (const char c : row) {
            pixels.push_back(uint8_t(c - '0'));
        }
    }
    return pixels;
}

TEST(GifWriterTest, LongRunsOfUnchangedPixelsAreWrittenTransparentInsideTheSameRectangles) {
    // Frame 1 changes two pixels, 36 unchanged pixels apart across a line
    // end; frame 2 makes (0, 0) transparent, so frame 1 is disposed to the
    // background and frame 2, drawn over nothing there, is written as it is;
    // frame 3 changes two pixels 10 unchanged pixels apart, too few to be
    // worth writing as transparent.
    TempFolder dir;
    auto build = [] {
        return DocumentBuilder(20, 3)
            .Frame(Rows({"11111111111111111111", "11111111111111111111", "11111111111111111111"}))
            .Frame(Rows({"11111111111111111111", "12111111111111111111", "11111111111111111113"}))
            .Frame(Rows({"01111111111111111111", "12111111111111111111", "11111111111111111113"}))
            .Frame(Rows({"02111111111111111111", "12111131111111111111", "11111111111111111113"}))
            .Take();
    };
    // Each mode gets its own document, because the first save would already have changed the one
    // passed to it.
    DocumentPtr exactDoc = build();
    DocumentPtr transparentDoc = build();
    const std::string exact = dir.File("exact.gif");
    const std::string transparent = dir.File("transparent.gif");
    const WrittenFile exactFile = Parse(Save(exactDoc.get(), exact));
    const WrittenFile transparentFile =
        Parse(Save(transparentDoc.get(), transparent, GifWriteMode::kUnchangedTransparent));
    ASSERT_EQ(transparentFile.images.size(), exactFile.images.size());
    for (size_t i = 0; i < exactFile.images.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        const WrittenImage& a = exactFile.images[i];
        const WrittenImage& b = transparentFile.images[i];
        // The modes may differ in pixels only, so flags and rectangles have to agree image by
        // image.
        EXPECT_EQ(a.controlFlags, b.controlFlags);
        EXPECT_EQ(std::vector<int>({a.left, a.top, a.width, a.height}),
                  std::vector<int>({b.left, b.top, b.width, b.height}));
    }
    // Bits 2 to 4 hold the disposal method, and 2 means restore to background.
    EXPECT_EQ(exactFile.images[1].controlFlags >> 2 & 7, 2);
    // One character a pixel with lines split by a slash: # is opaque, a dot is transparent.
    const std::string whole = "####################/####################/####################";
    const std::string overNothing =
        ".###################/####################/####################";
    EXPECT_EQ(test::TransparencyOfImagesWithImageMagick(exact),
              (std::vector<std::string>{whole, whole, overNothing, "######/######"}));
    EXPECT_EQ(test::TransparencyOfImagesWithImageMagick(transparent),
              (std::vector<std::string>{
                  whole, "..................../.#................../...................#",
                  overNothing, "######/######"}));
}

TEST(GifWriterTest, FramesAreCutToWhatChanged) {
    TempFolder dir;
    DocumentBuilder builder(4, 3);
    std::vector<uint8_t> base(12, 1);
    std::vector<uint8_t> onePixel = base;
    onePixel[1 * 4 + 2] = 2;
    DocumentPtr doc = builder.Frame(base).Frame(onePixel).Frame(onePixel).Take();
    WrittenFile file = Parse(Save(doc.get(), dir.File("a.gif")));
    ASSERT_EQ(file.images.size(), 3u);
    const WrittenImage& first = file.images[0];
    EXPECT_EQ(first.width, 4);
    EXPECT_EQ(first.height, 3);
    // Disposal 1 leaves the frame in place for the next one to draw on, and bit 0 declares the
    // transparent colour.
    EXPECT_EQ(first.controlFlags, (1 << 2) | 1);
    const WrittenImage& second = file.images[1];
    EXPECT_EQ(second.left, 2);
    EXPECT_EQ(second.top, 1);
    EXPECT_EQ(second.width, 1);
    EXPECT_EQ(second.height, 1);
    // An identical frame redraws a single pixel: decoders refuse empty images.
    const WrittenImage& third = file.images[2];
    EXPECT_EQ(third.width, 1);
    EXPECT_EQ(third.height, 1);
    EXPECT_EQ(third.left, 0);
    EXPECT_EQ(third.top, 0);
}

TEST(GifWriterTest, VanishingPixelsDisposeThePreviousFrameOverThem) {
    // Frame 1 makes the pixel at (0, 0) transparent: frame 0 is disposed to
    // the background over a rectangle holding it, and frame 1 redraws all
    // that frame 0's rectangle covered.
    TempFolder dir;
    DocumentPtr doc = DocumentBuilder(3, 2)
                          .Frame({1, 1, 1, 1, 1, 1})
                          .Frame({0, 1, 1, 1, 1, 1})
                          .Frame({0, 1, 1, 1, 1, 2})
                          .Take();
    WrittenFile file = Parse(Save(doc.get(), dir.File("a.gif")));
    ASSERT_EQ(file.images.size(), 3u);
    EXPECT_EQ(file.images[0].controlFlags >> 2 & 7, 2);
    // The background shows where frame 0 was, so pixels that didn't change have to be drawn again
    // as well.
    EXPECT_EQ(file.images[1].width, 3);
    EXPECT_EQ(file.images[1].height, 2);
    EXPECT_EQ(file.images[1].controlFlags >> 2 & 7, 1);
    // Frame 1 stays in place, so just the pixel that differs, (2, 1), is written.
    EXPECT_EQ(file.images[2].left, 2);
    EXPECT_EQ(file.images[2].top, 1);
    EXPECT_EQ(file.images[2].width, 1);
}

TEST(GifWriterTest, PaletteIsCutToTheColoursInUse) {
    struct Case {
        std::vector<uint8_t> pixels;
        uint8_t screenFlags;
        int colourBits;
    };
    // Bit 7 marks a table, bits 4 to 6 hold the colour bits less one, and so do bits 0 to 2.
    // Colours 1 to 4 plus the transparent entry make 5, which need 3 bits: 0x80 | 2 << 4 | 2 =
    // 0xA2. Without an opaque pixel no table is written and the document keeps its 8 bits.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0x00, 8},
        {{1, 2, 0, 0}, 0x91, 2},
        {{200, 0, 0, 0}, 0x80, 1},
        {{1, 2, 3, 4}, 0xA2, 3},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        DocumentPtr doc = DocumentBuilder(2, 2).Frame(c.pixels).Take();
        const std::vector<test::RgbaImage> expected = test::DocumentFrames(*doc);
        std::vector<uint8_t> bytes = Save(doc.get(), dir.File("p.gif"));
        EXPECT_EQ(bytes[10], c.screenFlags);
        EXPECT_EQ(doc->globalColourBits, c.colourBits);
        // For 0xA2 this is 3 * 8 = 24 bytes, so the control extension is expected at offset 37.
        const size_t tableBytes = (bytes[10] & 0x80) ? 3u * (2u << (bytes[10] & 7)) : 0;
        EXPECT_EQ(bytes.at(13 + tableBytes), 0x21) << "control extension right after the table";
        test::ExpectSameFrames(test::DocumentFrames(*doc), expected);
    }
}

TEST(GifWriterTest, PaletteOrderFollowsUse) {
    // Index 5 is used most, then 3, then 9: they become entries 1, 2, 3.
    DocumentPtr doc = DocumentBuilder(3, 2).Frame({5, 5, 5, 3, 3, 9}).Take();
    // The colours are copied now, because the save reorders the table they stand in.
    const Rgb five = doc->globalColours[5];
    const Rgb nine = doc->globalColours[9];
    doc->backgroundIndex = 9;
    TempFolder dir;
    Save(doc.get(), dir.File("o.gif"));
    EXPECT_EQ(ColourKey(doc->globalColours[1]), ColourKey(five));
    EXPECT_EQ(ColourKey(doc->globalColours[3]), ColourKey(nine));
    // The background index has to follow its colour from entry 9 to entry 3.
    EXPECT_EQ(doc->backgroundIndex, 3);
    const ImageBlock* image = static_cast<const ImageBlock*>(doc->first);
    EXPECT_EQ(image->pixels[0], 2); // bottom-left pixel, once index 3
}

TEST(CompactPaletteTest, EqualCountsKeepTheInsertionOrder) {
    // Pixels per old index; the expected new index of each old index 1..n.
    struct Case {
        std::vector<int> counts;
        std::vector<int> newIndex;
    };
    // Trace of {4, 1, 4, 2}: index 1 starts the list and 2 is appended. Index 3 goes in front of
    // the equal count of 1, giving 3, 1, 2. Index 4 goes before 2, giving 3, 1, 4, 2. Old index 1
    // is therefore new index 2.
    const Case cases[] = {
        {{5, 5}, {1, 2}},       // appended after an equal count: stays behind
        {{3, 5, 5}, {3, 2, 1}}, // inserted: goes in front of the first equal one
        {{1, 2, 3, 4}, {4, 3, 2, 1}},
        {{4, 1, 4, 2}, {2, 4, 1, 3}}, // the later 4 is inserted, so goes first
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels;
        for (size_t i = 0; i < c.counts.size(); ++i) {
            pixels.insert(pixels.end(), size_t(c.counts[i]), uint8_t(i + 1));
        }
        DocumentPtr doc = DocumentBuilder(uint32_t(pixels.size()), 1).Frame(pixels).Take();
        Rgb before[256];
        std::memcpy(before, doc->globalColours, sizeof before);
        CompactPalette(doc.get());
        for (size_t i = 0; i < c.counts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "old index " << i + 1);
            // The remap table is read by old index, the palette and histogram by new index.
            EXPECT_EQ(doc->remapTable[i + 1], uint32_t(c.newIndex[i]));
            EXPECT_EQ(ColourKey(doc->globalColours[c.newIndex[i]]), ColourKey(before[i + 1]));
            EXPECT_EQ(doc->globalHistogram[c.newIndex[i]], uint32_t(c.counts[i]));
        }
    }
}

TEST(CompactPaletteTest, PreparedFramesAreRenumberedAsWholeFrames) {
    // Saving renumbers only each prepared rectangle and copies the rest from
    // the frame before; every pixel must end as renumbering whole frames
    // leaves it.
    TempFolder dir;
    for (const AnimationCase& c : Animations()) {
        SCOPED_TRACE(c.name);
        DocumentPtr saved = BuildAnimation(c);
        DocumentPtr whole = BuildAnimation(c);
        ASSERT_EQ(WriteGif(dir.File("out.gif").c_str(), saved.get(), GifWriteMode::kExact).code,
                  kErrNone);
        // This document takes the two steps directly, without the writer, and serves as the
        // reference.
        PrepareFrames(whole.get());
        CompactPalette(whole.get());
        const size_t size = size_t(c.width) * c.height;
        const Block* a = saved->first;
        const Block* b = whole->first;
        // Both lists are walked in step. The casts hold because BuildAnimation inserts image
        // blocks only.
        for (int frame = 0; a != nullptr && b != nullptr; a = a->next, b = b->next, ++frame) {
            const auto* x = static_cast<const ImageBlock*>(a);
            const auto* y = static_cast<const ImageBlock*>(b);
            const FrameReader xs = ReadFrame(*x);
            const FrameReader ys = ReadFrame(*y);
            EXPECT_EQ(std::vector<uint8_t>(xs.Pixels(), xs.Pixels() + size),
                      std::vector<uint8_t>(ys.Pixels(), ys.Pixels() + size))
                << "frame " << frame;
        }
        // Both walks must end together, or one document has more frames than the other.
        EXPECT_EQ(a == nullptr, b == nullptr);
    }
}

TEST(GifWriterTest, ExtensionsAndHeaderAreWrittenBack) {
    DocumentPtr doc = DocumentBuilder(1, 1).Frame({1}).Take();
    std::memcpy(doc->signature, "GIF87a", 6);
    doc->hasLoop = 1;
    doc->loopExtension[15] = 1;
    CommentBlock* comment = NewCommentBlock();
    comment->text.data = static_cast<uint8_t*>(std::calloc(601, 1));
    std::memset(comment->text.data, 'c', 600);
    comment->text.length = 600;
    comment->text.capacity = 601;
    // A null predecessor puts the comment at the front, so the order becomes comment, empty
    // comment, image.
    InsertBlock(doc.get(), comment, nullptr);
    InsertBlock(doc.get(), NewCommentBlock(), comment); // empty comment
    TempFolder dir;
    std::vector<uint8_t> bytes = Save(doc.get(), dir.File("e.gif"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
    // The 1 after the length byte 0x03 is at offset 15 of these 19 bytes. The two zeros after it
    // are the loop count, where 0 means repeat forever.
    const std::vector<uint8_t> loop = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S', 'C', 'A', 'P',
                                       'E',  '2',  '.',  '0', 0x03, 0x01, 0,   0,   0};
    // One colour in use plus the transparent entry make a table of two entries, 6 bytes.
    const size_t afterTable = 13 + 3 * 2;
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + afterTable, bytes.begin() + afterTable + 19),
              loop);
    WrittenFile file = Parse(bytes);
    ASSERT_EQ(file.subBlockLengths.size(), 3u); // loop, comment, empty comment
    // A sub-block holds at most 255 bytes, so 600 splits into 255 + 255 + 90.
    EXPECT_EQ(file.subBlockLengths[1], (std::vector<uint8_t>{255, 255, 90}));
    EXPECT_TRUE(file.subBlockLengths[2].empty());

    GifDocument* readBack = nullptr;
    ASSERT_EQ(ReadGif(dir.File("e.gif").c_str(), &readBack).code, kErrNone);
    DocumentPtr owner(readBack);
    EXPECT_EQ(readBack->hasLoop, 1);
    ASSERT_EQ(readBack->first->kind, kCommentBlock);
    EXPECT_EQ(static_cast<const CommentBlock*>(readBack->first)->text.length, 600);
}

TEST(GifWriterTest, SavingTwiceWritesTheSameFile) {
    std::mt19937 random(5);
    DocumentBuilder builder(12, 9);
    for (int i = 0; i < 4; ++i) {
        builder.Frame(RandomFrame(random, 108, 6, 25));
    }
    DocumentPtr doc = builder.Take();
    TempFolder dir;
    std::vector<uint8_t> first = Save(doc.get(), dir.File("1.gif"));
    // The second save starts from the renumbered document. Counts already in falling order are
    // appended one by one, so the palette order, ties included, has to stay put.
    std::vector<uint8_t> second = Save(doc.get(), dir.File("2.gif"));
    EXPECT_EQ(first, second);
}

TEST(GifWriterTest, FramesMovedAfterASaveAreSavedWhole) {
    // Moving frames changes every rectangle and disposal chosen before.
    TempFolder dir;
    DocumentPtr doc =
        DocumentBuilder(3, 1).Frame({1, 1, 1}).Frame({1, 2, 1}).Frame({3, 3, 3}).Take();
    Save(doc.get(), dir.File("a.gif"));
    SwapBlocks(doc.get(), doc->first, doc->last);
    // Taken after the swap and before the second save, so it describes the new order {3, 3, 3},
    // {1, 2, 1}, {1, 1, 1}.
    const std::vector<test::RgbaImage> expected = test::DocumentFrames(*doc);
    Save(doc.get(), dir.File("b.gif"));
    GifDocument* readBack = nullptr;
    ASSERT_EQ(ReadGif(dir.File("b.gif").c_str(), &readBack).code, kErrNone);
    DocumentPtr owner(readBack);
    test::ExpectSameFrames(test::DocumentFrames(*readBack), expected);
}

TEST(GifWriterTest, CanvasBeyondTheFormatLimitIsRefused) {
    // GIF stores canvas sizes in 16 bits, so 65535 is the largest width it can hold.
    DocumentPtr doc = DocumentBuilder(70000, 1).Frame(std::vector<uint8_t>(70000, 1)).Take();
    TempFolder dir;
    EXPECT_EQ(WriteGif(dir.File("wide.gif").c_str(), doc.get()).code, kErrWrite);
    EXPECT_FALSE(std::filesystem::exists(dir.File("wide.gif")));
}

TEST(GifWriterTest, FailedSaveLeavesTheOldFile) {
    TempFolder dir;
    const std::string target = dir.File("keep.gif");
    test::WriteBytesTo(target, {'o', 'l', 'd'});

    DocumentPtr missingFolder = DocumentBuilder(1, 1).Frame({1}).Take();
    const std::string noFolder = dir.File("no/such/folder.gif");
    const FileResult created = WriteGif(noFolder.c_str(), missingFolder.get());
    EXPECT_EQ(created.code, kErrCreate);
    EXPECT_EQ(created.fileName, noFolder);

    // A child process whose files may not grow past 1000 bytes runs out of
    // room half way through a large animation.
    std::mt19937 random(3);
    DocumentBuilder builder(64, 64);
    for (int i = 0; i < 3; ++i) {
        builder.Frame(RandomFrame(random, 64 * 64, 100, 0));
    }
    DocumentPtr big = builder.Take();
    // The size limit applies to a whole process and can't be raised again without privilege, so it
    // is set in a child and the parent can still write large files.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process when the limit is hit. Once it is ignored, the
        // write call fails instead and the writer gets to report the error.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const FileResult result = WriteGif(target.c_str(), big.get());
        // _exit skips destructors and exit handlers, so the child neither removes the folder the
        // parent still uses nor reports test results. The name must be the target's own, and a
        // mismatch exits with 10 + code to show which error came back.
        _exit(result.code == kErrWrite && result.fileName == target ? 0 : 10 + result.code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // False if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::ReadBytes(target), (std::vector<uint8_t>{'o', 'l', 'd'}));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file left behind";

    // A successful save replaces it.
    EXPECT_EQ(WriteGif(target.c_str(), big.get()).code, kErrNone);
    EXPECT_GT(test::ReadBytes(target).size(), 1000u);
}

} // namespace
} // namespace kv
