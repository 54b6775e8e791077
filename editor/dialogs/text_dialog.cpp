/*
 * Lets the user type text or pick characters from a 16 x 16 table, and writes the result into the
 * slot's textBuffer on OK. CharacterOfCell links cells and codes both when init fills the table
 * and when control handles a pick, so the character shown is the one typed. The font is read from
 * the slot by showFont, at the start and again after each use of the font button.
 */
#include "text_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "notifications.h"
#include "tivala_messages.h"
#include "value_set.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

namespace kv {

namespace {

using namespace text_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpHeight, 8,
    kOpEntry, kNewRow, kTextEntry, 60,
    kOpValueSet, kNewRow, kCharacterSet, 32, 16, 0,
    kOpPushButton, kNewRow, MSG_TEXT_FONT_BUTTON, kFontButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpWidth, 30,
    kOpText, kSameRow, kFontNameText, 0,
    kOpEnd,
};
// clang-format on

constexpr int kCharacterRows = 16;

// Control codes have no picture: their cells stay empty and type nothing.
bool Printable(int code) {
    // Refuses 0x00 to 0x1F and 0x7F to 0x9F. Negative codes fall under the first test too, so a
    // cell position of row 0 types nothing.
    return !(code < 0x20 || (code >= 0x7F && code < 0xA0));
}

// Types one character into the entry field as a key press would, so that
// the field's limit and cursor apply.
void TypeCharacter(QWidget* entry, int code) {
    if (entry == nullptr || !Printable(code))
        return;
    const QString text = QString(QChar(char16_t(code)));
    // The key code is 0 because the entry field takes the character from the event's text.
    // sendEvent delivers before it returns, so the events can live on the stack.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(entry, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(entry, &release);
}

class TextProcedure : public DialogProcedure {
  public:
    TextProcedure(DocumentSlot& slot, const std::function<bool(QWidget*)>& chooseFont)
        : slot_(slot), chooseFont_(chooseFont) {}

    void init(Dialog& dialog) override {
        SetEntryLimit(&dialog, kTextEntry, kTextBufferSize);
        for (int row = 1; row <= kCharacterRows; ++row) {
            // The table is square, so the row count serves for the columns too.
            for (int column = 1; column <= kCharacterRows; ++column) {
                const int code = CharacterOfCell(row, column);
                SetValueSetText(&dialog, kCharacterSet, row, column,
                                Printable(code) ? QString(QChar(char16_t(code))) : QString());
            }
        }
        showFont(dialog);
    }

    void control(Dialog& dialog, int id, int notification) override {
        if (id != kCharacterSet ||
            (notification != notify::kValueSetSelect && notification != notify::kValueSetEnter))
            return;
        const auto* set = qobject_cast<ValueSet*>(dialog.item(kCharacterSet));
        if (set != nullptr)
            TypeCharacter(dialog.item(kTextEntry),
                          CharacterOfCell(set->selectedRow(), set->selectedColumn()));
    }

    void command(Dialog& dialog, int id) override {
        if (id == kFontButton) {
            // The chooser's answer is not needed: showFont reads the slot again, and an unchanged
            // font is simply shown once more.
            if (chooseFont_)
                chooseFont_(&dialog);
            showFont(dialog);
        } else if (id == kDidOk) {
            // Without a buffer there is nowhere to put the text, so OK ends like Cancel and
            // RunTextDialog returns false.
            if (slot_.textBuffer == nullptr) {
                dialog.dismiss(0);
                return;
            }
            // The cut counts UTF-16 units, and each takes at most 3 bytes in UTF-8, so the 4 bytes
            // reserved per character suffice. The limit on size keeps the last byte free for the
            // terminating zero; textBuffer must really have kTextBufferBytes bytes.
            const QByteArray text = ControlText(&dialog, kTextEntry).left(kTextBufferSize).toUtf8();
            const size_t size = std::min(size_t(text.size()), size_t(kTextBufferBytes - 1));
            std::memcpy(slot_.textBuffer, text.constData(), size);
            slot_.textBuffer[size] = '\0';
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // The entry field writes in the chosen font, the table shows it small,
    // and the font's name and size are written beside the buttons.
    void showFont(Dialog& dialog) {
        const QString face = QString::fromUtf8(slot_.fontAttrs.faceName);
        // With no font name in the slot the controls keep the font they have.
        if (face.isEmpty())
            return;
        SetControlText(&dialog, kFontNameText,
                       QStringLiteral("%1 %2").arg(face).arg(slot_.pointSize));
        // SetFontNameSize takes the size before the name: a 12 point font named Sans gives
        // "12.Sans" for the entry and "8.Sans" for the table, while the text beside the buttons
        // reads "Sans 12".
        if (QWidget* entry = dialog.item(kTextEntry))
            SetFontNameSize(entry, QString("%1.%2").arg(slot_.pointSize).arg(face));
        if (QWidget* set = dialog.item(kCharacterSet))
            SetFontNameSize(set, QString("8.%1").arg(face));
    }

    DocumentSlot& slot_;
    const std::function<bool(QWidget*)>& chooseFont_;
};

} // namespace

DialogEntry text_dialog::Entry() {
    return MakeDialogEntry(kDialogText, kDialogFrame, MSG_TEXT_TITLE, kDescription);
}

// Row 5, column 2 gives 16 x 4 + 1 = 65, the letter A; row 16, column 16 gives 255, the last
// Latin-1 code.
int text_dialog::CharacterOfCell(int row, int column) {
    return kCharacterRows * (row - 1) + (column - 1);
}

bool RunTextDialog(QWidget* owner, DocumentSlot& slot,
                   const std::function<bool(QWidget* owner)>& chooseFont) {
    TextProcedure procedure(slot, chooseFont);
    // 1 is the value command dismisses with after copying the text; every other result counts as
    // cancelled.
    return RunTableDialog(kDialogText, owner, procedure) == 1;
}

} // namespace kv
