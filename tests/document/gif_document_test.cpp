/*
 * Checks how a document is created, how its doubly linked block list is edited and walked, and how
 * frames are resized when the canvas changes. Blocks are made loose, and once InsertBlock has
 * linked them they belong to the document, which DocumentPtr releases; the tests therefore keep
 * plain pointers and free nothing themselves. The list tests compare block addresses through
 * CheckedList, which also proves that the links and the count agree. The fitting tests set the
 * canvas size first and then call the fit, which takes its target from the document and rewrites
 * the frame buffers.
 */
#include "gif_document.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Set only when the compiler announces the address sanitizer. Without it the freeing test skips
// itself and its document builder goes uncalled, which is why that builder is marked maybe_unused.
#define KV_LEAK_CHECK 1
#endif

namespace kv {
namespace {

// Walks the list both ways and checks it against blockCount; returns the
// blocks in order.
std::vector<Block*> CheckedList(const GifDocument& doc) {
    // The checks below are EXPECT and not ASSERT, because a fatal gtest assertion returns without
    // a value and so cannot stand in a function that returns one.
    std::vector<Block*> forward;
    Block* prev = nullptr;
    for (Block* b = doc.first; b != nullptr; b = b->next) {
        // prev starts as null, so the first block is also required to have nothing before it.
        EXPECT_EQ(b->prev, prev);
        forward.push_back(b);
        prev = b;
    }
    // For an empty list prev is still null here, so last has to be null as well.
    EXPECT_EQ(doc.last, prev);
    EXPECT_EQ(int(forward.size()), doc.blockCount);
    std::vector<Block*> backward;
    for (Block* b = doc.last; b != nullptr; b = b->prev) {
        // Inserting at the front turns the walk from the tail back into list order, so the two
        // vectors can be compared directly.
        backward.insert(backward.begin(), b);
    }
    EXPECT_EQ(forward, backward);
    return forward;
}

// Fills blocks with borrowed pointers, where blocks[i] is the block that started at position i.
// The indices keep that meaning after the list is reordered, but a pointer is of use only while
// its block is still in the returned document.
DocumentPtr DocumentWithComments(int count, std::vector<Block*>& blocks) {
    DocumentPtr doc(NewDocument("x.gif"));
    blocks.clear();
    for (int i = 0; i < count; ++i) {
        Block* b = NewCommentBlock();
        // On the first pass doc->last is null, which inserts at the head; after that each block
        // goes behind the current tail.
        InsertBlock(doc.get(), b, doc->last);
        blocks.push_back(b);
    }
    return doc;
}

TEST(NewDocumentTest, StartsAsAnEmptyGif89aWithFixedLoopBytes) {
    DocumentPtr doc(NewDocument("some/file.gif"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::memcmp(doc->signature, "GIF89a", 6), 0);
    EXPECT_STREQ(doc->fileName, "some/file.gif");
    const uint8_t loopHead[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S',  'C',
                                'A',  'P',  'E',  '2', '.', '0', 0x03, 0};
    // Compares just the 16 leading bytes: three of header, the eleven characters that 0x0B
    // announces, and two more. Bytes of the extension after those are not checked here.
    EXPECT_EQ(std::memcmp(doc->loopExtension, loopHead, sizeof loopHead), 0);
    EXPECT_EQ(doc->coloursStale, 1);
    EXPECT_EQ(doc->blockCount, 0);
    EXPECT_EQ(doc->first, nullptr);
    EXPECT_EQ(doc->canvasWidth, 0u);
}

TEST(NewDocumentTest, LongFileNameIsCutNotOverrun) {
    std::string name(400, 'a');
    DocumentPtr doc(NewDocument(name.c_str()));
    // The length also proves that a terminator follows the last kept character: without one,
    // strlen would run on past the name.
    EXPECT_EQ(std::strlen(doc->fileName), size_t(kFileNameMax));
}

TEST(NewBlockTest, InitialContents) {
    ImageBlock* image = NewImageBlock();
    EXPECT_EQ(image->kind, kImageBlock);
    EXPECT_EQ(image->descriptor[0], 0x2C);
    EXPECT_EQ(image->control[0], 0x21);
    EXPECT_EQ(image->control[1], 0xF9);
    EXPECT_EQ(image->control[2], 0x04);
    // A new image has no frame buffer. One comes from the fit to the canvas, or from a caller that
    // allocates it.
    EXPECT_EQ(image->pixels, nullptr);

    PlainTextBlock* text = NewPlainTextBlock();
    EXPECT_EQ(text->kind, kPlainTextBlock);
    EXPECT_EQ(text->extHeader[2], 0x0C);
    EXPECT_EQ(GetU16(text->gridWidth), 1);
    EXPECT_EQ(GetU16(text->gridHeight), 10);
    EXPECT_EQ(text->cellWidth, 8);
    EXPECT_EQ(text->foregroundIndex, 1);
    EXPECT_EQ(text->control[2], 0x04);

    ApplicationBlock* app = NewApplicationBlock();
    EXPECT_EQ(app->extHeader[1], 0xFF);
    EXPECT_EQ(app->extHeader[2], 0x0B);

    // Linking the loose blocks hands them to a document that will release them, and shows that the
    // four kinds can share one list.
    DocumentPtr doc(NewDocument(""));
    InsertBlock(doc.get(), image, nullptr);
    InsertBlock(doc.get(), text, image);
    InsertBlock(doc.get(), app, text);
    InsertBlock(doc.get(), NewCommentBlock(), app);
    EXPECT_EQ(CheckedList(*doc).size(), 4u);
}

TEST(BlockListTest, InsertAtHeadTailAndMiddle) {
    DocumentPtr doc(NewDocument(""));
    Block* a = NewCommentBlock();
    Block* b = NewCommentBlock();
    Block* c = NewCommentBlock();
    // The third argument is the block to insert behind; null means the head, whether or not the
    // list is empty.
    InsertBlock(doc.get(), b, nullptr); // empty list: first and last
    EXPECT_EQ(doc->first, b);
    EXPECT_EQ(doc->last, b);
    InsertBlock(doc.get(), c, b); // after last: becomes last
    InsertBlock(doc.get(), a, nullptr);
    EXPECT_EQ(CheckedList(*doc), (std::vector<Block*>{a, b, c}));
    Block* d = NewCommentBlock();
    // Goes between two linked blocks, so the links of both neighbours must change while first and
    // last stay.
    InsertBlock(doc.get(), d, a);
    EXPECT_EQ(CheckedList(*doc), (std::vector<Block*>{a, d, b, c}));
}

TEST(BlockListTest, SwapKeepsAConsistentList) {
    // a and b are positions to swap, and expected lists the starting positions in their new order:
    // swapping 1 and 3 of five gives 0, 3, 2, 1, 4. Neighbours are tried in both argument orders
    // because their links point at each other, and a block is also swapped with itself, which must
    // change nothing.
    struct Case {
        int count, a, b;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {5, 1, 2, {0, 2, 1, 3, 4}}, {5, 2, 1, {0, 2, 1, 3, 4}}, {5, 0, 4, {4, 1, 2, 3, 0}},
        {5, 4, 0, {4, 1, 2, 3, 0}}, {5, 1, 3, {0, 3, 2, 1, 4}}, {5, 3, 1, {0, 3, 2, 1, 4}},
        {5, 2, 2, {0, 1, 2, 3, 4}}, {5, 0, 1, {1, 0, 2, 3, 4}}, {5, 4, 3, {0, 1, 2, 4, 3}},
        {2, 1, 0, {1, 0}}, // both ends at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swap " << c.a << " and " << c.b << " of " << c.count);
        std::vector<Block*> blocks;
        DocumentPtr doc = DocumentWithComments(c.count, blocks);
        SwapBlocks(doc.get(), blocks[c.a], blocks[c.b]);
        std::vector<Block*> expected;
        for (int i : c.expected) {
            // Looks up the original addresses, so the test passes only if the blocks themselves
            // trade places, not if their contents are exchanged.
            expected.push_back(blocks[i]);
        }
        EXPECT_EQ(CheckedList(*doc), expected);
    }
}

TEST(BlockListTest, RemoveFirstMiddleLastAndOnly) {
    std::vector<Block*> blocks;
    DocumentPtr doc = DocumentWithComments(4, blocks);
    RemoveBlock(doc.get(), blocks[1]);
    EXPECT_EQ(CheckedList(*doc), (std::vector<Block*>{blocks[0], blocks[2], blocks[3]}));
    // The vector is not shortened, so its indices still name the starting positions: with 1 gone,
    // 0 is the head and 3 the tail, and each of these removals moves one end of the list.
    RemoveBlock(doc.get(), blocks[0]);
    RemoveBlock(doc.get(), blocks[3]);
    EXPECT_EQ(CheckedList(*doc), (std::vector<Block*>{blocks[2]}));
    // The block left over is head and tail at once, so both ends must become null.
    RemoveBlock(doc.get(), blocks[2]);
    EXPECT_EQ(doc->first, nullptr);
    EXPECT_EQ(doc->last, nullptr);
    EXPECT_EQ(doc->blockCount, 0);
}

// The block range gives every block in list order; the image ranges pass
// over every other kind wherever it stands, forward or backward, and are
// empty for a list without images.
TEST(BlockListTest, RangesVisitTheBlocksOrTheImagesInOrder) {
    struct Case {
        const char* name;
        std::string kinds; // 'i' image, 'c' comment, 'a' application
    };
    const Case cases[] = {
        {"no blocks", ""},          {"no images", "ca"},
        {"images only", "iii"},     {"others between and at both ends", "ciiacic"},
        {"an image first", "icci"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentPtr doc = NewDocument("");
        std::vector<const Block*> blocks;
        std::vector<const ImageBlock*> expected;
        std::vector<const ImageBlock*> afterFirst; // the images from the second block on
        for (char kind : c.kinds) {
            Block* block = kind == 'i'   ? static_cast<Block*>(NewImageBlock())
                           : kind == 'c' ? static_cast<Block*>(NewCommentBlock())
                                         : static_cast<Block*>(NewApplicationBlock());
            // Has to be read before the insertion, after which doc->first is no longer null.
            const bool first = doc->first == nullptr;
            InsertBlock(doc.get(), block, doc->last);
            blocks.push_back(block);
            if (kind == 'i') {
                expected.push_back(static_cast<ImageBlock*>(block));
                // For "icci" this leaves out the leading image and keeps the last one; for
                // "ciiacic" all three images are kept, since the first block is a comment.
                if (!first) {
                    afterFirst.push_back(static_cast<ImageBlock*>(block));
                }
            }
        }
        std::vector<const ImageBlock*> seen;
        for (ImageBlock* image : Images(*doc)) {
            seen.push_back(image);
        }
        EXPECT_EQ(seen, expected);
        const auto constRange = Images(static_cast<const GifDocument&>(*doc));
        EXPECT_EQ(std::vector<const ImageBlock*>(constRange.begin(), constRange.end()), expected);
        EXPECT_EQ(Images(*doc).empty(), expected.empty());
        const auto all = Blocks(static_cast<const GifDocument&>(*doc));
        EXPECT_EQ(std::vector<const Block*>(all.begin(), all.end()), blocks);
        // Without blocks doc->last is null, and the backward range must then be empty too.
        const auto backward = ImagesBackFrom(doc->last);
        EXPECT_EQ(std::vector<const ImageBlock*>(backward.begin(), backward.end()),
                  std::vector<const ImageBlock*>(expected.rbegin(), expected.rend()));
        if (doc->first != nullptr) {
            // The start may be a block of another kind, as in "ca", where the range has to pass
            // over it and end up empty. The check above keeps an empty document from being
            // dereferenced.
            const auto from = ImagesFrom(doc->first->next);
            EXPECT_EQ(std::vector<const ImageBlock*>(from.begin(), from.end()), afterFirst);
        }
    }
}

// A document holding one block of each kind, each with every buffer it can own.
[[maybe_unused, gnu::noinline]] DocumentPtr DocumentOwningEveryKindOfBuffer() {
    // The buffers are attached by hand and hold only zeros, since nothing reads them: what matters
    // is that each is reachable only through the document.
    DocumentPtr doc = NewDocument("");
    auto* comment = NewCommentBlock();
    comment->text.data = static_cast<uint8_t*>(std::calloc(10, 1));
    comment->text.capacity = 10;
    auto* image = NewImageBlock();
    image->pixels = static_cast<uint8_t*>(std::calloc(4, 1));
    image->localColours = static_cast<Rgb*>(std::calloc(256 * 11, 1));
    auto* app = NewApplicationBlock();
    app->data.data = static_cast<uint8_t*>(std::calloc(3, 1));
    auto* text = NewPlainTextBlock();
    text->text.data = static_cast<uint8_t*>(std::calloc(3, 1));
    InsertBlock(doc.get(), comment, nullptr);
    InsertBlock(doc.get(), image, comment);
    InsertBlock(doc.get(), app, image);
    InsertBlock(doc.get(), text, app);
    // This buffer hangs on the document itself, not on a block, so freeing the list alone would
    // lose it.
    doc->decodeBuffer = std::calloc(16, 1);
    return doc;
}

TEST(BlockListTest, FreeingReleasesOwnedBuffers) {
#ifdef KV_LEAK_CHECK
    // Built in a frame of its own, so that no copy of a buffer's address is
    // left on the stack for the leak checker to mistake for a reference.
    DocumentOwningEveryKindOfBuffer().reset();
    // The recoverable check returns nonzero on a leak without ending the process, so a lost buffer
    // shows up as an ordinary test failure.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a buffer the document owned is lost";
#else
    GTEST_SKIP() << "needs the leak checker of the sanitizer build (./kv test --asan)";
#endif
}

// Appends a frame whose pixels count up from seed, row by row from the bottom, wrapping past 255.
// The canvas size and the descriptor are left alone, so a caller decides whether the frame matches
// the canvas.
ImageBlock* AddFrame(GifDocument* doc, uint32_t width, uint32_t height, uint8_t seed) {
    ImageBlock* image = NewImageBlock();
    image->bufferWidth = width;
    image->bufferHeight = height;
    image->pixels = static_cast<uint8_t*>(std::calloc(size_t(width) * height, 1));
    for (uint32_t i = 0; i < width * height; ++i) {
        image->pixels[i] = uint8_t(seed + i);
    }
    InsertBlock(doc, image, doc->last);
    return image;
}

TEST(FitFramesToCanvasTest, CropOrPadKeepsBottomLeftAnchor) {
    DocumentPtr doc(NewDocument(""));
    doc->canvasWidth = 10;
    doc->canvasHeight = 10;
    ImageBlock* image = AddFrame(doc.get(), 10, 10, 1);
    // Copied out because the fit changes the frame's buffer, and the old values are needed for
    // comparison.
    std::vector<uint8_t> old(image->pixels, image->pixels + 100);
    doc->canvasWidth = 12;
    doc->canvasHeight = 15;
    // The second argument chooses the way of fitting: 0 crops or pads, 1 rescales. A result of 0
    // means success.
    ASSERT_EQ(FitFramesToCanvas(doc.get(), 0), 0);
    ASSERT_EQ(image->bufferWidth, 12u);
    ASSERT_EQ(image->bufferHeight, 15u);
    // Bytes 5 and 7 of the descriptor hold the width and height, which must follow the new buffer
    // size.
    EXPECT_EQ(GetU16(image->descriptor + 5), 12);
    EXPECT_EQ(GetU16(image->descriptor + 7), 15);
    for (uint32_t row = 0; row < 15; ++row) {
        for (uint32_t col = 0; col < 12; ++col) {
            // Rows are now 12 wide instead of 10, so the pixel at row 3, column 4 moves from index
            // 34 to index 40. Columns 10 and 11 and rows 10 to 14 are padding and hold 0.
            uint8_t expected = (row < 10 && col < 10) ? old[row * 10 + col] : 0;
            ASSERT_EQ(image->pixels[row * 12 + col], expected) << row << "," << col;
        }
    }
    // Shrinking crops at the top and right.
    doc->canvasWidth = 3;
    doc->canvasHeight = 2;
    ASSERT_EQ(FitFramesToCanvas(doc.get(), 0), 0);
    // The second kept row comes from index 12 of the padded buffer, which holds old[10], so the
    // original pixels survive growing and then shrinking.
    EXPECT_EQ(std::vector<uint8_t>(image->pixels, image->pixels + 6),
              (std::vector<uint8_t>{old[0], old[1], old[2], old[10], old[11], old[12]}));
}

TEST(FitFramesToCanvasTest, RescaleTakesNearestSourceColumnsAndRows) {
    // sources names the source pixel expected at each target position. The values agree with
    // mapping the target's centre into the source: for 3 to 2, position 1 has its centre at 1.5 *
    // 1.5 = 2.25, inside pixel 2. For 8 to 4 the centre of position 1 falls at 3, on the border of
    // pixels 2 and 3, and the lower one is taken.
    struct Case {
        uint32_t from, to;
        std::vector<uint8_t> sources;
    };
    const Case cases[] = {
        {4, 8, {0, 0, 1, 1, 2, 2, 3, 3}}, {8, 4, {0, 2, 4, 6}}, {3, 2, {0, 2}},
        {5, 5, {0, 1, 2, 3, 4}},          {1, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Columns: a 1-row frame whose pixel value is its column.
        {
            DocumentPtr doc(NewDocument(""));
            // With seed 0 each pixel holds its own index, so the fitted row reads directly as the
            // list of sources.
            ImageBlock* image = AddFrame(doc.get(), c.from, 1, 0);
            doc->canvasWidth = c.to;
            doc->canvasHeight = 1;
            ASSERT_EQ(FitFramesToCanvas(doc.get(), 1), 0);
            EXPECT_EQ(std::vector<uint8_t>(image->pixels, image->pixels + c.to), c.sources);
        }
        // Rows: a 1-column frame whose pixel value is its row.
        {
            DocumentPtr doc(NewDocument(""));
            ImageBlock* image = AddFrame(doc.get(), 1, c.from, 0);
            doc->canvasWidth = 1;
            doc->canvasHeight = c.to;
            ASSERT_EQ(FitFramesToCanvas(doc.get(), 1), 0);
            EXPECT_EQ(std::vector<uint8_t>(image->pixels, image->pixels + c.to), c.sources);
        }
    }
}

TEST(FitFramesToCanvasTest, SkipsFramesOfCanvasSize) {
    DocumentPtr doc(NewDocument(""));
    doc->canvasWidth = 2;
    doc->canvasHeight = 2;
    ImageBlock* same = AddFrame(doc.get(), 2, 2, 7);
    uint8_t* before = same->pixels;
    InsertBlock(doc.get(), NewCommentBlock(), doc->last);
    ImageBlock* other = AddFrame(doc.get(), 1, 1, 9);
    ASSERT_EQ(FitFramesToCanvas(doc.get(), 0), 0);
    // The same address shows that the frame was not reallocated. The smaller frame behind it, past
    // a comment block, is still fitted, so a skipped frame does not end the pass.
    EXPECT_EQ(same->pixels, before);
    EXPECT_EQ(other->pixels[0], 9);
    EXPECT_EQ(other->pixels[1], 0);
}

TEST(FitCanvasToImageTest, GrowsCanvasAndPadsEarlierFrames) {
    DocumentPtr doc(NewDocument(""));
    doc->canvasWidth = 2;
    doc->canvasHeight = 2;
    ImageBlock* first = AddFrame(doc.get(), 2, 2, 1);
    ImageBlock* next = NewImageBlock();
    PutU16(next->descriptor + 1, 1); // left
    PutU16(next->descriptor + 3, 2); // top
    PutU16(next->descriptor + 5, 3); // width
    PutU16(next->descriptor + 7, 1); // height
    // The image joins the list while it has no pixels, so the fit must give it a buffer as well as
    // enlarge the frame before it.
    InsertBlock(doc.get(), next, doc->last);
    ASSERT_EQ(FitCanvasToImage(doc.get(), next), 0);
    // The canvas grows to the image's far edges: 1 + 3 = 4 wide and 2 + 1 = 3 high, both past the
    // old 2.
    EXPECT_EQ(doc->canvasWidth, 4u);
    EXPECT_EQ(doc->canvasHeight, 3u);
    EXPECT_EQ(next->bufferWidth, 4u);
    EXPECT_EQ(next->bufferHeight, 3u);
    ASSERT_NE(next->pixels, nullptr);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(next->pixels[i], 0);
    }
    ASSERT_EQ(first->bufferWidth, 4u);
    // The earlier frame keeps its bottom-left corner: 1, 2 and 3, 4 begin the two lower rows, and
    // the new columns and the top row are 0.
    EXPECT_EQ(std::vector<uint8_t>(first->pixels, first->pixels + 12),
              (std::vector<uint8_t>{1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0}));
}

TEST(FitCanvasToImageTest, ImageInsideCanvasLeavesCanvasAlone) {
    DocumentPtr doc(NewDocument(""));
    doc->canvasWidth = 5;
    doc->canvasHeight = 4;
    ImageBlock* image = NewImageBlock();
    // The image ends exactly at the canvas edges, the largest size that must not make it grow.
    PutU16(image->descriptor + 5, 5);
    PutU16(image->descriptor + 7, 4);
    InsertBlock(doc.get(), image, nullptr);
    ASSERT_EQ(FitCanvasToImage(doc.get(), image), 0);
    EXPECT_EQ(doc->canvasWidth, 5u);
    EXPECT_EQ(doc->canvasHeight, 4u);
    // The buffer still takes the canvas size, 5 x 4 = 20 pixels, although the canvas did not
    // change.
    EXPECT_EQ(image->bufferWidth * image->bufferHeight, 20u);
}

} // namespace
} // namespace kv
