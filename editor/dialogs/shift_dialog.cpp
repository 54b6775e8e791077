/*
 * Turns button presses and arrow keys into ShiftChoice values and passes each one to the caller's
 * function while the dialog stays open. ArrowKeys translates a key into a button id and sends it
 * to the dialog as a command; ShiftProcedure looks the id up in kShiftButtons and adds the wrap
 * setting. Nothing is collected for the end, so RunShiftDialog has no result to return.
 */
#include "shift_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "document_slot.h"
#include "main_window_state.h"
#include "tivala_messages.h"

#include <QKeyEvent>

namespace kv {

namespace {

using namespace shift_dialog;
using place::kNewRow;
using place::kSameRow;

// Fixed texts -7 to -14 are the arrows; the buttons form a cross around Close.
// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_SHIFT_WRAP, kWrapRadio,
    kOpRadio, kSameRow, MSG_SHIFT_FILL, kFillRadio,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -12, kUpFiveButton,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -11, kUpButton,
    kOpWidth, 4,
    kOpPushButton, kNewRow, -10, kLeftFiveButton,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -8, kLeftButton,
    kOpTab, kSameRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, MSG_SHIFT_CLOSE, kDidCancel,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -7, kRightButton,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -9, kRightFiveButton,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -13, kDownButton,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -14, kDownFiveButton,
    kOpEnd,
};
// clang-format on

struct ShiftButton {
    int id;
    ShiftDirection direction;
    int pixels;
};
// clang-format off
constexpr ShiftButton kShiftButtons[] = {
    {kUpButton, kShiftUp, 1},       {kDownButton, kShiftDown, 1},
    {kRightButton, kShiftRight, 1}, {kLeftButton, kShiftLeft, 1},
    {kUpFiveButton, kShiftUp, 5},   {kDownFiveButton, kShiftDown, 5},
    {kRightFiveButton, kShiftRight, 5}, {kLeftFiveButton, kShiftLeft, 5},
};
// clang-format on

const ShiftButton* FindShiftButton(int id) {
    // An id without a row in the table gives nullptr, which makes command ignore it. A new shift
    // button therefore needs a row here as well as an entry in the description.
    for (const ShiftButton& button : kShiftButtons) {
        if (button.id == id)
            return &button;
    }
    return nullptr;
}

// The arrow keys press the buttons, wherever the focus is in the dialog.
class ArrowKeys : public QObject {
  public:
    // The dialog becomes the QObject parent and deletes the filter with itself, so the plain new
    // in init needs no matching delete and dialog_ stays valid.
    explicit ArrowKeys(Dialog& dialog) : QObject(&dialog), dialog_(dialog) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift selects the button for 5 pixels: Left alone sends kLeftButton, Shift and Left send
        // kLeftFiveButton.
        const bool five = (key->modifiers() & Qt::ShiftModifier) != 0;
        int button = 0;
        switch (key->key()) {
        case Qt::Key_Left:
            button = five ? kLeftFiveButton : kLeftButton;
            break;
        case Qt::Key_Up:
            button = five ? kUpFiveButton : kUpButton;
            break;
        case Qt::Key_Right:
            button = five ? kRightFiveButton : kRightButton;
            break;
        case Qt::Key_Down:
            button = five ? kDownFiveButton : kDownButton;
            break;
        default:
            // Other keys go on to the focused control, so Tab and the like keep working.
            return false;
        }
        dialog_.command(button);
        // Returning true ends the event here; otherwise the focused control would also act on the
        // arrow, for instance by moving between the radio buttons.
        return true;
    }

  private:
    Dialog& dialog_;
};

class ShiftProcedure : public DialogProcedure {
  public:
    // Keeps a reference, not a copy, so the function must outlive the procedure. It is called
    // without a test and must not be empty.
    explicit ShiftProcedure(const std::function<void(const ShiftChoice&)>& shift) : shift_(shift) {}

    void init(Dialog& dialog) override {
        SetCheck(&dialog, kWrapRadio, true);
        auto* keys = new ArrowKeys(dialog);
        dialog.installEventFilter(keys);
        // Qt sends a key press first to the widget with the focus, so the filter has to sit on
        // each child as well as on the dialog. Children created after init would not be covered.
        for (QWidget* child : dialog.findChildren<QWidget*>())
            child->installEventFilter(keys);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidCancel) {
            dialog.dismiss(0);
        } else if (const ShiftButton* button = FindShiftButton(id)) {
            // The wrap setting is read at each press, so switching the radio buttons affects the
            // next shift.
            shift_(ShiftChoice{button->direction, button->pixels, IsChecked(&dialog, kWrapRadio)});
        }
    }

  private:
    const std::function<void(const ShiftChoice&)>& shift_;
};

} // namespace

DialogEntry shift_dialog::Entry() {
    return MakeDialogEntry(kDialogShift, kDialogFrame, 0, kDescription);
}

void RunShiftDialog(QWidget* owner, DocumentSlot& slot,
                    const std::function<void(const ShiftChoice&)>& shift) {
    // A slot without an owner just leaves the hint unset.
    if (slot.owner != nullptr)
        slot.owner->hintNumber = MSG_HINT_SHIFT_DIALOG;
    ShiftProcedure procedure(shift);
    RunTableDialog(kDialogShift, owner, procedure);
}

} // namespace kv
