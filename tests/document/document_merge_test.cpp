/*
 * Checks how MergeDocument brings the frames of one document into another. Each test builds a
 * target and a source through MakeDocument, gives the source away with std::move, and then reads
 * the target's block list, palette and canvas size. Pixels are compared as palette indices, so a
 * frame that keeps its look may still change its numbers. The tests cover the remapping of
 * colours, the place where the frames land, and the two ways of settling canvases of different
 * sizes.
 */
#include "colour.h"
#include "document_merge.h"
#include "frame_access.h"
#include "gif_document.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv {
namespace {

// A document with one frame per pixel list (bottom-up rows) and the given
// palette at entries 1..n.
DocumentPtr MakeDocument(uint32_t width, uint32_t height, const std::vector<Rgb>& palette,
                         const std::vector<std::vector<uint8_t>>& frames) {
    DocumentPtr doc(NewDocument("d"));
    doc->canvasWidth = width;
    doc->canvasHeight = height;
    for (size_t i = 0; i < palette.size(); ++i) {
        // Entry 0 is left out of the given palette, so the first colour listed is index 1 in the
        // pixel lists and index 0 stands for no listed colour.
        doc->globalColours[i + 1] = palette[i];
    }
    for (const auto& pixels : frames) {
        ImageBlock* image = NewImageBlock();
        image->bufferWidth = width;
        image->bufferHeight = height;
        // The buffer gets as many bytes as the pixel list has, while its dimensions come from
        // width and height, so each list must hold width * height entries.
        image->pixels = static_cast<uint8_t*>(std::calloc(pixels.size(), 1));
        std::memcpy(image->pixels, pixels.data(), pixels.size());
        // In a GIF image descriptor, counted from its separator byte, width is at offset 5 and
        // height at offset 7, both 16 bits. They are set to agree with the buffer's size.
        PutU16(image->descriptor + 5, uint16_t(width));
        PutU16(image->descriptor + 7, uint16_t(height));
        // Inserting after the current last block appends, so the frames stand in the order of the
        // lists.
        InsertBlock(doc.get(), image, doc->last);
    }
    RecomputeColourKeys(doc.get());
    doc->coloursStale = 1;
    return doc;
}

std::vector<uint8_t> PixelsOf(const Block* block) {
    const FrameReader frame = ReadFrame(*static_cast<const ImageBlock*>(block));
    return {frame.Pixels(), frame.Pixels() + frame.Size()};
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

TEST(MergeDocumentTest, KnownColoursMapOntoTheTargetPalette) {
    DocumentPtr target = MakeDocument(2, 1, {kRed, kGreen}, {{1, 2}, {2, 2}});
    Block* firstTarget = target->first;
    // Source index 1 is green and 3 is red, which are 2 and 1 in the target. So {1, 3} becomes {2,
    // 1}, and {0, 1} becomes {0, 2} because index 0 stays 0.
    DocumentPtr source = MakeDocument(2, 1, {kGreen, kBlue, kRed}, {{1, 3}, {0, 1}});
    Rgb before[256];
    std::memcpy(before, target->globalColours, sizeof before);
    // Blue is unused in the source, so it claims no target entry.
    EXPECT_EQ(MergeDocument(target.get(), std::move(source), firstTarget), kErrNone);
    EXPECT_EQ(target->blockCount, 4);
    const Block* b = target->first;
    EXPECT_EQ(b, firstTarget);
    // The source frames go in directly after firstTarget and keep their order, which pushes the
    // target's own second frame {2, 2} to the end.
    EXPECT_EQ(PixelsOf(b->next), (std::vector<uint8_t>{2, 1}));
    EXPECT_EQ(PixelsOf(b->next->next), (std::vector<uint8_t>{0, 2}));
    EXPECT_EQ(PixelsOf(b->next->next->next), (std::vector<uint8_t>{2, 2}));
    EXPECT_EQ(target->coloursStale, 1);
    EXPECT_EQ(std::memcmp(target->globalColours, before, sizeof before), 0);
}

TEST(MergeDocumentTest, NewColoursTakeUnusedEntriesOrTheNearest) {
    DocumentPtr target = MakeDocument(1, 1, {kRed, kGreen}, {{2}});
    DocumentPtr source = MakeDocument(1, 1, {kBlue}, {{1}});
    // A null position puts the source frame in front of the target's frames.
    EXPECT_EQ(MergeDocument(target.get(), std::move(source), nullptr), kErrNone);
    // Entry 1 (red) is unused by the target's pixels: blue takes it.
    EXPECT_EQ(ColourKey(target->globalColours[1]), ColourKey(kBlue));
    EXPECT_EQ(PixelsOf(target->first), (std::vector<uint8_t>{1}));
    EXPECT_EQ(target->first->next, target->last);

    // Every entry in use: the nearest colour is taken.
    std::vector<Rgb> greys;
    // The single frame holds each index from 1 to 255 once, so no entry is free for a new colour.
    std::vector<uint8_t> all;
    for (int i = 1; i < 256; ++i) {
        greys.push_back(Rgb{uint8_t(i), uint8_t(i), uint8_t(i)});
        all.push_back(uint8_t(i));
    }
    DocumentPtr full = MakeDocument(255, 1, greys, {all});
    DocumentPtr reddish = MakeDocument(1, 1, {Rgb{200, 10, 10}}, {{1}});
    Rgb before[256];
    std::memcpy(before, full->globalColours, sizeof before);
    EXPECT_EQ(MergeDocument(full.get(), std::move(reddish), full->last), kErrNone);
    EXPECT_EQ(std::memcmp(full->globalColours, before, sizeof before), 0);
    const uint8_t mapped = static_cast<const ImageBlock*>(full->last)->pixels[0];
    // The search starts at entry 1 and covers 255 colours, so its result counts from 0 and needs 1
    // added to become a palette index.
    EXPECT_EQ(mapped, 1 + NearestColour(Rgb{200, 10, 10}, before + 1, 255));
    EXPECT_EQ(full->canvasWidth, 255u);
}

TEST(MergeDocumentTest, CanvasesGrowToTheLargerOrRescale) {
    {
        // Widths 3 and 1 and heights 1 and 2 give a 3 x 2 canvas. Both frames keep their pixels at
        // the bottom left, and the added pixels are 0.
        DocumentPtr target = MakeDocument(3, 1, {kRed}, {{1, 1, 1}});
        DocumentPtr source = MakeDocument(1, 2, {kRed}, {{1, 1}});
        EXPECT_EQ(MergeDocument(target.get(), std::move(source), target->last), kErrNone);
        EXPECT_EQ(target->canvasWidth, 3u);
        EXPECT_EQ(target->canvasHeight, 2u);
        EXPECT_EQ(PixelsOf(target->first), (std::vector<uint8_t>{1, 1, 1, 0, 0, 0}));
        EXPECT_EQ(PixelsOf(target->last), (std::vector<uint8_t>{1, 0, 0, 1, 0, 0}));
    }
    {
        DocumentPtr target = MakeDocument(4, 1, {kRed, kGreen}, {{1, 1, 1, 1}});
        target->rescaleOnMerge = 1;
        // With rescaleOnMerge the target keeps its 4 x 1 canvas and the 2 x 2 source is fitted to
        // it. The bottom row {1, 2} is doubled in width to {1, 1, 2, 2}, and the top row drops
        // out.
        DocumentPtr source = MakeDocument(2, 2, {kRed, kGreen}, {{1, 2, 2, 1}});
        EXPECT_EQ(MergeDocument(target.get(), std::move(source), target->last), kErrNone);
        EXPECT_EQ(target->canvasWidth, 4u);
        EXPECT_EQ(target->canvasHeight, 1u);
        EXPECT_EQ(PixelsOf(target->last), (std::vector<uint8_t>{1, 1, 2, 2}));
    }
}

} // namespace
} // namespace kv
