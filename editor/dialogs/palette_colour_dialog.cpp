/*
 * Lets the user edit one palette entry and hands the colour back without storing it in the
 * palette. RunPaletteColourDialog refreshes the use counts, then runs a PaletteColourProcedure,
 * whose init builds the wheel and fills both lists. From then on the red, green and blue spin
 * buttons hold the current colour: a pick from a list or a turn of the wheel is written into them
 * through SetColourControls, which also repaints the sample. OK reads the answer back from the
 * spin buttons.
 */
#include "palette_colour_dialog.h"

#include "colour.h"
#include "colour_wheel.h"
#include "control_factory.h"
#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "message_catalogue.h"
#include "named_colours.h"
#include "notifications.h"
#include "text_binding.h"
#include "tivala_messages.h"

#include <QLabel>
#include <vector>

namespace kv {

namespace {

using namespace palette_colour_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_COLOUR_IN_USE,
    kOpComboBox, kNewRow, kColoursInUseCombo, 30, 5,
    kOpText, kNewRow, -1, MSG_COLOUR_NAMED,
    kOpComboBox, kNewRow, kNamedColoursCombo, 30, 5,
    kOpVSpace, kNewRow, 3,
    kOpWidth, 30,
    kOpHeight, 5,
    kOpText, kNewRow, kSampleText, MSG_COLOUR_SAMPLE,
    kOpVSpace, kNewRow, 2,
    kOpText, kNewRow, -1, MSG_LABEL_RED,
    kOpSpinButton, kSameRow, kRedSpin, 4,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpSpinButton, kSameRow, kGreenSpin, 4,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpSpinButton, kSameRow, kBlueSpin, 4,
    kOpHSpace, kSameRow, 20,
    kOpPushButton, kSameRow, MSG_BUTTON_PREVIEW, kPreviewButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// Where the wheel goes, in pixels from the dialog's bottom-left corner.
constexpr PmRect kWheelPlace{290, 80, 500, 300};

// Handles one run of the dialog. The base class supplies chosen, which command fills before it
// dismisses with 1.
class PaletteColourProcedure : public ChoiceProcedure<Rgb> {
  public:
    PaletteColourProcedure(GifDocument& doc, int index) : doc_(doc), index_(index) {}

    void init(Dialog& dialog) override {
        // The index needs no check here, since RunPaletteColourDialog has already turned away
        // values outside 0 to 255.
        const Rgb colour = doc_.globalColours[index_];
        // The title says what the dialog is for; which entry it is and how
        // much of the animation it paints go under the sample.
        if (auto* sample = qobject_cast<QLabel*>(dialog.item(kSampleText))) {
            sample->setWordWrap(true);
        }
        // The two-string arg call fills %1 and %2 together; each single arg after it takes the
        // lowest marker left, so the order of the calls decides that the index lands in %3 and the
        // pixel count in %5.
        SetControlText(&dialog, kSampleText,
                       QStringLiteral("%1\n%2 %3\n%4 %5")
                           .arg(QString::fromUtf8(MessageText(MSG_COLOUR_SAMPLE)),
                                QString::fromUtf8(MessageText(MSG_COLOUR_ENTRY)))
                           .arg(index_)
                           .arg(QString::fromUtf8(MessageText(MSG_COLOUR_PIXELS)))
                           .arg(qulonglong(doc_.globalHistogram[index_])));
        // The wheel is not part of kDescription, so it is created here, before SetColourControls
        // looks it up by its id at the end of init.
        ControlSpec wheel;
        wheel.kind = ControlKind::ColourWheel;
        wheel.id = kColourWheel;
        dialog.placeWindow(CreateControl(wheel, &dialog, &dialog), kWheelPlace);
        // These limits are what lets command narrow the spin values to uint8_t without loss.
        for (int id : {kRedSpin, kGreenSpin, kBlueSpin}) {
            SetSpinLimits(&dialog, id, 0, 255);
        }
        FillListFromTexts(dialog.item(kNamedColoursCombo), NamedColours());
        // Kept in a member because control later uses the selected line as an index into the same
        // records.
        inUse_ = ColoursInUse(doc_);
        FillListFromTexts(dialog.item(kColoursInUseCombo), inUse_);
        SetColourControls(dialog, true, colour.red, colour.green, colour.blue);
    }

