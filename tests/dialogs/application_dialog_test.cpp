/*
 * Plays a user's input into the application extension dialog and checks the bytes that end up in
 * the document's block. Each test first hands its script to Play, then calls RunAndApply, which
 * opens the dialog and applies the choice in one change step if OK was pressed. LoopExtension
 * supplies a document with that block in first place, where BlockOf looks for it. Snapshots taken
 * before the dialog show whether undo, or a run without edits, leaves the document as it was.
 */
#include "application_dialog.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_state.h"
#include "qt_test_application.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using namespace application_dialog;

// A looping extension as files carry it: "NETSCAPE" "2.0", data 01 00 00.
DocumentPtr LoopExtension() {
    DocumentPtr doc(NewDocument("loop.gif"));
    ApplicationBlock* block = NewApplicationBlock();
    // The name fills all 8 bytes and the code all 3, so neither field ends in a zero and both must
    // be read by length.
    std::memcpy(block->identifier, "NETSCAPE", 8);
    std::memcpy(block->authCode, "2.0", 3);
    // calloc clears the buffer, so only the first byte needs setting to give 01 00 00. The fourth
    // byte is spare capacity and not part of the data.
    block->data.data = static_cast<uint8_t*>(std::calloc(4, 1));
    block->data.data[0] = 1;
    block->data.length = 3;
    block->data.capacity = 4;
    InsertBlock(doc.get(), block, nullptr);
    return doc;
}

// The cast is unchecked and holds only while the document's first block is an application block.
ApplicationBlock& BlockOf(test::DialogTestSlot& test) {
    return *static_cast<ApplicationBlock*>(test.document().first);
}

// Runs the dialog on the block and applies what OK chose. Whether OK was
// pressed.
bool RunAndApply(test::DialogTestSlot& test) {
    // The script must have been given to Play before this call, because the dialog runs inside it.
    // The result tells OK from Cancel, and the choice is applied to the same block the dialog was
    // opened on.
    ApplicationBlock& block = BlockOf(test);
    return test.ApplyInStep(RunApplicationDialog(nullptr, block),
                            [&](ChangeStep& step, const ApplicationChoice& chosen) {
                                EXPECT_EQ(ApplyApplication(step, block, chosen), 0);
                            });
}

TEST(ApplicationDialog, OkStoresIdentifierCodeAndDataAsOneUndoableStep) {
    // A backslash with two digits stands for one byte, so "\01\05\00" is stored as three. Names
    // shorter than their field are filled up with zeros, and those expected strings are built with
    // an explicit length to keep them.
    const struct {
        const char* identifier;
        const char* authCode;
        const char* data;
        std::string storedIdentifier; // 8 bytes
        std::string storedCode;       // 3 bytes
        std::vector<uint8_t> storedData;
    } cases[] = {
        {"ANIMEXTS", "1.0", "\\01\\05\\00", "ANIMEXTS", "1.0", {1, 5, 0}},
        {"XM",
         "X",
         "<x:xmpmeta/>",
         std::string("XM\0\0\0\0\0\0", 8),
         std::string("X\0\0", 3),
         {'<', 'x', ':', 'x', 'm', 'p', 'm', 'e', 't', 'a', '/', '>'}},
    };
    for (const auto& c : cases) {
        // A new document for each case, as each expects to see the loop extension's values when
        // the dialog opens.
        test::DialogTestSlot test(LoopExtension());
        const test::DocumentState before = test::CaptureDocument(test.document());
        QString shown[3];
        // The entries are read before they are changed, and into variables outside the script, to
        // be checked after the dialog has ended.
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            shown[0] = ControlText(&dialog, kIdentifierEntry);
            shown[1] = ControlText(&dialog, kAuthCodeEntry);
            shown[2] = ControlText(&dialog, kDataMle);
            SetControlText(&dialog, kIdentifierEntry, c.identifier);
            SetControlText(&dialog, kAuthCodeEntry, c.authCode);
            SetControlText(&dialog, kDataMle, c.data);
            dialog.command(kDidOk);
        });
        ASSERT_TRUE(RunAndApply(test));
        EXPECT_EQ(shown[0], "NETSCAPE");
        EXPECT_EQ(shown[1], "2.0");
        EXPECT_EQ(shown[2], "\\01\\00\\00");
        const ApplicationBlock& block = BlockOf(test);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.identifier), 8),
                  c.storedIdentifier);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.authCode), 3), c.storedCode);
        EXPECT_EQ(std::vector<uint8_t>(block.data.data, block.data.data + block.data.length),
                  c.storedData);
        // A single undo must bring back identifier, code and data together, which shows that they
        // were recorded as one step.
        test.slot.history.Undo(test.document());
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    }
}

TEST(ApplicationDialog, FieldsLeftAsShownKeepTheirBytes) {
    // An identifier with bytes after a zero, as a file may hold one: the
    // entry cannot show them, so an untouched entry must not drop them.
    test::DialogTestSlot test(LoopExtension());
    std::memcpy(BlockOf(test).identifier, "AB\0CDEFG", 8);
    // A byte outside ASCII that is not valid UTF-8 on its own, so it is lost if the code is
    // converted carelessly to text and back.
    BlockOf(test).authCode[1] = 0xE9;
    const test::DocumentState before = test::CaptureDocument(test.document());
    // OK on untouched fields must act like Cancel on the document: same bytes and no step to undo.
    // Only the return value differs.
    for (const int button : {kDidOk, kDidCancel}) {
        test::DialogTestSlot::Play([&](Dialog& dialog) { dialog.command(button); });
        EXPECT_EQ(RunAndApply(test), button == kDidOk);
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
        EXPECT_FALSE(test.slot.history.CanUndo());
    }
}

} // namespace
} // namespace kv
