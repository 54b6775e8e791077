/*
 * Checks how UnifyPalettes moves all frames of a document onto one global table without local
 * tables. Each test builds a small document, runs the unification, and passes it to ExpectUnified
 * for the conditions common to all results. Indices are free to change, so the tests compare the
 * colours that pixels show, through ShownColours or a table lookup, and use UsedIndices to count
 * the entries taken. Entry 0 is kept for transparency, which leaves 255 for visible colours;
 * beyond that number colours have to merge.
 */
#include "colour.h"
#include "colour_test_documents.h"
#include "gif_document.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace kv {
namespace {

// The colour every pixel shows, frame after frame.
std::vector<Triple> ShownColours(const GifDocument* doc) {
    std::vector<Triple> shown;
    for (const ImageBlock* image : Images(*doc)) {
        const Rgb* table = image->localColours ? image->localColours : doc->globalColours;
        for (uint8_t p : Pixels(image))
            shown.push_back(AsTriple(table[p]));
    }
    return shown;
}

std::set<int> UsedIndices(const GifDocument* doc) {
    std::set<int> used;
    for (const ImageBlock* image : Images(*doc))
        for (uint8_t p : Pixels(image))
            used.insert(p);
    return used;
}

// What every document looks like after unification.
void ExpectUnified(const GifDocument* doc) {
    for (const ImageBlock* image : Images(*doc)) {
        EXPECT_EQ(image->localColours, nullptr);
        EXPECT_EQ(image->hasControl, 1);
        EXPECT_EQ(image->control[kControlFlags] & 1, 1);
        EXPECT_EQ(image->control[kControlTransparentIndex], 0);
    }
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(doc->colourKeys[i], ColourKey(doc->globalColours[i])) << i;
    EXPECT_EQ(doc->coloursStale, 0);
}

TEST(UnifyPalettesTest, SixteenGlobalColoursMoveUpInKeyOrderBehindTheTransparentEntry) {
    DocumentPtr doc = MakeColourDocument(4, 4);
    doc->globalColourBits = 4;
    ColourSweep sweep;
    std::vector<Rgb> colours(16);
    for (int i = 0; i < 16; ++i)
        colours[size_t(i)] = doc->globalColours[i] = sweep.NextColour();
    // The same 16 colours appear in opposite order, so a pixel shows different colours in the two
    // frames and a remapping applied to the wrong frame would be noticed.
    std::vector<uint8_t> forward(16), backward(16);
    for (int i = 0; i < 16; ++i) {
        forward[size_t(i)] = uint8_t(i);
        backward[size_t(i)] = uint8_t(15 - i);
    }
    AddFrame(doc.get(), forward);
    AddFrame(doc.get(), backward);
    const std::vector<Triple> before = ShownColours(doc.get());

    ASSERT_EQ(UnifyPalettes(doc.get()), 0);

    ExpectUnified(doc.get());
    EXPECT_EQ(ShownColours(doc.get()), before);
    // Higher keys come first. The colour at sorted position i belongs in entry i + 1, because
    // entry 0 is reserved.
    std::sort(colours.begin(), colours.end(),
              [](Rgb a, Rgb b) { return ColourKey(a) > ColourKey(b); });
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(AsTriple(doc->globalColours[i + 1]), AsTriple(colours[size_t(i)])) << i;
    // With no transparent colour in the document, entry 0 is filled with white.
    EXPECT_EQ(AsTriple(doc->globalColours[0]), Triple(255, 255, 255));
    std::set<int> expectedUsed;
    for (int i = 1; i <= 16; ++i)
        expectedUsed.insert(i);
    EXPECT_EQ(UsedIndices(doc.get()), expectedUsed);
    EXPECT_EQ(doc->globalHistogram[0], 0u);
    // Each colour covers one pixel in each of the two frames, so its count is 2, while no pixel
    // uses entry 0.
    EXPECT_EQ(doc->globalHistogram[1], 2u);
}

TEST(UnifyPalettesTest, TransparentIndexCountsOnlyWithItsBit) {
    // The transparent colour has the highest key: counted as a colour, it
    // would push the others up.
    const Rgb a{200, 10, 10}, b{10, 200, 10}, t{240, 240, 240};
    struct Case {
        bool local;
        bool transparencyBit;
    };
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "local " << c.local << " bit " << c.transparencyBit);
        DocumentPtr doc = MakeColourDocument(3, 1);
        // The middle pixel has index 5 and shows t, the colour whose role depends on the
        // transparency bit; the outer pixels show a and b.
        ImageBlock* image = AddFrame(doc.get(), {1, 5, 2});
        std::vector<Rgb> table(6, Rgb{0, 0, 0});
        table[1] = a;
        table[2] = b;
        table[5] = t;
        if (c.local) {
            GiveLocalTable(image, table);
            image->interlaced = 0x40;
        } else {
            std::copy(table.begin(), table.end(), doc->globalColours);
        }
        SetTransparentIndex(image, 5, c.transparencyBit);

