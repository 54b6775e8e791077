/*
 * Edits a comment block through its dialog and compares the stored bytes, the undo history and the
 * buffer's size with what the typed text should give. OneComment builds a document whose first
 * block is the comment, and EditComment and TextOf rely on that position. EditComment prepares the
 * input, runs the dialog and applies an accepted choice in one change step, so the tests differ
 * mainly in the starting bytes, the edit and the button.
 */
#include "comment_dialog.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_state.h"
#include "qt_test_application.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using comment_dialog::kTextMle;

// Empty text allocates nothing, which gives the state of a new comment. Other text gets one byte
// of capacity beyond its length.
DocumentPtr OneComment(const std::vector<uint8_t>& text) {
    DocumentPtr doc(NewDocument("comment.gif"));
    CommentBlock* comment = NewCommentBlock();
    if (!text.empty()) {
        comment->text.data = static_cast<uint8_t*>(std::calloc(text.size() + 1, 1));
        std::memcpy(comment->text.data, text.data(), text.size());
        comment->text.length = int32_t(text.size());
        comment->text.capacity = int32_t(text.size() + 1);
    }
    InsertBlock(doc.get(), comment, nullptr);
    return doc;
}

// A comment without a buffer and one of length 0 both come back as an empty vector, so a test that
// must tell them apart has to look at the pointer.
std::vector<uint8_t> TextOf(const GifDocument& doc) {
    const DataBuffer& text = static_cast<const CommentBlock*>(doc.first)->text;
    return text.data == nullptr ? std::vector<uint8_t>{}
                                : std::vector<uint8_t>(text.data, text.data + text.length);
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Opens the dialog on the document's comment, lets edit change the field's
// text, presses button and applies what OK chose. Whether OK was pressed.
bool EditComment(test::DialogTestSlot& test, const std::function<void(Dialog&)>& edit, int button,
                 QString* shown = nullptr) {
    CommentBlock& comment = *static_cast<CommentBlock*>(test.document().first);
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        // Read before the edit runs, so it holds what the dialog itself put into the field.
        if (shown != nullptr) {
            *shown = ControlText(&dialog, kTextMle);
        }
        edit(dialog);
        dialog.command(button);
    });
    // The script above has to be in place by now, as the dialog runs within this call. The choice
    // is applied to the block the dialog was opened on.
    return test.ApplyInStep(RunCommentDialog(nullptr, comment),
                            [&](ChangeStep& step, const CommentChoice& chosen) {
                                EXPECT_EQ(ApplyComment(step, comment, chosen), 0);
                            });
}

TEST(CommentDialog, ShowsTheCommentEscapedAndStoresTheEditAsOneUndoableStep) {
    // A letter, a control byte and a backslash: the field shows them as a, \01 and a doubled
    // backslash.
    test::DialogTestSlot test(OneComment({0x61, 0x01, 0x5C}));
    const test::DocumentState before = test::CaptureDocument(test.document());
    QString shown;
    auto edit = [](Dialog& dialog) {
        // \41 and \4e are hex for A and N, the doubled backslash is one backslash and \00 a zero
        // byte. \q is not an escape: the text ends before it, so 13 bytes are stored and "
        // ignored" is dropped.
        SetControlText(&dialog, kTextMle, "Made by \\41\\4e\\\\\\00x\\q ignored");
    };
    // The same edit is cancelled first, so the later change can come only from OK.
    EXPECT_FALSE(EditComment(test, edit, kDidCancel, &shown));
    EXPECT_EQ(shown, "a\\01\\\\");
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    EXPECT_FALSE(test.slot.history.CanUndo());

    ASSERT_TRUE(EditComment(test, edit, kDidOk));
    EXPECT_EQ(TextOf(test.document()), (std::vector<uint8_t>{'M', 'a', 'd', 'e', ' ', 'b', 'y', ' ',
                                                             'A', 'N', '\\', 0, 'x'}));
    const test::DocumentState after = test::CaptureDocument(test.document());
    // Undo and redo are each called once and must reach the exact states before and after the
    // edit.
    test.slot.history.Undo(test.document());
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    test.slot.history.Redo(test.document());
    EXPECT_EQ(test::Difference(after, test::CaptureDocument(test.document())), "");
}

TEST(CommentDialog, EveryByteSurvivesTheFieldUntouched) {
    // The bytes a file may hold, through the multi-line field and back: line
    // ends of every kind, tabs and control characters included.
    std::vector<uint8_t> all;
    // The counter is an int because a uint8_t would wrap to 0 after 255 and the loop would not
    // end.
    for (int value = 0; value < 256; ++value) {
        all.push_back(uint8_t(value));
    }
    // Text fields tend to turn all line ends into one kind, which would alter a comment the user
    // only looked at.
    const std::vector<uint8_t> lineEnds = Bytes("one\r\ntwo\rthree\n\nfour\t\x7F\r");
    for (const std::vector<uint8_t>& text : {all, lineEnds}) {
        test::DialogTestSlot test(OneComment(text));
        ASSERT_TRUE(EditComment(
            test, [](Dialog&) {}, kDidOk));
        EXPECT_EQ(TextOf(test.document()), text);
        EXPECT_FALSE(test.slot.history.CanUndo()); // nothing changed, nothing recorded
    }
}

TEST(CommentDialog, ANewCommentLeftEmptyStaysWithoutDataAndOneGivenTextGetsItsSize) {
    test::DialogTestSlot test(OneComment({}));
    ASSERT_TRUE(EditComment(
        test, [](Dialog&) {}, kDidOk));
    // Checked on the pointer, since TextOf gives the same result for an empty buffer.
    EXPECT_EQ(static_cast<CommentBlock*>(test.document().first)->text.data, nullptr);
    ASSERT_TRUE(EditComment(
        test, [](Dialog& d) { SetControlText(&d, kTextMle, "caf\xC3\xA9 ok"); }, kDidOk));
    const DataBuffer& text = static_cast<CommentBlock*>(test.document().first)->text;
    EXPECT_EQ(TextOf(test.document()), Bytes("caf\xC3\xA9 ok")); // typed letters as UTF-8
    // The é takes two bytes, so the text is 8 bytes long and the capacity must be 9, counted in
    // bytes and not in letters.
    EXPECT_EQ(text.capacity, text.length + 1);
}

} // namespace
} // namespace kv
