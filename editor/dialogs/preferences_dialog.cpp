/*
 * Shows the preferences in a dialog built from a table and reads them back into a
 * PreferencesChoice. InitPreferencesControls spreads a choice over the controls, and on OK
 * ReadPreferencesControls builds a new one from them, after which the hint window callback runs.
 * Both functions walk the same table of panel boxes, so a box is shown and stored under the same
 * bit. They need only the dialog widget and its control ids, not the procedure class that calls
 * them.
 */
#include "preferences_dialog.h"

#include "control_ids.h"
#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "frame_budget.h"
#include "message_catalogue.h"
#include "tivala_messages.h"

#include <algorithm>

namespace kv {

namespace {

using namespace preferences_dialog;
using place::kNewRow;
using place::kSameRow;

// Fixed texts -1 to -3 are the digits of the zoom choices.
// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_PREFS_PANELS,
    kOpCheckBox, kNewRow, MSG_PREFS_STATUS_LINE, kStatusLineBox,
    kOpCheckBox, kNewRow, MSG_PREFS_PALETTE, kPaletteBox,
    kOpCheckBox, kNewRow, MSG_PREFS_MAGNIFIER, kMagnifierBox,
    kOpCheckBox, kNewRow, MSG_PREFS_BLOCK_LIST, kBlockListBox,
    kOpCheckBox, kNewRow, MSG_PREFS_TOOLS, kToolsBox,
    kOpCheckBox, kNewRow, MSG_PREFS_TIME_LINE, kTimeLineBox,
    kOpCheckBox, kNewRow, MSG_PREFS_MASK_WINDOW, kMaskWindowBox,
    kOpCheckBox, kNewRow, MSG_PREFS_GRID_WINDOW, kGridWindowBox,
    kOpCheckBox, kNewRow, MSG_PREFS_RANGE_WINDOW, kRangeWindowBox,
    kOpCheckBox, kNewRow, MSG_PREFS_SELECTION_WINDOW, kSelectionWindowBox,
    kOpCheckBox, kNewRow, MSG_PREFS_HINT_WINDOW, kHintWindowBox,
    kOpText, kNewRow, -1, MSG_PREFS_ZOOM,
    kOpRadioFirst, kNewRow, MSG_PREFS_ZOOM_PREVIEW, kZoomRadioFirst,
    kOpRadio, kSameRow, -1, kZoomRadioFirst + 1,
    kOpRadio, kSameRow, -2, kZoomRadioFirst + 2,
    kOpRadio, kSameRow, -3, kZoomRadioLast,
    kOpText, kNewRow, -1, MSG_PREFS_SAVING,
    kOpCheckBox, kNewRow, MSG_PREFS_EXACT_WRITER, kExactWriterBox,
    kOpText, kNewRow, -1, MSG_PREFS_CANVAS,
    kOpCheckBox, kNewRow, MSG_PREFS_PIXEL_GRID, kPixelGridBox,
    kOpText, kNewRow, -1, MSG_PREFS_ONION_BEFORE,
    kOpSpinButton, kSameRow, kOnionBeforeSpin, 2,
    kOpText, kSameRow, -1, MSG_PREFS_ONION_AFTER,
    kOpSpinButton, kSameRow, kOnionAfterSpin, 2,
    kOpText, kNewRow, -1, MSG_PREFS_ONION_OPACITY,
    kOpSpinButton, kSameRow, kOnionOpacitySpin, 3,
    kOpText, kNewRow, -1, MSG_PREFS_MEMORY,
    kOpText, kNewRow, -1, MSG_PREFS_FRAME_BUDGET,
    kOpSpinButton, kSameRow, kFrameBudgetSpin, 7,
    kOpText, kNewRow, -1, MSG_PREFS_FRAME_BUDGET_OVERRIDE,
    kOpText, kNewRow, kFrameBudgetInUse, MSG_PREFS_FRAME_BUDGET_IN_USE,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// clang-format off
const PanelCheckBox kPanelCheckBoxes[] = {
    {kToolsBox, 0x001},
    {kMagnifierBox, 0x002},
    {kTimeLineBox, 0x004},
    {kPaletteBox, 0x008},
    {kStatusLineBox, 0x010},
    {kBlockListBox, 0x020},
    {kSelectionWindowBox, 0x040},
    {kMaskWindowBox, 0x080},
    {kGridWindowBox, 0x100},
    {kRangeWindowBox, 0x200},
    {kHintWindowBox, 0x400},
};
// clang-format on

class PreferencesProcedure : public DialogProcedure {
  public:
    // Both arguments are kept as references, so they must outlive the procedure.
    // RunPreferencesDialog meets this by keeping the procedure on its stack for the modal run
    // only.
    PreferencesProcedure(PreferencesChoice& choice,
                         const std::function<void(bool)>& switchHintWindow)
        : choice_(choice), switchHintWindow_(switchHintWindow) {}

