// Every property and colour dialog laid out with the texts of the shipped
// catalogues, English and French: no text of a label, button or list is cut
// by its control. With KV_SCREENSHOT_DIR set, each dialog is also saved
// there as a picture to look at.

#include "application_dialog.h"
#include "colour_test_documents.h"
#include "comment_dialog.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_slot.h"
#include "duplicate_frames_dialog.h"
#include "grid_steps_dialog.h"
#include "image_properties_dialog.h"
#include "message_catalogue.h"
#include "mnemonic.h"
#include "palette_colour_dialog.h"
#include "plain_text_dialog.h"
#include "qt_test_application.h"
#include "reduce_by_count_dialog.h"
#include "reduce_by_tolerance_dialog.h"
#include "resize_dialog.h"
#include "speed_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// A document holding one block of every kind, colours in use.
DocumentPtr EveryKindOfBlock() {
    // The frame's pixels use indices 1 to 8, the same entries that get colours below.
    DocumentPtr doc = MakeColourDocument(4, 2);
    AddFrame(doc.get(), {1, 2, 3, 4, 5, 6, 7, 8});
    // At i = 8 the colour is 240, 50, 56; one step further, 270 would no longer fit the red byte.
    for (int i = 1; i <= 8; ++i) {
        doc->globalColours[i] = Rgb{uint8_t(i * 30), uint8_t(250 - i * 25), uint8_t(i * 7)};
    }
    // The entries were written directly into the palette, so the document has to be told that its
    // colours changed.
    doc->coloursStale = 1;
    // Each insertion reads doc->last anew.
    InsertBlock(doc.get(), NewCommentBlock(), doc->last);
    ApplicationBlock* application = NewApplicationBlock();
    // Both fields have a fixed length, 8 and 3 bytes, and take no closing zero.
    std::memcpy(application->identifier, "NETSCAPE", 8);
    std::memcpy(application->authCode, "2.0", 3);
    InsertBlock(doc.get(), application, doc->last);
    InsertBlock(doc.get(), NewPlainTextBlock(), doc->last);
    return doc;
}

// Walks the list from the front and returns the first match, or null if the document has no such
// block.
Block* BlockOfKind(GifDocument& doc, uint8_t kind) {
    for (Block* block = doc.first; block != nullptr; block = block->next) {
        if (block->kind == kind) {
            return block;
        }
    }
    return nullptr;
}

// The width of a text as its control shows it.
int TextWidth(const QWidget* widget, const QString& text) {
    // Mnemonic marks take no room on screen, so they are removed before measuring: "&OK" is
    // measured as "OK". The width is taken in the widget's own font.
    QString shown = WithoutMnemonic(text);
    shown.remove(QLatin1Char('&'));
    return widget->fontMetrics().horizontalAdvance(shown.trimmed());
}

// Reports every control whose text does not fit it.
void ExpectTextsFit(const Dialog& dialog, const std::string& name) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A wrapping label may use several lines, so its text may be wider than the label.
        if (!label->wordWrap() && !label->text().isEmpty()) {
            EXPECT_LE(TextWidth(label, label->text()), label->contentsRect().width())
                << name << ": " << label->text().toStdString();
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // A push button's size hint includes the style's generous padding, so only the text plus 8
        // pixels is required here. Check boxes and radio buttons need the full hint, as it
        // includes their indicator.
        if (qobject_cast<const QPushButton*>(button) != nullptr) {
            EXPECT_LE(TextWidth(button, button->text()) + 8, button->width())
                << name << ": " << button->text().toStdString();
        } else {
            EXPECT_LE(button->sizeHint().width(), button->width())
                << name << ": " << button->text().toStdString();
        }
    }
    for (const QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        // Every line is measured, not just the current one, since any of them can be chosen. An
        // empty list passes, so lists must be filled before this runs.
        for (int i = 0; i < combo->count(); ++i) {
            // The closed box shows the line beside its arrow.
            EXPECT_LE(TextWidth(combo, combo->itemText(i)) + 24, combo->width())
                << name << ": " << combo->itemText(i).toStdString();
        }
    }
}

