/*
 * Drives the image properties dialog through scripted input and checks what reaches the document,
 * the undo history, the hint and a saved file. A script is handed to Play first; Run then opens
 * the dialog on the first image and applies an accepted choice through ApplyInStep, so dialog and
 * change are tested together. The slot's frame count decides whether the disposal buttons are
 * offered, and tests set it directly rather than through the document. Captured document states
 * are the measure for undo, redo and leaving things alone.
 */
#include "colour_test_documents.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_state.h"
#include "frame_window.h"
#include "gif_reader.h"
#include "gif_writer.h"
#include "image_properties_dialog.h"
#include "main_window_state.h"
#include "qt_test_application.h"
#include "temp_folder.h"
#include "tivala_messages.h"
#include "window.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace image_properties_dialog;

// Two 4 x 3 frames; the first is the selected block.
DocumentPtr TwoFrames() {
    DocumentPtr doc = MakeColourDocument(4, 3);
    AddFrame(doc.get(), {1, 2, 3, 4, 2, 3, 4, 1, 3, 4, 1, 2});
    AddFrame(doc.get(), {4, 4, 4, 4, 1, 1, 1, 1, 2, 2, 2, 2});
    // Gives entries 1 to 4 distinct colours, such as {160, 80, 36} for entry 4, so that a mixed-up
    // pixel shows when colours are compared after a save.
    for (int i = 1; i <= 4; ++i) {
        doc->globalColours[i] = Rgb{uint8_t(i * 40), uint8_t(200 - i * 30), uint8_t(i * 9)};
    }
    static_cast<ImageBlock*>(doc->first)->delay = 10;
    return doc;
}

class ImagePropertiesDialogTest : public ::testing::Test {
  protected:
    ImagePropertiesDialogTest() { test.slot.frameCount = 2; }
    ImageBlock& image() { return *static_cast<ImageBlock*>(test.document().first); }
    // Runs the dialog on the first image and applies what OK chose. Whether
    // OK was pressed.
    bool Run() {
        // An empty choice, as after Cancel, applies nothing and gives false. The result tells that
        // OK was pressed, not that anything changed.
        return test.ApplyInStep(RunImagePropertiesDialog(nullptr, test.slot, image()),
                                [this](ChangeStep& step, const ImagePropertiesChoice& chosen) {
                                    ApplyImageProperties(step, image(), chosen);
                                });
    }

    test::DialogTestSlot test{TwoFrames()};
};

TEST_F(ImagePropertiesDialogTest, OkWritesEveryFieldAsOneUndoableStep) {
    const test::DocumentState before = test::CaptureDocument(test.document());
    test.slot.frameCount = 1; // the disposal is the user's to choose
    bool disposalOffered = false;
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        EXPECT_EQ(ControlText(&dialog, kDelayEntry), "10");
        EXPECT_TRUE(IsChecked(&dialog, kDisposalRadioFirst));
        disposalOffered = ControlEnabled(&dialog, kDisposalRadioFirst + 2);
        SetCheck(&dialog, kInterlacedBox, true);
        SetCheck(&dialog, kUserInputBox, true);
        SetControlText(&dialog, kDelayEntry, "250");
        // The third radio button is disposal method 2, kept at its place in the GIF flags byte: 2
        // << 2 is the 8 expected below.
        SetCheck(&dialog, kDisposalRadioFirst + 2, true);
        dialog.command(kDidOk);
    });
    ASSERT_TRUE(Run());
    EXPECT_TRUE(disposalOffered);
    EXPECT_EQ(image().interlaced, 0x40);
    EXPECT_EQ(image().userInput, 2);
    EXPECT_EQ(image().delay, 250);
    EXPECT_EQ(image().disposal, 8);

    // Taken before Undo, so that Redo can be held against the full result of the change and not
    // just the four fields above.
    const test::DocumentState after = test::CaptureDocument(test.document());
    ASSERT_EQ(test.slot.history.UndoCount(), 1u);
    test.slot.history.Undo(test.document());
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    test.slot.history.Redo(test.document());
    EXPECT_EQ(test::Difference(after, test::CaptureDocument(test.document())), "");
}

TEST_F(ImagePropertiesDialogTest, CancelOrAnUnchangedOkLeaveTheDocumentAlone) {
    const test::DocumentState before = test::CaptureDocument(test.document());
    for (const int button : {kDidCancel, kDidOk}) {
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            // The animation has two images: the writer chooses their disposal.
            EXPECT_FALSE(ControlEnabled(&dialog, kDisposalRadioFirst + 1));
            if (button == kDidCancel) {
                SetCheck(&dialog, kInterlacedBox, true);
                SetControlText(&dialog, kDelayEntry, "99");
            }
            dialog.command(button);
        });
        // An unchanged OK still counts as accepted, so Run gives true, yet no undo step may
        // appear.
        EXPECT_EQ(Run(), button == kDidOk);
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
        EXPECT_FALSE(test.slot.history.CanUndo());
    }
}

