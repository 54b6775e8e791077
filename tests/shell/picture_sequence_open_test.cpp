// Pictures opened together as one animation: PNG, JPEG and BMP files made by
// ImageMagick, dropped on the main window or chosen at once in the Open
// dialog, become the frames of one untitled document in natural order with
// the delay asked; pictures of different sizes open nothing and name the
// file that differs.

#include "command_ids.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_files.h"
#include "editor_test.h"
#include "gif_test_files.h"
#include "main_window.h"
#include "sequence_delay_dialog.h"
#include "shell_command.h"
#include "tivala_messages.h"

#include <cstdlib>
#include <functional>

namespace kv::test {
namespace {

class PictureSequenceOpenTest : public EditorTest {
  protected:
    // A picture of one colour, of the type its extension names.
    std::string picture(const std::string& name, const char* size, const char* colour) {
        const std::string path = folder_.File(name);
        const std::string out =
            name.ends_with(".bmp") ? "BMP3:" + ShellQuote(path) : ShellQuote(path);
        const std::string command = std::string("convert -size ") + size + " 'xc:" + colour +
                                    "' -quality 100 " + out + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }
    DocumentSlot* opened() {
        for (DocumentSlot& slot : state().documentSlots) {
            if (slot.free == 0) {
                return &slot;
            }
        }
        return nullptr;
    }
};

// The delay typed into the dialog, then OK.
void AnswerDelay(const char* delay) {
    SetDialogScript([delay](Dialog& dialog) {
        SetControlText(&dialog, sequence_delay_dialog::kDelayEntry, QString::fromLatin1(delay));
        dialog.command(kDidOk);
    });
}

TEST_F(PictureSequenceOpenTest, PicturesOpenedTogetherAreOneAnimationInNaturalOrder) {
    const QStringList pictures = {
        QString::fromStdString(picture("shot10.bmp", "6x4", "#1e1ec8")),
        QString::fromStdString(picture("shot2.jpg", "6x4", "#1ec81e")),
        QString::fromStdString(picture("shot1.png", "6x4", "#c81e1e")),
    };
    struct Case {
        const char* how;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"dropped on the main window", [&] { DropFilesOnMainWindow(state(), pictures); }},
        {"chosen in the Open dialog",
         [&] {
             scripted_.services.files.push_back(FileDialogResult{pictures[0], 0, pictures});
             OpenWithDialog(state().clientWindow, state());
             EXPECT_TRUE(scripted_.services.fileRequests.back().multiple);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        AnswerDelay("7");
        c.open();
        SetDialogScript(nullptr);
        DocumentSlot* slot = opened();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(openCount(), 1);
        EXPECT_EQ(slot->path[0], '\0'); // untitled: Save asks for a name
        ASSERT_EQ(slot->frameCount, 3);
        const std::vector<RgbaImage> frames = DocumentFrames(*slot->document);
        const uint8_t expected[3][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
        for (size_t i = 0; i < 3; ++i) {
            for (size_t channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(frames[i].rgba[channel], expected[i][channel], 3) << i;
            }
        }
        for (const ImageBlock* image : Images(*slot->document)) {
            EXPECT_EQ(image->delay, 7);
        }
        command(*slot, doc_command::kClose);
        deleteClosedWindows();
    }
    EXPECT_TRUE(shownTexts().empty());
}

TEST_F(PictureSequenceOpenTest, PicturesOfDifferentSizesOpenNothingAndNameTheFile) {
    const std::string first = picture("a1.png", "6x4", "#c81e1e");
    const std::string wider = picture("a2.bmp", "7x4", "#1e1ec8");
    AnswerDelay("10");
    DropFilesOnMainWindow(state(), {QString::fromStdString(wider), QString::fromStdString(first)});
    SetDialogScript(nullptr);
    EXPECT_EQ(openCount(), 0);
    ASSERT_EQ(shownTexts().size(), 1u);
    EXPECT_EQ(shownTexts()[0], text(MSG_ERR_SEQUENCE_SIZE) + "\n" + QString::fromStdString(wider));
}

} // namespace
} // namespace kv::test
