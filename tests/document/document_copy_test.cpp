/*
 * Checks that copies of documents and images are complete and independent of their source.
 * Documents are built block by block, copied, and then the source is altered or freed before the
 * copy is read, so a shared buffer would show. FrameReserve is followed through a full round:
 * buffers are prepared, used by one copy, taken back from it and used by the next. Single images
 * are tested both as full clones and as a transfer of fields alone.
 */
#include "colour_test_documents.h"
#include "document_copy.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// Expects a buffer without data, since an old allocation would be overwritten and not freed. The
// spare zeroed byte ends the text and is counted in capacity but not in length.
void FillBuffer(DataBuffer& buffer, const std::string& text) {
    buffer.data = static_cast<uint8_t*>(std::calloc(text.size() + 1, 1));
    std::memcpy(buffer.data, text.data(), text.size());
    buffer.length = int32_t(text.size());
    buffer.capacity = int32_t(text.size() + 1);
}

// Takes the length from the buffer and not from a closing zero, so a wrongly copied length shows
// up as a different text.
std::string BufferText(const DataBuffer& buffer) {
    return {reinterpret_cast<const char*>(buffer.data), size_t(buffer.length)};
}

// Every kind of block, a local colour table and the screen fields: the copy
// holds the same, in buffers of its own that outlive the original.
TEST(DocumentCopyTest, CopiesEveryBlockIntoBuffersOfItsOwn) {
    DocumentPtr doc = MakeColourDocument(3, 2);
    doc->globalColours[5] = Rgb{1, 2, 3};
    doc->hasLoop = 1;
    doc->globalColourBits = 3;
    ImageBlock* first = AddFrame(doc.get(), {0, 1, 2, 3, 4, 5});
    first->delay = 7;
    auto* comment = NewCommentBlock();
    FillBuffer(comment->text, "a comment");
    // Inserting after doc->last keeps the blocks in the order of creation, which the walk through
    // the copy relies on: image, comment, image, application, plain text.
    InsertBlock(doc.get(), comment, doc->last);
    ImageBlock* second = AddFrame(doc.get(), {5, 4, 3, 2, 1, 0});
    GiveLocalTable(second, {{9, 9, 9}, {8, 8, 8}});
    auto* application = NewApplicationBlock();
    // The identifier is a field of 8 bytes with no closing zero, hence memcpy here and memcmp in
    // the check.
    std::memcpy(application->identifier, "KVTEST01", 8);
    FillBuffer(application->data, "data");
    InsertBlock(doc.get(), application, doc->last);
    auto* plainText = NewPlainTextBlock();
    plainText->cellWidth = 6;
    FillBuffer(plainText->text, "plain");
    InsertBlock(doc.get(), plainText, doc->last);

    DocumentPtr copy(CopyDocument(*doc));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->blockCount, 5);
    EXPECT_EQ(copy->canvasWidth, 3u);
    EXPECT_EQ(copy->hasLoop, 1);
    EXPECT_EQ(copy->globalColourBits, 3);
    EXPECT_EQ(AsTriple(copy->globalColours[5]), AsTriple(Rgb{1, 2, 3}));

    // The originals are spoilt and freed: the copy must not have noticed.
    first->pixels[0] = 77;
    second->localColours[0] = Rgb{0, 0, 0};
    comment->text.data[0] = 'X';
    // This frees the blocks, so first, second, comment, application and plainText must not be used
    // from here on.
    doc.reset();

    const Block* block = copy->first;
    ASSERT_EQ(block->kind, kImageBlock);
    EXPECT_EQ(block->prev, nullptr);
    const auto* image1 = static_cast<const ImageBlock*>(block);
    EXPECT_EQ(Pixels(image1), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(image1->delay, 7);
    block = block->next;
    ASSERT_EQ(block->kind, kCommentBlock);
    EXPECT_EQ(BufferText(static_cast<const CommentBlock*>(block)->text), "a comment");
    block = block->next;
    ASSERT_EQ(block->kind, kImageBlock);
    const auto* image2 = static_cast<const ImageBlock*>(block);
    EXPECT_EQ(Pixels(image2), (std::vector<uint8_t>{5, 4, 3, 2, 1, 0}));
    ASSERT_NE(image2->localColours, nullptr);
    EXPECT_EQ(AsTriple(image2->localColours[0]), AsTriple(Rgb{9, 9, 9}));
    // The use counts lie directly behind the 256 colours. The copy has to work this pointer out
    // from its own table; one carried over from the original would point into freed memory.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(image2->localHistogram),
              reinterpret_cast<const uint8_t*>(image2->localColours) + 256 * sizeof(Rgb));
    block = block->next;
    ASSERT_EQ(block->kind, kApplicationBlock);
    const auto* app = static_cast<const ApplicationBlock*>(block);
    EXPECT_EQ(std::memcmp(app->identifier, "KVTEST01", 8), 0);
    EXPECT_EQ(BufferText(app->data), "data");
    block = block->next;
    ASSERT_EQ(block->kind, kPlainTextBlock);
    EXPECT_EQ(static_cast<const PlainTextBlock*>(block)->cellWidth, 6);
    EXPECT_EQ(BufferText(static_cast<const PlainTextBlock*>(block)->text), "plain");
    // The chain has to end here, and last must name the same block, or later insertions at the end
    // would go astray.
    EXPECT_EQ(block->next, nullptr);
    EXPECT_EQ(copy->last, block);
}

