// Matching a pasted picture to the document's palette.

#include "colour.h"
#include "colour_test_documents.h"
#include "paint_canvas.h"
#include "pasted_colours.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::PaintCanvas;

Bitmap24 Row(const std::vector<Rgb>& colours) {
    Bitmap24 picture;
    picture.width = int32_t(colours.size());
    picture.height = 1;
    picture.bits.assign(Bitmap24::RowSize(picture.width), 0);
    for (size_t k = 0; k < colours.size(); ++k) {
        uint8_t* pel = picture.Pel(int32_t(k), 0);
        pel[0] = colours[k].blue;
        pel[1] = colours[k].green;
        pel[2] = colours[k].red;
    }
    return picture;
}

TEST(PastedColoursTest, FarColoursTakeOverUnusedEntriesAndNearOnesMatch) {
    // Entries 1 to 3 are used by the frame; 4 and up are unused (black).
    PaintCanvas canvas(3, 1);
    canvas.Draw(0, {"123"});
    GifDocument* doc = canvas.Document();
    doc->globalColours[0] = {255, 0, 255};
    doc->globalColours[1] = {0, 0, 0};
    doc->globalColours[2] = {255, 255, 255};
    doc->globalColours[3] = {200, 0, 0};
    const Bitmap24 picture = Row({
        {255, 255, 255}, // exact
        {205, 3, 2},     // in the same 8 × 8 × 8 cube as entry 3
        {255, 0, 255},   // the transparent colour: never index 0, so a new entry
        {0, 128, 0},     // far from all: the next unused entry
        {0, 128, 0},     // now in the palette
        {0, 130, 0},     // near the entry just taken over
        {0, 0, 0},       // black: the first of the equal entries
    });
    std::vector<uint8_t> out(7);
    ASSERT_EQ(MatchPastedColours(doc, picture, out.data()), 0);
    EXPECT_EQ(out, (std::vector<uint8_t>{2, 3, 4, 5, 5, 5, 1}));
    EXPECT_EQ(AsTriple(doc->globalColours[4]), Triple(255, 0, 255));
    EXPECT_EQ(AsTriple(doc->globalColours[5]), Triple(0, 128, 0));
    EXPECT_EQ(doc->colourKeys[5], ColourKey(0, 128, 0));
    EXPECT_EQ(AsTriple(doc->globalColours[6]), Triple(0, 0, 0)); // untouched
    EXPECT_EQ(doc->coloursStale, 1);
}

TEST(PastedColoursTest, ColourTakenOverServesTheNearColoursThatFollow) {
    PaintCanvas canvas(2, 1);
    canvas.Draw(0, {"35"});
    canvas.Document()->globalColours[3] = {192, 0, 0};
    canvas.Document()->globalColours[5] = {224, 0, 0};
    // 207 is nearest to entry 3, in its cube. 222 is nearest to entry 5 but
    // outside its cube, so it takes over entry 1, which then serves 207 as
    // well as entry 3 does and comes first.
    const Bitmap24 picture = Row({{207, 0, 0}, {222, 0, 0}, {207, 0, 0}});
    std::vector<uint8_t> out(3);
    ASSERT_EQ(MatchPastedColours(canvas.Document(), picture, out.data()), 0);
    EXPECT_EQ(out, (std::vector<uint8_t>{3, 1, 1}));
}

TEST(PastedColoursTest, WithNoUnusedEntryTheNearestColourIsUsed) {
    PaintCanvas canvas(16, 16);
    GifDocument* doc = canvas.Document();
    for (int i = 0; i < 256; ++i) {
        canvas.Frame(0)->pixels[i] = uint8_t(i); // every entry used
        doc->globalColours[i] = {0, 0, 0};
    }
    doc->globalColours[7] = {250, 10, 10};
    const Bitmap24 picture = Row({{0, 0, 255}, {255, 0, 0}});
    std::vector<uint8_t> out(2);
    ASSERT_EQ(MatchPastedColours(doc, picture, out.data()), 0);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 7}));
    EXPECT_EQ(AsTriple(doc->globalColours[1]), Triple(0, 0, 0));
}

} // namespace
} // namespace kv
