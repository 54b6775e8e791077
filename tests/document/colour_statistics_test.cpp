#include "colour.h"
#include "colour_test_documents.h"
#include "gif_document.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace kv {
namespace {

void SetRectangle(ImageBlock* image, uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
    PutU16(image->descriptor + 1, left);
    PutU16(image->descriptor + 3, top);
    PutU16(image->descriptor + 5, width);
    PutU16(image->descriptor + 7, height);
}

// 4 x 3 canvas whose pixel values are their buffer positions, so a histogram
// tells exactly which pixels were counted.
std::vector<uint8_t> NumberedPixels() {
    std::vector<uint8_t> pixels(12);
    std::iota(pixels.begin(), pixels.end(), uint8_t(0));
    return pixels;
}

std::vector<int> CountedValues(const uint32_t* histogram) {
    std::vector<int> values;
    for (int i = 0; i < 256; ++i)
        for (uint32_t n = 0; n < histogram[i]; ++n)
            values.push_back(i);
    return values;
}

TEST(RecountColoursTest, CountsTheDescriptorRectangleWithItsTopLineHighest) {
    struct Case {
        uint16_t left, top, width, height;
        std::vector<int> counted;
    };
    const Case cases[] = {
        {0, 0, 4, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {1, 0, 2, 1, {9, 10}}, // top line = buffer row 2
        {0, 2, 1, 1, {0}},     // bottom line = buffer row 0
        {2, 1, 2, 2, {2, 3, 6, 7}},
        {4, 3, 0, 0, {}},  // an unchanged frame as the writer leaves it
        {3, 2, 9, 9, {3}}, // clipped to the buffer
    };
    for (const Case& c : cases) {
        DocumentPtr doc = MakeColourDocument(4, 3);
        ImageBlock* image = AddFrame(doc.get(), NumberedPixels());
        SetRectangle(image, c.left, c.top, c.width, c.height);
        RecountColours(doc.get());
        EXPECT_EQ(CountedValues(doc->globalHistogram), c.counted)
            << c.left << "," << c.top << " " << c.width << "x" << c.height;
        EXPECT_EQ(doc->coloursStale, 0);
    }
}

TEST(RecountColoursTest, CountsLocalTablesApartAndOnlyWhenStale) {
    DocumentPtr doc = MakeColourDocument(2, 2);
    ImageBlock* global = AddFrame(doc.get(), {1, 1, 2, 3});
    ImageBlock* local = AddFrame(doc.get(), {4, 4, 4, 1});
    GiveLocalTable(local, {});
    InsertBlock(doc.get(), NewCommentBlock(), doc->first);
    local->localHistogram[9] = 77; // left from before: must be cleared

    RecountColours(doc.get());
    EXPECT_EQ(CountedValues(doc->globalHistogram), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(CountedValues(local->localHistogram), (std::vector<int>{1, 4, 4, 4}));

    global->pixels[0] = 9;
    RecountColours(doc.get()); // not stale: the counts stay as they were
    EXPECT_EQ(doc->globalHistogram[9], 0u);
    doc->coloursStale = 1;
    RecountColours(doc.get());
    EXPECT_EQ(doc->globalHistogram[9], 1u);
}

TEST(ApplyRemapTest, TranslatesEveryPixelOfEveryImageThroughTheLowByte) {
    DocumentPtr doc = MakeColourDocument(3, 1);
    ImageBlock* a = AddFrame(doc.get(), {0, 1, 2});
    InsertBlock(doc.get(), NewCommentBlock(), a);
    ImageBlock* b = AddFrame(doc.get(), {2, 2, 255});
    SetRectangle(b, 0, 0, 1, 1); // the whole buffer is translated regardless
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = 0x1200 + (255 - i);
    ApplyRemap(doc.get(), table);
    EXPECT_EQ(Pixels(a), (std::vector<uint8_t>{255, 254, 253}));
    EXPECT_EQ(Pixels(b), (std::vector<uint8_t>{253, 253, 0}));
}

TEST(UpdateContrastIndexTest, ChoosesTheKeyNearestTheComplementKeepingEarlierTies) {
    DocumentPtr doc = MakeColourDocument(1, 1);
    for (Rgb& c : doc->globalColours)
        c = {100, 100, 100};
    doc->globalColours[1] = {0, 0, 0};
    doc->globalColours[2] = {255, 255, 255};
    doc->globalColours[3] = {255, 255, 255};
    doc->globalColours[4] = {255, 255, 254};
    RecomputeColourKeys(doc.get());
    EXPECT_EQ(doc->colourKeys[2], 0xFFFFFFu);
    doc->contrastIndex[1] = 3; // already as good as entry 2: kept
    doc->contrastIndex[5] = 0;
    UpdateContrastIndex(doc.get());
    EXPECT_EQ(doc->contrastIndex[1], 3);
    EXPECT_EQ(doc->contrastIndex[2], 1);
    EXPECT_EQ(doc->contrastIndex[4], 1);
    // Keys are complemented, not colours: grey 100 lands next to (255, 255, 254).
    EXPECT_EQ(doc->contrastIndex[5], 4);
    doc->contrastIndex[1] = 4; // worse than white: replaced by the first white
    UpdateContrastIndex(doc.get());
    EXPECT_EQ(doc->contrastIndex[1], 2);
}

} // namespace
} // namespace kv
