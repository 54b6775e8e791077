/*
 * Checks the dialog that picks a new colour for one palette entry, and the table of named colours
 * it offers. A script given to Play runs while RunPaletteColourDialog has the dialog open; it
 * works a control and reads the spin buttons, the sample and the wheel back as triples, which must
 * agree. The dialog answers with an optional colour and leaves the document alone, so states
 * captured before and after must match. The last test needs no dialog: it holds the table against
 * Qt's own colour names.
 */
#include "colour.h"
#include "colour_test_documents.h"
#include "colour_wheel.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_state.h"
#include "named_colours.h"
#include "palette_colour_dialog.h"
#include "qt_input.h"
#include "qt_test_application.h"

#include <QComboBox>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace kv {
namespace {

using namespace palette_colour_dialog;

// One 3 x 2 frame using entries 0, 4 and 9.
DocumentPtr ThreeColours() {
    DocumentPtr doc = MakeColourDocument(3, 2);
    AddFrame(doc.get(), {0, 4, 4, 9, 9, 9});
    doc->globalColours[4] = Rgb{10, 20, 30};
    doc->globalColours[9] = Rgb{200, 100, 0};
    doc->coloursStale = 1;
    // The keys and the contrast index are derived from the palette, so they are worked out after
    // the entries have their colours.
    RecomputeColourKeys(doc.get());
    UpdateContrastIndex(doc.get());
    return doc;
}

Triple SpinColour(const Dialog& dialog) {
    return {SpinValue(&dialog, kRedSpin), SpinValue(&dialog, kGreenSpin),
            SpinValue(&dialog, kBlueSpin)};
}

Triple SampleColour(const Dialog& dialog) {
    // The sample shows its colour as the background of a text control, so it is read from the
    // palette's Window role.
    const QColor colour = dialog.item(kSampleText)->palette().color(QPalette::Window);
    return {colour.red(), colour.green(), colour.blue()};
}

Triple WheelColour(const Dialog& dialog) {
    // The wheel packs its colour as 0xRRGGBB: {200, 100, 0} is 0xC86400, and the shifts take out
    // 0xC8, 0x64 and 0x00.
    const Rgb24 colour = static_cast<const ColourWheel*>(dialog.item(kColourWheel))->colour();
    return {int(colour >> 16), int((colour >> 8) & 0xFF), int(colour & 0xFF)};
}

class PaletteColourDialogTest : public ::testing::Test {
  protected:
    // Opens the dialog on entry 9, lets choose set a colour and presses OK.
    std::optional<Rgb> Run(const std::function<void(Dialog&)>& choose, int button = kDidOk) {
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            // Runs before the button is pressed, so choose sees the dialog as it opened and its
            // changes are in place for OK.
            choose(dialog);
            dialog.command(button);
        });
        return RunPaletteColourDialog(nullptr, test.document(), 9);
    }

    test::DialogTestSlot test{ThreeColours()};
};

TEST_F(PaletteColourDialogTest, OpensWithTheEntryTheColoursInUseAndTheNamedColours) {
    ASSERT_FALSE(Run(
        [](Dialog& dialog) {
            // The title names the dialog; the entry and its use
            // are told under the sample.
            EXPECT_EQ(dialog.windowTitle(), QString("message %1").arg(MSG_COLOUR_TITLE));
            // The frame uses entry 9 for three of its six pixels, which gives the closing 3.
            EXPECT_EQ(ControlText(&dialog, kSampleText),
                      QString("message %1\nmessage %2 9\nmessage %3 3")
                          .arg(MSG_COLOUR_SAMPLE)
                          .arg(MSG_COLOUR_ENTRY)
                          .arg(MSG_COLOUR_PIXELS));
            EXPECT_EQ(SpinColour(dialog), Triple(200, 100, 0));
            EXPECT_EQ(SampleColour(dialog), Triple(200, 100, 0));
            EXPECT_EQ(WheelColour(dialog), Triple(200, 100, 0));
            EXPECT_EQ(ListCount(&dialog, kColoursInUseCombo), 2);
            EXPECT_EQ(ListItemText(&dialog, kColoursInUseCombo, 0), "4 [010 020 030]");
            EXPECT_EQ(ListItemText(&dialog, kColoursInUseCombo, 1), "9 [200 100 000]");
            EXPECT_EQ(ListCount(&dialog, kNamedColoursCombo), kNamedColourCount);
            for (int id : {kRedSpin, kGreenSpin, kBlueSpin}) {
                auto* spin = static_cast<QSpinBox*>(dialog.item(id));
                EXPECT_EQ(spin->minimum(), 0);
                EXPECT_EQ(spin->maximum(), 255);
            }
        },
        kDidCancel));
}

TEST_F(PaletteColourDialogTest, TheSampleTextStaysReadableOnEveryColour) {
    const struct {
        int red, green, blue;
        QColor text;
    } cases[] = {
        {0, 0, 0, Qt::white},       {2, 143, 188, Qt::white}, {0, 0, 255, Qt::white},
        {143, 188, 143, Qt::black}, {255, 255, 0, Qt::black}, {255, 255, 255, Qt::black},
    };
    // The rows share one open dialog: a colour is put into the controls and the text colour is
    // read straight after. Dark colours such as pure blue need white text, light ones such as
    // yellow need black.
    Run([&](Dialog& dialog) {
        for (const auto& c : cases) {
            SetColourControls(dialog, true, c.red, c.green, c.blue);
            EXPECT_EQ(dialog.item(kSampleText)->palette().color(QPalette::WindowText), c.text)
                << c.red << " " << c.green << " " << c.blue;
        }
    });
}