// Runs the test once per catalogue file. Catalogue is a global pointer: the fixture points it at
// the loaded file for one test and puts the former one back.
class DialogScreens : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        const std::string path = std::string(KV_BIN_DIR) + "/" + GetParam();
        // A failed load is fatal, so the test body does not run without texts.
        ASSERT_EQ(LoadMessageCatalogueFrom(path.c_str(), &catalogue_), kCatalogueLoaded) << path;
        previous_ = Catalogue;
        Catalogue = catalogue_;
        // Has to follow the switch of Catalogue, because the layout takes its texts and their
        // widths from there.
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
    }
    void TearDown() override {
        // The last script still refers to local variables of the finished test body.
        SetDialogScript(nullptr);
        slot_.history.Clear();
        // The global lets go of the loaded catalogue before that is freed.
        Catalogue = previous_;
        FreeMessageCatalogue(catalogue_);
    }

    MessageCatalogue* catalogue_ = nullptr;
    MessageCatalogue* previous_ = nullptr;
    // Owns the document; slot_ only gets a plain pointer to it. Being declared later, slot_ is
    // destroyed first.
    DocumentPtr document_ = EveryKindOfBlock();
    DocumentSlot slot_{};
};

TEST_P(DialogScreens, EveryTextFitsItsControl) {
    slot_.document = document_.get();
    // Matches the single frame that EveryKindOfBlock adds.
    slot_.frameCount = 1;
    slot_.gridStepX = 8;
    slot_.gridStepY = 8;
    // Empty when the variable is not set, which turns the pictures off.
    const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    // "TIVALA.fr.MSG" gives "fr", "TIVALA.MSG" gives "en".
    const std::string language = std::strstr(GetParam(), ".fr.") != nullptr ? "fr" : "en";
    // The lambdas bring the dialogs' differing parameters to one signature. The name serves both
    // as failure label and as part of the picture's file name.
    const struct {
        const char* name;
        uint8_t block; // the selected block's kind, 0 for none
        std::function<void(QWidget*, DocumentSlot&)> run;
    } dialogs[] = {
        {"204-image", kImageBlock,
         [](QWidget* o, DocumentSlot& s) {
             // The cast is unchecked and relies on the block kind given in the same row of the
             // table.
             RunImagePropertiesDialog(o, s, *static_cast<ImageBlock*>(s.selectedBlock));
         }},
        {"200-comment", kCommentBlock,
         [](QWidget* o, DocumentSlot& s) {
             RunCommentDialog(o, *static_cast<CommentBlock*>(s.selectedBlock));
         }},
        {"205-application", kApplicationBlock,
         [](QWidget* o, DocumentSlot& s) {
             RunApplicationDialog(o, *static_cast<ApplicationBlock*>(s.selectedBlock));
         }},
        {"202-plain-text", kPlainTextBlock,
         [](QWidget* o, DocumentSlot& s) {
             RunPlainTextDialog(o, *s.document, *static_cast<PlainTextBlock*>(s.selectedBlock));
         }},
        {"206-colour", 0,
         [](QWidget* o, DocumentSlot& s) { RunPaletteColourDialog(o, *s.document, 3); }},
        {"209-reduce-count", 0,
         [](QWidget* o, DocumentSlot& s) { RunReduceByCountDialog(o, *s.document); }},
        {"210-reduce-tolerance", 0,
         [](QWidget* o, DocumentSlot& s) { RunReduceByToleranceDialog(o, *s.document); }},
        {"214-grid", 0, [](QWidget* o, DocumentSlot& s) { RunGridStepsDialog(o, s); }},
        {"216-speed", 0, [](QWidget* o, DocumentSlot&) { RunSpeedDialog(o, false, 7); }},
        {"217-duplicates", 0, [](QWidget* o, DocumentSlot&) { RunDuplicateFramesDialog(o); }},
        {"218-resize", 0, [](QWidget* o, DocumentSlot&) { RunResizeDialog(o, 320, 200); }},
    };
    for (const auto& d : dialogs) {
        // Must be set before run, whose lambdas dereference the selected block when the row names
        // a kind.
        slot_.selectedBlock = d.block != 0 ? BlockOfKind(*document_, d.block) : nullptr;
        // Without this flag a dialog that never opened would pass, as all checks sit inside the
        // script.
        bool opened = false;
        // Capturing by reference works because the script is called during d.run below, within the
        // same round of the loop.
        SetDialogScript([&](Dialog& dialog) {
            opened = true;
            dialog.command(59); // the reduction previews fill their lists
            ExpectTextsFit(dialog, language + " " + d.name);
            if (!folder.isEmpty()) {
                QDir().mkpath(folder);
                // Gives names such as "en-204-image.png".
                dialog.grab().save(folder + "/" + QString::fromStdString(language) + "-" + d.name +
                                   ".png");
            }
            // Ends the dialog from within the script.
            dialog.command(kDidCancel);
        });
        d.run(nullptr, slot_);
        EXPECT_TRUE(opened) << d.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, DialogScreens,
                         ::testing::Values("TIVALA.MSG", "TIVALA.fr.MSG"));

} // namespace
} // namespace kv
