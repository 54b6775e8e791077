// The question before a changed animation is closed, and closing every
// document when the editor ends.

#include "document_closing.h"
#include "document_menus.h"
#include "editor_test.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "main_window.h"
#include "system_services.h"

namespace kv::test {
namespace {

using DocumentClosingTest = EditorTest;

// The colour of the first pixel of each image in the file.
std::vector<uint8_t> FirstPixels(const std::string& path) {
    GifDocument* read = nullptr;
    EXPECT_EQ(ReadGif(path.c_str(), &read).code, kErrNone) << path;
    DocumentPtr doc(read);
    std::vector<uint8_t> firsts;
    // The check above does not stop the function, so a failed read still gets here without a
    // document; an empty list is returned instead of following a null pointer.
    if (doc == nullptr) {
        return firsts;
    }
    for (const ImageBlock* image : Images(*doc)) {
        // Pixels are looked up in the global colour table, so this suits files whose images bring
        // no table of their own.
        const Rgb& colour = doc->globalColours[image->pixels[0]];
        firsts.push_back(colour.red);
    }
    return firsts;
}

TEST_F(DocumentClosingTest, QuestionBeforeClosingSavesDiscardsOrKeeps) {
    struct Case {
        const char* name;
        int answer;
        bool closed;
        bool saved;
    };
    const Case cases[] = {
        {"yes saves", mb::kAnswerYes, true, true},
        {"no discards", mb::kAnswerNo, true, false},
        {"cancel keeps the window", mb::kAnswerCancel, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            WriteAnimation("q" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}});
        // Read before the command, as the row answering Yes overwrites the file.
        const std::vector<uint8_t> before = FirstPixels(path);
        DocumentSlot& slot = open(path);
        selectLine(slot, 1);
        command(slot, doc_command::kMoveBlockDown);
        // Leaves only this row's question to be counted below.
        scripted_.services.shownBoxes.clear();
        scripted_.services.answers.push_back(c.answer);
        command(slot, doc_command::kClose);
        deleteClosedWindows();
        ASSERT_EQ(shownTexts().size(), 1u);
        // free is 0 while the slot's document is open.
        EXPECT_EQ(slot.free == 0, !c.closed);
        const std::vector<uint8_t> after = FirstPixels(path);
        const std::vector<uint8_t> swapped = {before[1], before[0]};
        EXPECT_EQ(after, c.saved ? swapped : before);
        if (!c.closed) {
            EXPECT_TRUE(slot.flags & kModified);
            EXPECT_TRUE(slot.frameWindow->isVisible());
        }
    }
}

TEST_F(DocumentClosingTest, UnchangedAnimationClosesWithoutQuestion) {
    DocumentSlot& slot = open(WriteAnimation("calm.gif", {{2, 5}, {3, 6}}));
    command(slot, doc_command::kClose);
    deleteClosedWindows();
    EXPECT_EQ(openCount(), 0);
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(DocumentClosingTest, CancelWhileTheEditorEndsKeepsItRunning) {
    DocumentSlot& first = open(WriteAnimation("e1.gif", {{2, 5}, {3, 6}}));
    DocumentSlot& second = open(WriteAnimation("e2.gif", {{2, 5}, {3, 6}}));
    for (DocumentSlot* slot : {&first, &second}) {
        selectLine(*slot, 1);
        command(*slot, doc_command::kMoveBlockDown);
    }
    // Taken in the order the documents are asked about: No discards the first, Cancel then stops
    // the closing at the second.
    scripted_.services.answers = {mb::kAnswerNo, mb::kAnswerCancel};
    EXPECT_FALSE(CloseApplication(state()));
    deleteClosedWindows();
    // The cancel does not bring back a document that was already closed.
    EXPECT_EQ(first.free, 1);
    EXPECT_EQ(second.free, 0);
    EXPECT_EQ(shownTexts().size(), 2u);
}

} // namespace
} // namespace kv::test
