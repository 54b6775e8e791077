/*
 * Asks for a tolerance per colour channel and answers with three bit masks for GroupByTolerance.
 * Each spin button holds a position from 0 to 8, shown as a hexadecimal text, and ToleranceMask
 * turns it into a mask. Preview and OK both go through ReadMasks, so they treat the same positions
 * alike.
 */
#include "reduce_by_tolerance_dialog.h"

#include "colour.h"
#include "colour_mapping.h"
#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "notifications.h"
#include "tivala_messages.h"

#include <QStringList>

namespace kv {

namespace {

using namespace reduce_by_tolerance_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, kMappingList, 60, 15,
    kOpText, kNewRow, -1, MSG_LABEL_RED,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, kRedSpin, 5,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, kGreenSpin, 5,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, kBlueSpin, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, kPreviewButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

constexpr int kTolerancePositions = 9;
// Position p holds 255 with its lowest p bits cleared. Position 3 gives 248, binary 11111000,
// under which the values 200 to 207 all become 200; position 8 gives 0, which removes every
// difference in that channel.
constexpr uint8_t kToleranceMasks[kTolerancePositions] = {255, 254, 252, 248, 240,
                                                          224, 192, 128, 0};

// The spin value is the position in the text list, not the number the text shows. The order red,
// green, blue must match the members of the choice.
ReduceByToleranceChoice ReadMasks(const Dialog& dialog) {
    return ReduceByToleranceChoice{ToleranceMask(SpinValue(&dialog, kRedSpin)),
                                   ToleranceMask(SpinValue(&dialog, kGreenSpin)),
                                   ToleranceMask(SpinValue(&dialog, kBlueSpin))};
}

class ReduceByToleranceProcedure : public ChoiceProcedure<ReduceByToleranceChoice> {
  public:
    explicit ReduceByToleranceProcedure(GifDocument& doc) : doc_(doc) {}

    void init(Dialog& dialog) override {
        // Each text shows the bits its mask clears, so H07 at position 3 belongs to 248 = 255 - 7.
        // The nine texts must keep the order and number of kToleranceMasks.
        const QStringList texts = {"H00", "H01", "H03", "H07", "H0F", "H1F", "H3F", "H7F", "HFF"};
        for (int id : {kRedSpin, kGreenSpin, kBlueSpin}) {
            SetSpinTextArray(&dialog, id, texts);
            SetSpinValue(&dialog, id, 0);
        }
        preview(dialog); // what the dialog would do is shown from the start
    }

    void control(Dialog& dialog, int id, int notification) override {
        if ((id == kRedSpin || id == kGreenSpin || id == kBlueSpin) &&
            notification == notify::kSpinEndSpin)
            preview(dialog);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kPreviewButton) {
            preview(dialog);
        } else if (id == kDidOk) {
            // The masks are read again here, so OK answers with the current positions even if no
            // preview has shown them.
            chosen = ReadMasks(dialog);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    void preview(Dialog& dialog) {
        const ReduceByToleranceChoice masks = ReadMasks(dialog);
        // The masks are captured by value, and the grouping acts on the document handed to the
        // function.
        PreviewReduction(dialog, kMappingList, doc_, [masks](GifDocument* doc) {
            GroupByTolerance(doc, masks.redMask, masks.greenMask, masks.blueMask);
        });
    }

    GifDocument& doc_;
};

} // namespace

DialogEntry reduce_by_tolerance_dialog::Entry() {
    return MakeDialogEntry(kDialogReduceByTolerance, kDialogFrame, MSG_REDUCE_TOLERANCE_TITLE,
                           kDescription);
}

uint8_t ToleranceMask(int position) {
    // A position outside the table, such as -1 or 9, yields 255, the mask that clears no bits,
    // instead of reading past the array.
    return position >= 0 && position < kTolerancePositions ? kToleranceMasks[position] : 255;
}

std::optional<ReduceByToleranceChoice> RunReduceByToleranceDialog(QWidget* owner,
                                                                  GifDocument& doc) {
    ReduceByToleranceProcedure procedure(doc);
    return AskTableDialog(kDialogReduceByTolerance, owner, procedure);
}

} // namespace kv