// A copy into kept buffers: each frame of the right size is reused, whatever
// it held, and one of another size is made afresh.
TEST(DocumentCopyTest, CopyTakesKeptBuffersOfTheRightSize) {
    DocumentPtr doc = MakeColourDocument(4, 2);
    AddFrame(doc.get(), {1, 2, 3, 4, 5, 6, 7, 8});
    AddFrame(doc.get(), {8, 7, 6, 5, 4, 3, 2, 1});
    // 4 x 2 pixels at one byte each make 8 bytes a frame.
    EXPECT_EQ(FrameReserve::FrameSizes(*doc), (std::vector<size_t>{8, 8}));

    FrameReserve reserve;
    ASSERT_TRUE(reserve.Prepare({8, 3}));
    ASSERT_TRUE(reserve.Prepare({8})); // already there
    EXPECT_EQ(reserve.Count(), 2u);
    // Both frames need 8 bytes and the reserve has one such buffer, so the other frame gets a new
    // one and the 3-byte buffer stays behind.
    DocumentPtr first = CopyDocument(*doc, &reserve);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reserve.Count(), 1u) << "the buffer of 3 bytes fits no frame";
    // The addresses are noted before the document is handed over, as its blocks can't be reached
    // afterwards.
    const uint8_t* reused[] = {static_cast<ImageBlock*>(first->first)->pixels,
                               static_cast<ImageBlock*>(first->last)->pixels};
    // The one buffer left over and the two frames of the first copy make three.
    reserve.TakeFramesOf(std::move(first));
    EXPECT_EQ(reserve.Count(), 3u);

    // The reused buffers still hold the old pixels, so a changed source pixel shows whether they
    // are really written again.
    static_cast<ImageBlock*>(doc->first)->pixels[0] = 9;
    DocumentPtr second(CopyDocument(*doc, &reserve));
    ASSERT_NE(second, nullptr);
    const auto* image1 = static_cast<const ImageBlock*>(second->first);
    const auto* image2 = static_cast<const ImageBlock*>(second->last);
    // Which kept buffer goes to which frame is left open; it matters only that both are reused and
    // that the frames don't share one.
    EXPECT_TRUE((image1->pixels == reused[0] || image1->pixels == reused[1]) &&
                (image2->pixels == reused[0] || image2->pixels == reused[1]) &&
                image1->pixels != image2->pixels);
    EXPECT_EQ(Pixels(image1), (std::vector<uint8_t>{9, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Pixels(image2), (std::vector<uint8_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(reserve.Count(), 1u);
}

// A clone is the image again, unlinked, in buffers of its own; giving only
// the fields leaves the receiving image's buffers as they were.
TEST(CloneImageTest, ClonesFieldsLocalColoursAndPixelsAndFieldsAlone) {
    DocumentPtr doc = MakeColourDocument(3, 2);
    AddFrame(doc.get(), {1, 1, 1, 1, 1, 1});
    ImageBlock* image = AddFrame(doc.get(), {0, 1, 2, 3, 4, 5});
    // With a frame before it and a comment behind it, the image has both links set, so null links
    // in the clone prove that they were cleared and not copied.
    InsertBlock(doc.get(), NewCommentBlock(), doc->last);
    // Left 1 and width 2 differ from the buffer, which is 3 wide, so the descriptor and the buffer
    // size are seen to be copied separately.
    PutU16(image->descriptor + 1, 1);
    PutU16(image->descriptor + 5, 2);
    image->descriptor[kDescriptorFlags] = 0x87;
    // Each field gets a value that stands out, so that one forgotten by the copy fails its own
    // check below.
    image->hasControl = 1;
    image->control[kControlFlags] = 0x0D;
    image->control[kControlTransparentIndex] = 4;
    image->delay = 12;
    image->interlaced = 0x40;
    image->userInput = 2;
    image->disposal = 3 << 2;
    image->colourBits = 5;
    GiveLocalTable(image, {{9, 8, 7}, {6, 5, 4}});
    image->localHistogram[1] = 33;

    BlockPtr<ImageBlock> clone = CloneImage(*image);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->kind, kImageBlock);
    EXPECT_EQ(clone->next, nullptr);
    EXPECT_EQ(clone->prev, nullptr);
    // Shared by the clone and the fields-only copy, since both must carry over the same fields.
    auto expectSameFields = [image](const ImageBlock& other) {
        EXPECT_EQ(std::memcmp(other.descriptor, image->descriptor, kDescriptorSize), 0);
        EXPECT_EQ(other.hasControl, 1);
        EXPECT_EQ(std::memcmp(other.control, image->control, kControlSize), 0);
        EXPECT_EQ(other.delay, 12);
        EXPECT_EQ(other.interlaced, 0x40);
        EXPECT_EQ(other.userInput, 2);
        EXPECT_EQ(other.disposal, 3 << 2);
        EXPECT_EQ(other.colourBits, 5u);
    };
    expectSameFields(*clone);
    EXPECT_EQ(clone->bufferWidth, 3u);
    EXPECT_EQ(clone->bufferHeight, 2u);
    ASSERT_NE(clone->pixels, image->pixels);
    EXPECT_EQ(Pixels(clone.get()), Pixels(image));
    ASSERT_NE(clone->localColours, image->localColours);
    EXPECT_EQ(AsTriple(clone->localColours[1]), AsTriple(Rgb{6, 5, 4}));
    EXPECT_EQ(clone->localHistogram[1], 33u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(clone->localHistogram),
              reinterpret_cast<const uint8_t*>(clone->localColours) + 256 * sizeof(Rgb));

    // A new canvas image starts with six zero pixels and no local table; both must still be so
    // after the fields are copied.
    BlockPtr<ImageBlock> blank = NewCanvasImage(*doc);
    ASSERT_NE(blank, nullptr);
    const uint8_t* ownPixels = blank->pixels;
    CopyImageFields(*blank, *image);
    expectSameFields(*blank);
    EXPECT_EQ(blank->pixels, ownPixels);
    EXPECT_EQ(blank->localColours, nullptr);
    EXPECT_EQ(Pixels(blank.get()), std::vector<uint8_t>(6, 0));
}

} // namespace
} // namespace kv