        ASSERT_EQ(UnifyPalettes(doc.get()), 0);

        ExpectUnified(doc.get());
        const std::vector<uint8_t> pixels = Pixels(image);
        // Colours are looked up through the new pixel values, so the check does not depend on
        // whether a or b comes first in key order.
        EXPECT_EQ(AsTriple(doc->globalColours[pixels[0]]), AsTriple(a));
        EXPECT_EQ(AsTriple(doc->globalColours[pixels[2]]), AsTriple(b));
        if (c.transparencyBit) {
            EXPECT_EQ(pixels[1], 0);
            EXPECT_EQ(AsTriple(doc->globalColours[0]), AsTriple(t));
            EXPECT_EQ(UsedIndices(doc.get()), (std::set<int>{0, 1, 2}));
        } else {
            // Without the bit, index 5 is an ordinary colour: it needs a visible entry of its own,
            // and entry 0 becomes white.
            EXPECT_NE(pixels[1], 0);
            EXPECT_EQ(AsTriple(doc->globalColours[pixels[1]]), AsTriple(t));
            EXPECT_EQ(AsTriple(doc->globalColours[0]), Triple(255, 255, 255));
        }
        if (c.local) {
            // The flags of the removed local table, its presence bit and size, must be gone, while
            // the interlace bit 0x40 survives.
            EXPECT_EQ(image->descriptor[kDescriptorFlags], 0x40);
        }
    }
}

TEST(UnifyPalettesTest, FirstTransparentColourWinsAndOpaqueUsesOfItStay) {
    DocumentPtr doc = MakeColourDocument(2, 1);
    const Rgb grey{90, 90, 90}, red{250, 0, 0}, blue{0, 0, 250}, green{0, 250, 0};
    doc->globalColours[1] = red;
    doc->globalColours[2] = blue;
    doc->globalColours[3] = grey;
    doc->backgroundIndex = 2;
    ImageBlock* seeThrough = AddFrame(doc.get(), {1, 3});
    SetTransparentIndex(seeThrough, 3, true);
    ImageBlock* opaque = AddFrame(doc.get(), {3, 2}); // no control extension
    ImageBlock* local = AddFrame(doc.get(), {0, 1});
    GiveLocalTable(local, {green, red});
    SetTransparentIndex(local, 0, true);

    ASSERT_EQ(UnifyPalettes(doc.get()), 0);

    ExpectUnified(doc.get());
    // Two frames name different transparent colours, grey and then green. Only one fits entry 0,
    // and the first frame's grey is taken.
    EXPECT_EQ(AsTriple(doc->globalColours[0]), AsTriple(grey));
    EXPECT_EQ(Pixels(seeThrough)[1], 0);
    EXPECT_EQ(AsTriple(doc->globalColours[Pixels(seeThrough)[0]]), AsTriple(red));
    // Grey is also shown opaquely here, so it needs a second entry; mapping this pixel to 0 would
    // make it see-through.
    EXPECT_NE(Pixels(opaque)[0], 0);
    EXPECT_EQ(AsTriple(doc->globalColours[Pixels(opaque)[0]]), AsTriple(grey));
    // Green was only ever transparent and becomes 0 without an entry of its own. Red from the
    // local table shares the entry of the global red.
    EXPECT_EQ(Pixels(local), (std::vector<uint8_t>{0, Pixels(seeThrough)[0]}));
    // The background index must follow its colour: it pointed at blue in entry 2 and has to point
    // at blue wherever that moved.
    EXPECT_EQ(AsTriple(doc->globalColours[doc->backgroundIndex]), AsTriple(blue));
    // The four are the transparent entry, red, opaque grey and blue.
    EXPECT_EQ(UsedIndices(doc.get()).size(), 4u);
}