TEST_F(PaletteColourDialogTest, SpinButtonsTheWheelAndTheListsEachChooseTheColour) {
    struct Case {
        const char* name;
        std::function<void(Dialog&)> choose;
        Triple colour;
    };
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand once the line is set.
    const auto pickLine = [](int combo, int line) {
        return [combo, line](Dialog& dialog) {
            auto* box = static_cast<QComboBox*>(dialog.item(combo));
            box->setCurrentIndex(line);
            emit box->activated(line);
        };
    };
    // Finds the line by its text, so the case does not depend on where the table keeps the name.
    // It does rely on the combo box listing the records in table order.
    const int chocolate = [] {
        const auto records = NamedColours();
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].text.find("-chocolate ") != std::string::npos) {
                return int(i);
            }
        }
        return -1;
    }();
    const Case cases[] = {
        {"spin buttons",
         [](Dialog& dialog) {
             // Green is not touched and keeps the entry's 100, which is why {17, 100, 255} is
             // expected.
             static_cast<QSpinBox*>(dialog.item(kRedSpin))->setValue(17);
             static_cast<QSpinBox*>(dialog.item(kBlueSpin))->setValue(255);
         },
         {17, 100, 255}},
        {"named colour", pickLine(kNamedColoursCombo, chocolate), {210, 105, 30}},
        {"colour in use", pickLine(kColoursInUseCombo, 0), {10, 20, 30}},
        {"wheel",
         [](Dialog& dialog) {
             auto* wheel = static_cast<ColourWheel*>(dialog.item(kColourWheel));
             // The bottom of the value bar: black whatever the hue.
             test::Click(wheel, QPoint(wheel->width() - 2, wheel->height() - 1));
         },
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A document and slot of its own for each row, so that no choice carries over into the
        // next.
        test::DialogTestSlot fresh(ThreeColours());
        const test::DocumentState before = test::CaptureDocument(fresh.document());
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            c.choose(dialog);
            // Every control shows the colour chosen in any of them.
            EXPECT_EQ(SpinColour(dialog), c.colour);
            EXPECT_EQ(SampleColour(dialog), c.colour);
            EXPECT_EQ(WheelColour(dialog), c.colour);
            dialog.command(kDidOk);
        });
        const std::optional<Rgb> chosen = RunPaletteColourDialog(nullptr, fresh.document(), 9);
        // Must hold before chosen is dereferenced below.
        ASSERT_TRUE(chosen);
        EXPECT_EQ(AsTriple(*chosen), c.colour);
        // Whoever asked applies the colour; the dialog changed nothing.
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(fresh.document())), "");
    }
}

TEST_F(PaletteColourDialogTest, CancelAndPreviewChangeNothing) {
    const test::DocumentState before = test::CaptureDocument(test.document());
    ASSERT_FALSE(Run(
        [](Dialog& dialog) {
            // Moves the green part alone: {200, 100, 0} becomes {200, 3, 0}, which the sample must
            // show while the dialog is still open.
            SetSpinValue(&dialog, kGreenSpin, 3);
            dialog.command(kPreviewButton); // shows it, stays open
            EXPECT_FALSE(dialog.dismissed());
            EXPECT_EQ(SampleColour(dialog), Triple(200, 3, 0));
        },
        kDidCancel));
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    EXPECT_FALSE(test.slot.history.CanUndo());
}

TEST(NamedColours, AreTheColourKeywordsQtKnowsWithTheirValues) {
    // Qt's list of SVG colour keywords is an independent reference.
    std::set<std::string> expected;
    for (const QString& name : QColor::colorNames()) {
        expected.insert(name.toStdString());
    }
    // Taken out are transparent and the second spellings of the greys, so one spelling of each
    // stays: darkgrey goes and darkgray stays, while lightgray goes and lightgrey stays.
    for (const char* left : {"transparent", "darkgrey", "darkslategrey", "dimgrey", "grey",
                             "lightgray", "lightslategrey", "slategrey"}) {
        expected.erase(left);
    }
    std::set<std::string> names;
    for (const ColourRecord& record : NamedColours()) {
        // A record without text marks the end of the filled part of the table.
        if (record.text.empty()) {
            break;
        }
        // The name starts at character 12 and runs to the next space: for chocolate the space is
        // at 21, so 21 - 12 = 9 characters are taken.
        const std::string name = record.text.substr(12, record.text.find(' ', 12) - 12);
        names.insert(name);
        const QColor reference = QColor::fromString(QString::fromStdString(name));
        EXPECT_EQ(Triple(record.red, record.green, record.blue),
                  Triple(reference.red(), reference.green(), reference.blue()))
            << name;
    }
    // Comparing whole sets finds a keyword missing from the table as well as a name that is not
    // expected there.
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace kv