    void control(Dialog& dialog, int id, int notification) override {
        if (notification == notify::kComboEnter &&
            (id == kColoursInUseCombo || id == kNamedColoursCombo)) {
            const std::span<const ColourRecord> records =
                id == kColoursInUseCombo ? std::span<const ColourRecord>(inUse_) : NamedColours();
            const int line = ListSelection(&dialog, id);
            // The last record only ends the list.
            if (line >= 0 && size_t(line) + 1 < records.size()) {
                const ColourRecord& record = records[size_t(line)];
                SetColourControls(dialog, true, record.red, record.green, record.blue);
            }
        } else if (id == kColourWheel && notification == notify::kColourWheelChanged) {
            if (const auto* wheel = qobject_cast<ColourWheel*>(dialog.item(kColourWheel))) {
                // The wheel packs its colour as 0xRRGGBB, so 0xFF8000 gives red 255, green 128 and
                // blue 0. The wheel already shows this colour and is not set again, hence the
                // false.
                const Rgb24 colour = wheel->colour();
                SetColourControls(dialog, false, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                                  colour & 0xFF);
            }
        } else if (notification == notify::kSpinEndSpin || notification == notify::kSpinKillFocus) {
            // Takes up a typed or spun value once the spinning ends or the field loses the focus,
            // not at each step between.
            ShowSpinColour(dialog);
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // Read from the spin buttons rather than the sample or the wheel, so a value that was
            // never previewed still counts. It is stored before dismiss ends the dialog.
            chosen =
                Rgb{uint8_t(SpinValue(&dialog, kRedSpin)), uint8_t(SpinValue(&dialog, kGreenSpin)),
                    uint8_t(SpinValue(&dialog, kBlueSpin))};
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        } else if (id == kPreviewButton) {
            // Shows what the spin buttons hold; the dialog stays open.
            ShowSpinColour(dialog);
        }
    }

  private:
    static void ShowSpinColour(Dialog& dialog) {
        SetColourControls(dialog, true, SpinValue(&dialog, kRedSpin),
                          SpinValue(&dialog, kGreenSpin), SpinValue(&dialog, kBlueSpin));
    }

    GifDocument& doc_;
    int index_;
    std::vector<ColourRecord> inUse_;
};

} // namespace

DialogEntry palette_colour_dialog::Entry() {
    return MakeDialogEntry(kDialogPaletteColour, kDialogFrame, MSG_COLOUR_TITLE, kDescription);
}

void FillListFromTexts(QWidget* list, std::span<const ColourRecord> records) {
    for (const ColourRecord& record : records) {
        if (record.text.empty()) {
            // Stopping here rather than skipping keeps list line n equal to record n, which
            // control relies on when it looks up a selection.
            break;
        }
        AppendListItem(list, QString::fromStdString(record.text));
    }
}

// The one place that brings the colour controls into step. Callers pass withWheel as false when
// the colour came from the wheel itself. A sample or wheel that is not found is passed over.
void SetColourControls(Dialog& dialog, bool withWheel, int red, int green, int blue) {
    SetSpinValue(&dialog, kRedSpin, red);
    SetSpinValue(&dialog, kGreenSpin, green);
    SetSpinValue(&dialog, kBlueSpin, blue);
    const Rgb24 colour = MakeRgb24(red, green, blue);
    if (QWidget* sample = dialog.item(kSampleText)) {
        SetBackgroundColour(sample, colour);
        SetForegroundColour(sample, TextColourOn(colour)); // readable on any colour
    }
    if (withWheel) {
        if (auto* wheel = qobject_cast<ColourWheel*>(dialog.item(kColourWheel))) {
            wheel->setColour(colour);
        }
    }
}

std::optional<Rgb> RunPaletteColourDialog(QWidget* owner, GifDocument& doc, int index) {
    // An index outside the 256 entries gives the same empty answer as Cancel, and the dialog is
    // not opened.
    if (index < 0 || index > 255) {
        return std::nullopt;
    }
    // Has to come before the dialog runs, because init reads globalHistogram and builds the list
    // of colours in use.
    RecountColours(&doc); // the title and the list show the use counts
    PaletteColourProcedure procedure(doc, index);
    return AskTableDialog(kDialogPaletteColour, owner, procedure);
}

} // namespace kv