// Distinct colours: none shares a key with another.
std::vector<Rgb> DistinctColours(size_t count, uint32_t seed) {
    ColourSweep sweep;
    sweep.state = seed;
    std::set<uint32_t> keys;
    std::vector<Rgb> colours;
    while (colours.size() < count) {
        const Rgb c = sweep.NextColour();
        if (keys.insert(ColourKey(c)).second)
            colours.push_back(c);
    }
    return colours;
}

// 300 pixels per frame: frame 1 on the global table (200 colours), frame 2
// on a local table of 100 colours.
DocumentPtr GlobalAndLocalDocument(const std::vector<Rgb>& global, const std::vector<Rgb>& local) {
    DocumentPtr doc = MakeColourDocument(20, 15);
    std::copy(global.begin(), global.end(), doc->globalColours);
    std::vector<uint8_t> first(300), second(300);
    for (size_t i = 0; i < 300; ++i) {
        first[i] = uint8_t(i % global.size());
        second[i] = uint8_t(i % local.size());
    }
    AddFrame(doc.get(), first);
    GiveLocalTable(AddFrame(doc.get(), second), local);
    return doc;
}

TEST(UnifyPalettesTest, IdenticalColoursOfDifferentTablesMergeFirst) {
    // 300 used colours of which 50 repeat global ones: 250 different colours.
    const std::vector<Rgb> global = DistinctColours(250, 7);
    // The local table takes colours 150 to 249 and the global one 0 to 199, so 150 to 199 are in
    // both: 200 + 100 - 50 = 250.
    std::vector<Rgb> local(global.begin() + 150, global.end());
    std::vector<Rgb> firstTable(global.begin(), global.begin() + 200);
    DocumentPtr doc = GlobalAndLocalDocument(firstTable, local);
    const std::vector<Triple> before = ShownColours(doc.get());

    ASSERT_EQ(UnifyPalettes(doc.get()), 0);

    ExpectUnified(doc.get());
    // 250 colours fit the 255 visible entries, so no pixel may change colour. Merging near
    // neighbours before identical ones would lose some needlessly.
    EXPECT_EQ(ShownColours(doc.get()), before);
    EXPECT_EQ(UsedIndices(doc.get()).count(0), 0u);
}

TEST(UnifyPalettesTest, ThreeHundredDifferentColoursShrinkToAtMost255) {
    const std::vector<Rgb> colours = DistinctColours(300, 99);
    DocumentPtr doc = GlobalAndLocalDocument({colours.begin(), colours.begin() + 200},
                                             {colours.begin() + 200, colours.end()});
    ASSERT_EQ(UnifyPalettes(doc.get()), 0);

    ExpectUnified(doc.get());
    const std::set<int> used = UsedIndices(doc.get());
    EXPECT_EQ(used.count(0), 0u);
    EXPECT_LE(used.size(), 255u);
    std::set<Triple> original;
    for (Rgb c : colours)
        original.insert(AsTriple(c));
    for (int index : used)
        EXPECT_EQ(original.count(AsTriple(doc->globalColours[index])), 1u) << index;
}