TEST_F(ImagePropertiesDialogTest, GreyedDisposalsSayWhyInTheHintAndTheirTooltips) {
    MainWindowState state{};
    // The hint is written to the window state that the slot's owner points at. The state is a
    // local, so the pointer is reset at the end, before the fixture that outlives it is torn down.
    test.slot.owner = &state;
    for (const int frames : {1, 2}) {
        SCOPED_TRACE(frames);
        test.slot.frameCount = frames;
        // Set anew for each round, since the dialog is expected to replace it when the disposals
        // are greyed.
        state.hintNumber = MSG_HINT_IMAGE_PROPERTIES; // as the command sets it
        QString tooltip;
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            tooltip = dialog.item(kDisposalRadioFirst + 1)->toolTip();
            dialog.command(kDidCancel);
        });
        Run();
        EXPECT_EQ(state.hintNumber,
                  frames == 1 ? MSG_HINT_IMAGE_PROPERTIES : MSG_HINT_IMAGE_DISPOSAL_AUTO);
        EXPECT_EQ(tooltip.isEmpty(), frames == 1);
    }
    test.slot.owner = nullptr;
}

// The delay must fit 16 bits: 65535 passes, while 65536 is refused with a message box and the
// dialog stays open. Text is read leniently, so " 12abc" gives 12 and an empty field 0.
TEST_F(ImagePropertiesDialogTest, ADelayTheFieldCannotHoldIsRefusedNotChanged) {
    const struct {
        const char* typed;
        bool accepted;
        uint16_t delay;
    } cases[] = {
        {"70000", false, 10},   {"-1", false, 10},    {"65536", false, 10},
        {"65535", true, 65535}, {" 12abc", true, 12}, {"", true, 0},
    };
    for (const auto& c : cases) {
        // Each row starts from 10 and an empty box list, so a refused value must leave 10 and
        // exactly one box.
        image().delay = 10;
        test.services.services.shownBoxes.clear();
        bool stayedOpen = false;
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            SetControlText(&dialog, kDelayEntry, c.typed);
            dialog.command(kDidOk);
            stayedOpen = !dialog.dismissed();
            // A refused OK has not ended the dialog, so the script cancels it to let Run return.
            if (stayedOpen) {
                dialog.command(kDidCancel);
            }
        });
        EXPECT_EQ(Run(), c.accepted) << c.typed;
        EXPECT_EQ(stayedOpen, !c.accepted) << c.typed;
        EXPECT_EQ(image().delay, c.delay) << c.typed;
        EXPECT_EQ(test.services.services.shownBoxes.size(), c.accepted ? 0u : 1u) << c.typed;
        // Guards the index below in case no box came, which the size check above reports without
        // stopping the test.
        if (!c.accepted && !test.services.services.shownBoxes.empty()) {
            EXPECT_EQ(test.services.services.shownBoxes[0].text,
                      "message " + QString::number(MSG_FIELD_RANGE_FROM) + " 0 message " +
                          QString::number(MSG_FIELD_RANGE_TO) + " 65535.");
        }
    }
}

// The colours of a frame's pixels, which survive the renumbering a save makes.
std::vector<Triple> Colours(const GifDocument& doc, const ImageBlock& image) {
    // Looks the pixels up in the global palette, so the image must take its colours from there.
    std::vector<Triple> colours;
    for (const uint8_t pixel : Pixels(&image)) {
        colours.push_back(AsTriple(doc.globalColours[pixel]));
    }
    return colours;
}

TEST_F(ImagePropertiesDialogTest, AnImageMadeInterlacedIsSavedAndReadBackWhole) {
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        SetCheck(&dialog, kInterlacedBox, true);
        dialog.command(kDidOk);
    });
    ASSERT_TRUE(Run());
    test::TempFolder folder;
    const std::string path = (folder.path() / "interlaced.gif").string();
    ASSERT_EQ(WriteGif(path.c_str(), &test.document()).code, kErrNone);
    const std::vector<Triple> written = Colours(test.document(), image());
    GifDocument* read = nullptr;
    ASSERT_EQ(ReadGif(path.c_str(), &read).code, kErrNone);
    // The raw document from ReadGif is owned from here on, so it is released when the test ends.
    DocumentPtr owned(read);
    const auto* first = static_cast<const ImageBlock*>(read->first);
    // The pixels are compared as well as the flag, since a wrong row order would keep the flag and
    // scramble the picture.
    EXPECT_EQ(first->interlaced, 0x40);
    EXPECT_EQ(Colours(*read, *first), written);
}

} // namespace
} // namespace kv