    void init(Dialog& dialog) override { InitPreferencesControls(&dialog, choice_); }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // The whole choice is replaced, not merged: a member that ReadPreferencesControls does
            // not set falls back to its default.
            choice_ = ReadPreferencesControls(&dialog);
            // An empty function is allowed and means that no hint window is switched. The call
            // comes before dismiss, while the check box is still there to be read.
            if (switchHintWindow_) {
                switchHintWindow_(IsChecked(&dialog, kHintWindowBox));
            }
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        } else {
            // Ids other than OK and Cancel go to the base class, and the dialog is not dismissed
            // here.
            DialogProcedure::command(dialog, id);
        }
    }

  private:
    PreferencesChoice& choice_;
    const std::function<void(bool)>& switchHintWindow_;
};

} // namespace

DialogEntry preferences_dialog::Entry() {
    return MakeDialogEntry(kDialogPreferences, kDialogFrame | frame_flag::kDlgBorder,
                           MSG_PREFS_TITLE, kDescription);
}

// The span refers to a constant table with static storage, so callers may keep it for as long as
// the program runs.
std::span<const PanelCheckBox> PanelCheckBoxes() {
    return kPanelCheckBoxes;
}

void InitPreferencesControls(QWidget* dialog, const PreferencesChoice& choice) {
    // The zoom radios have consecutive ids, so the choice is an offset: 2 checks control 142. The
    // value must be 0 to 3 to hit one of them.
    SetCheck(dialog, kZoomRadioFirst + choice.initialZoom, true);
    for (const PanelCheckBox& box : kPanelCheckBoxes) {
        // Each box is set or cleared explicitly. With panelFlags 0x011, for example, the tools box
        // (0x001) and the status line box (0x010) are checked and the others cleared.
        SetCheck(dialog, box.control, (choice.panelFlags & box.bit) != 0);
    }
    SetCheck(dialog, kExactWriterBox, choice.exactWriter);
    SetCheck(dialog, kPixelGridBox, choice.view.pixelGrid);
    SetSpinLimits(dialog, kOnionBeforeSpin, 0, kOnionFramesMax);
    SetSpinLimits(dialog, kOnionAfterSpin, 0, kOnionFramesMax);
    SetSpinLimits(dialog, kOnionOpacitySpin, kOnionOpacityMin, kOnionOpacityMax);
    SetSpinValue(dialog, kOnionBeforeSpin, choice.view.onionBefore);
    SetSpinValue(dialog, kOnionAfterSpin, choice.view.onionAfter);
    SetSpinValue(dialog, kOnionOpacitySpin, choice.view.onionOpacity);
    SetSpinLimits(dialog, kFrameBudgetSpin, 0, kFrameBudgetMaxMiB);
    // The stored budget is unsigned and may lie above the spin button's range. Taking the minimum
    // before the cast keeps a huge value from turning negative: 4294967295 is shown as 1048576,
    // and OK then stores that smaller number.
    SetSpinValue(dialog, kFrameBudgetSpin,
                 int(std::min<uint32_t>(choice.frameBudgetMiB, kFrameBudgetMaxMiB)));
    // What the frames may take now: the environment's budget when it is set.
    SetControlText(dialog, kFrameBudgetInUse,
                   QString::fromUtf8(MessageText(MSG_PREFS_FRAME_BUDGET_IN_USE)) + ' ' +
                       QString::fromStdString(FormatByteCount(FrameBudget())));
    // The layout sized the line for the message alone.
    if (QWidget* line = ControlFromId(dialog, kFrameBudgetInUse)) {
        line->adjustSize();
    }
}

PreferencesChoice ReadPreferencesControls(const QWidget* dialog) {
    // The flags start at 0, so the loop below only has to add the bits of checked boxes.
    PreferencesChoice choice{};
    const int radio = CheckedRadio(dialog, kZoomRadioFirst, kZoomRadioLast);
    // CheckedRadio's answer is a control id, so 142 becomes choice 2. A negative answer, meaning
    // no radio is checked, becomes choice 0.
    choice.initialZoom = radio < 0 ? 0 : radio - kZoomRadioFirst;
    for (const PanelCheckBox& box : kPanelCheckBoxes) {
        if (IsChecked(dialog, box.control)) {
            choice.panelFlags |= box.bit;
        }
    }
    choice.exactWriter = IsChecked(dialog, kExactWriterBox);
    choice.view.pixelGrid = IsChecked(dialog, kPixelGridBox);
    choice.view.onionBefore = SpinValue(dialog, kOnionBeforeSpin);
    choice.view.onionAfter = SpinValue(dialog, kOnionAfterSpin);
    choice.view.onionOpacity = SpinValue(dialog, kOnionOpacitySpin);
    // A negative number is raised to 0 before the cast, since -1 would otherwise become 4294967295
    // MiB. The result 0 stands for the machine's default.
    choice.frameBudgetMiB = uint32_t(std::max(0, SpinValue(dialog, kFrameBudgetSpin)));
    return choice;
}

bool RunPreferencesDialog(QWidget* owner, PreferencesChoice& choice,
                          const std::function<void(bool hintsOn)>& switchHintWindow) {
    // The procedure works on the caller's choice directly and writes it only on OK, so nothing has
    // to be restored after Cancel.
    PreferencesProcedure procedure(choice, switchHintWindow);
    return RunTableDialog(kDialogPreferences, owner, procedure) == 1;
}

} // namespace kv