TEST(UnifyPalettesTest, OneColourTooManyMergesTheClosestNeighboursInKeyOrder) {
    // 254 colours with different reds, plus black and (0, 0, 1), which are
    // the only pair at distance 0 and come last in key order.
    DocumentPtr doc = MakeColourDocument(16, 16);
    // Red runs from 1 to 254, which alone keeps these colours distinct even though green and blue
    // wrap at 256. Red 0 is left to the closing pair.
    for (int i = 0; i < 254; ++i)
        doc->globalColours[i] = Rgb{uint8_t(i + 1), uint8_t(i * 37), uint8_t(i * 91)};
    doc->globalColours[254] = {0, 0, 1};
    doc->globalColours[255] = {0, 0, 0};
    std::vector<uint8_t> pixels(256);
    for (int i = 0; i < 256; ++i)
        pixels[size_t(i)] = uint8_t(i);
    AddFrame(doc.get(), pixels);
    std::vector<Triple> expected = ShownColours(doc.get());
    // Pixel 255 was black and is the only one allowed to change. The colour earlier in key order,
    // (0, 0, 1), stays and black takes it on.
    expected[255] = Triple(0, 0, 1);

    ASSERT_EQ(UnifyPalettes(doc.get()), 0);

    ExpectUnified(doc.get());
    EXPECT_EQ(ShownColours(doc.get()), expected);
    EXPECT_EQ(UsedIndices(doc.get()).size(), 255u);
}

TEST(UnifyPalettesTest, RareColoursAtTheTopOfTheKeyOrderPassTheirColourOn) {
    // 260 bright, different colours in key order: the six highest occur once,
    // the rest ten times. The second pass lets the first absorb two rare
    // neighbours, taking each one's colour, then three more keeping it.
    ColourSweep sweep;
    // White is entered in advance, as both key and colour, so the sweep cannot add it a second
    // time.
    std::set<uint32_t> keys{0xFFFFFF};
    std::vector<Rgb> sorted{{255, 255, 255}};
    while (sorted.size() < 260) {
        Rgb c = sweep.NextColour();
        // Forcing this bit keeps every red at 64 or more, so none of the colours is dark.
        c.red |= 0x40;
        if (keys.insert(ColourKey(c)).second)
            sorted.push_back(c);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](Rgb a, Rgb b) { return ColourKey(a) > ColourKey(b); });
    // Room for 6 single pixels and 254 colours of ten pixels each, 2546 in all. x runs on from one
    // frame to the next: the first frame fills columns 0 to 1945 and the second the remaining 600.
    const size_t width = 6 + 254 * 10;
    DocumentPtr doc = MakeColourDocument(uint32_t(width), 1);
    // Unused room in each frame is its transparent index 255.
    std::vector<uint8_t> first(width, 255), second(width, 255);
    size_t x = 0;
    for (size_t i = 0; i < 260; ++i) {
        std::vector<uint8_t>& frame = i < 200 ? first : second;
        // The second frame restarts at index 0, since its local table holds only the colours from
        // position 200 on.
        const uint8_t index = uint8_t(i < 200 ? i : i - 200);
        for (int n = i < 6 ? 1 : 10; n > 0; --n)
            frame[x++] = index;
    }
    std::copy(sorted.begin(), sorted.begin() + 200, doc->globalColours);
    SetTransparentIndex(AddFrame(doc.get(), first), 255, true);
    ImageBlock* local = AddFrame(doc.get(), second);
    GiveLocalTable(local, {sorted.begin() + 200, sorted.end()});
    SetTransparentIndex(local, 255, true);
    ImageBlock* firstFrame = static_cast<ImageBlock*>(doc->first);

    ASSERT_EQ(UnifyPalettes(doc.get()), 0);

    ExpectUnified(doc.get());
    // The merged entry ends with the third colour, having taken over the second's and then the
    // third's. Colours 3 to 5 join it without changing it.
    EXPECT_EQ(AsTriple(doc->globalColours[firstFrame->pixels[0]]), AsTriple(sorted[2]));
    EXPECT_EQ(firstFrame->pixels[0], firstFrame->pixels[2]);
    // Pixel 6 is the first of the frequent colours, which must not be drawn into the merge. The
    // six rare colours become one entry, and with the other 254 that makes 255.
    EXPECT_EQ(AsTriple(doc->globalColours[firstFrame->pixels[6]]), AsTriple(sorted[6]));
    EXPECT_EQ(UsedIndices(doc.get()).size(), 256u); // 255 colours and the transparent one
}

} // namespace
} // namespace kv
