// Tools > Optimise: the dialog's estimate comes from the worker while the
// window keeps running; OK applies the optimised animation as one change
// that saves within the target and that one undo takes back exactly; an
// unreachable target or a size that is not one changes nothing.

#include "command_ids.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_copy.h"
#include "document_state.h"
#include "editor_test.h"
#include "gif_writer.h"
#include "optimise_dialog.h"
#include "optimise_test_documents.h"
#include "tivala_messages.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSlider>
#include <filesystem>
#include <functional>

namespace kv::test {
namespace {

using namespace optimise_dialog;

// Runs the window's events until done holds (false after a minute: the
// worker never answered).
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(60000)) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return true;
}

// Text typed into an entry field, as the user's keys would give it.
void Type(Dialog& dialog, int id, const QString& text) {
    auto* entry = static_cast<QLineEdit*>(dialog.item(id));
    entry->selectAll();
    entry->del();
    entry->insert(text);
}

uint64_t PlainSaveSize(const GifDocument& doc, const std::string& path) {
    DocumentPtr copy = CopyDocument(doc);
    EXPECT_EQ(WriteGif(path.c_str(), copy.get()).code, kErrNone);
    return std::filesystem::file_size(path);
}

class OptimiseTest : public EditorTest {
  protected:
    DocumentSlot& openPhoto() {
        DocumentPtr doc = MakeAnimation(96, 64, 6, true);
        const std::string path = folder_.File("photo" + std::to_string(opened_++) + ".gif");
        EXPECT_EQ(WriteGif(path.c_str(), doc.get()).code, kErrNone);
        return open(path);
    }
    bool estimateStartsWith(Dialog& dialog, int message) const {
        return ControlText(&dialog, kEstimateText).startsWith(text(message));
    }
    int opened_ = 0;
};

TEST_F(OptimiseTest, OkAppliesWhatSavesWithinTheTargetAndOneUndoGivesTheAnimationBack) {
    struct Case {
        const char* name;
        std::function<void(Dialog&, uint64_t exact)> settings;
    };
    const Case cases[] = {
        {"within half the size",
         [](Dialog& d, uint64_t exact) { Type(d, kSizeEntry, QString::number(exact / 2)); }},
        {"lossy level and 16 colours, set with the slider",
         [](Dialog& d, uint64_t) {
             static_cast<QAbstractButton*>(d.item(kLevelRadio))->click();
             EXPECT_FALSE(ControlEnabled(&d, kSizeEntry));
             d.findChild<QSlider*>()->setValue(90);
             EXPECT_EQ(SpinValue(&d, kLevelSpin), 90);
             SetSpinValue(&d, kColoursSpin, 16);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot = openPhoto();
        const uint64_t exact = PlainSaveSize(*slot.document, folder_.File("exact.gif"));
        const DocumentState before = CaptureDocument(*slot.document);
        SetDialogScript([&](Dialog& dialog) {
            c.settings(dialog, exact);
            ASSERT_TRUE(WaitFor([&] { return estimateStartsWith(dialog, MSG_OPTIMISE_SAVES_TO); }));
            EXPECT_TRUE(ControlEnabled(&dialog, kDidOk));
            dialog.command(kDidOk);
            ASSERT_TRUE(WaitFor([&] { return dialog.dismissed(); }));
        });
        command(slot, doc_command::kOptimise);
        SetDialogScript(nullptr);
        EXPECT_EQ(slot.history.UndoCount(), 1u);
        EXPECT_TRUE(slot.flags & kModified);
        const uint64_t saved = PlainSaveSize(*slot.document, folder_.File("saved.gif"));
        EXPECT_LT(saved, exact);
        if (c.name == cases[0].name) {
            EXPECT_LE(saved, exact / 2);
        }
        command(slot, doc_command::kUndo);
        EXPECT_EQ(CaptureDocument(*slot.document), before);
    }
}

TEST_F(OptimiseTest, UnreachableTargetOrOneThatIsNotASizeChangesNothing) {
    DocumentSlot& slot = openPhoto();
    const DocumentState before = CaptureDocument(*slot.document);
    // Nothing fits in 100 bytes: the smallest size reached is shown and OK
    // stays disabled (and does nothing if sent all the same).
    SetDialogScript([&](Dialog& dialog) {
        SetCheck(&dialog, kColoursStepBox, false);
        Type(dialog, kSizeEntry, QStringLiteral("100"));
        ASSERT_TRUE(WaitFor([&] { return estimateStartsWith(dialog, MSG_OPTIMISE_UNREACHABLE); }));
        EXPECT_FALSE(ControlEnabled(&dialog, kDidOk));
        dialog.command(kDidOk);
        EXPECT_FALSE(dialog.dismissed());
        dialog.command(kDidCancel);
    });
    command(slot, doc_command::kOptimise);
    // Sizes that are not one: a clear message, and the dialog stays open.
    for (const char* typed : {"0", "not a number", "", "20", "2X"}) {
        SCOPED_TRACE(typed);
        const size_t shown = shownTexts().size();
        SetDialogScript([&](Dialog& dialog) {
            Type(dialog, kSizeEntry, QString::fromUtf8(typed));
            EXPECT_EQ(ControlText(&dialog, kEstimateText), text(MSG_ERR_SIZE_TARGET));
            dialog.command(kDidOk);
            EXPECT_FALSE(dialog.dismissed());
            dialog.command(kDidCancel);
        });
        command(slot, doc_command::kOptimise);
        ASSERT_EQ(shownTexts().size(), shown + 1);
        EXPECT_EQ(shownTexts().back(), text(MSG_ERR_SIZE_TARGET));
    }
    SetDialogScript(nullptr);
    EXPECT_FALSE(slot.history.CanUndo());
    EXPECT_EQ(CaptureDocument(*slot.document), before);
}

} // namespace
} // namespace kv::test
