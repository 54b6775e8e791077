/*
 * Turns calls that name a parent and an id into calls on the Qt widget found there. The by-id
 * helpers look the control up afresh on each call, so nothing is cached and controls may come and
 * go between calls. Setters of window text, spin values, check marks and list contents block the
 * widget's signals, so the program's own changes are not reported as the user's; selecting a list
 * box line is the exception. Window text is also kept as a property in editor form, because
 * labels, buttons and group boxes show a converted text without the '~'.
 */
#include "controls.h"

#include "control_ids.h"
#include "font_name.h"
#include "frame_window.h"
#include "mnemonic.h"
#include "spin_button.h"
#include "value_set.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVariant>

namespace kv {

namespace {

constexpr const char* kTextProperty = "kvText";

// Gives nullptr for a missing id and for a control of another kind alike, so callers need one
// test. Only the first descendant with the id is tried, even if a later one is a T.
template <typename T> T* Find(const QWidget* parent, int id) {
    return qobject_cast<T*>(ControlFromId(parent, id));
}

} // namespace

// Changes nothing on screen. It fills the same property as SetWindowText, so WindowText can answer
// before any text has been set again.
void RememberWindowText(QWidget* window, const QString& text) {
    window->setProperty(kTextProperty, text);
}

void SetWindowText(QWidget* window, const QString& text) {
    if (window == nullptr) {
        return;
    }
    // Without this, filling an entry or multi-line field would emit its change signals as typing
    // does.
    const QSignalBlocker blocker(window);
    // Stored unconverted: for "~Open" a button gets Qt's mnemonic form and a label loses the mark,
    // but WindowText still returns "~Open".
    window->setProperty(kTextProperty, text);
    if (auto* frame = qobject_cast<FrameWindow*>(window)) {
        frame->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(window)) {
        label->setText(WithoutMnemonic(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(window)) {
        button->setText(MnemonicToQt(text));
    } else if (auto* box = qobject_cast<QGroupBox*>(window)) {
        box->setTitle(WithoutMnemonic(text));
    } else if (auto* entry = qobject_cast<QLineEdit*>(window)) {
        // Cut to the entry's limit: with a limit of 3, "abcd" is entered as "abc".
        entry->setText(text.left(entry->maxLength()));
    } else if (auto* mle = qobject_cast<QPlainTextEdit*>(window)) {
        mle->setPlainText(text);
    } else {
        window->setWindowTitle(WithoutMnemonic(text));
    }
}

QString WindowText(const QWidget* window) {
    if (window == nullptr) {
        return {};
    }
    // Kinds whose text the user can change are asked for their live contents first. The stored
    // property would still hold the text last set by the program.
    if (const auto* entry = qobject_cast<const QLineEdit*>(window)) {
        return entry->text();
    }
    if (const auto* mle = qobject_cast<const QPlainTextEdit*>(window)) {
        return mle->toPlainText();
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(window)) {
        return spin->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(window)) {
        return combo->currentText();
    }
    if (const auto* frame = qobject_cast<const FrameWindow*>(window)) {
        return frame->title();
    }
    // Labels, buttons and group boxes end here and return the editor form. A window that never had
    // a text stored falls back to its window title.
    const QVariant stored = window->property(kTextProperty);
    if (stored.isValid()) {
        return stored.toString();
    }
    return window->windowTitle();
}

void SetControlText(QWidget* parent, int id, const QString& text) {
    // An unknown id arrives as nullptr, which SetWindowText ignores.
    SetWindowText(ControlFromId(parent, id), text);
}

QString ControlText(const QWidget* parent, int id) {
    return WindowText(ControlFromId(parent, id));
}

void EnableControl(QWidget* parent, int id, bool enabled) {
    if (QWidget* control = ControlFromId(parent, id)) {
        control->setEnabled(enabled);
    }
}

bool ControlEnabled(const QWidget* parent, int id) {
    const QWidget* control = ControlFromId(parent, id);
    // Qt also reports a control as disabled while one of its ancestors is, so this can be false
    // without any EnableControl call.
    return control != nullptr && control->isEnabled();
}

void ShowControl(QWidget* parent, int id, bool shown) {
    if (QWidget* control = ControlFromId(parent, id)) {
        control->setVisible(shown);
    }
}

void SetEntryLimit(QWidget* parent, int id, int characters) {
    if (auto* entry = Find<QLineEdit>(parent, id)) {
        // A negative limit becomes 0, which allows no text. Qt also cuts text already in the entry
        // when it is longer than the new limit.
        entry->setMaxLength(std::max(characters, 0));
    }
}

void SetSpinLimits(QWidget* parent, int id, int lowest, int highest) {
    if (auto* spin = Find<SpinButton>(parent, id)) {
        // A new range can force a new value, and that change must stay as silent as the call
        // itself.
        const QSignalBlocker blocker(spin);
        spin->setRange(lowest, highest);
    }
}

void SetSpinValue(QWidget* parent, int id, int value) {
    if (auto* spin = Find<SpinButton>(parent, id)) {
        const QSignalBlocker blocker(spin);
        spin->setValue(value);
    }
}

int SpinValue(const QWidget* parent, int id) {
    const auto* spin = Find<SpinButton>(parent, id);
    // 0 can also be a real value, so the result alone does not tell whether the control exists.
    return spin != nullptr ? spin->value() : 0;
}

void SetSpinTextArray(QWidget* parent, int id, const QStringList& texts) {
    if (auto* spin = Find<SpinButton>(parent, id)) {
        const QSignalBlocker blocker(spin);
        spin->setTextArray(texts);
    }
}

void SetCheck(QWidget* parent, int id, bool checked) {
    if (auto* button = Find<QAbstractButton>(parent, id)) {
        // Silences this button only. A radio button that loses its check because of this call
        // still emits its own signals.
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
}

bool IsChecked(const QWidget* parent, int id) {
    const auto* button = Find<QAbstractButton>(parent, id);
    return button != nullptr && button->isChecked();
}

// Tries the ids in rising order, so the lowest checked one wins. Gaps in the range count as
// unchecked, and first greater than last gives -1.
int CheckedRadio(const QWidget* parent, int first, int last) {
    for (int id = first; id <= last; ++id) {
        if (IsChecked(parent, id)) {
            return id;
        }
    }
    return -1;
}

void ListClear(QWidget* parent, int id) {
    QWidget* control = ControlFromId(parent, id);
    // QSignalBlocker accepts nullptr, so an unknown id needs no test here; both casts below then
    // fail and nothing happens.
    const QSignalBlocker blocker(control);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->clear();
    }
}

void ListAppend(QWidget* parent, int id, const QString& text) {
    AppendListItem(ControlFromId(parent, id), text);
}

void AppendListItem(QWidget* control, const QString& text) {
    const QSignalBlocker blocker(control);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->addItem(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->addItem(text);
        // Qt selects the first item added to an empty combo box. Resetting to -1 keeps it
        // unselected, but also drops an earlier selection on every append, so fill the combo box
        // first and select afterwards.
        combo->setCurrentIndex(-1);
    }
}

int ListCount(const QWidget* parent, int id) {
    const QWidget* control = ControlFromId(parent, id);
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        return list->count();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->count();
    }
    return 0;
}

QString ListItemText(const QWidget* parent, int id, int index) {
    const QWidget* control = ControlFromId(parent, id);
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        // An index out of range gives no item and so an empty text; QComboBox::itemText does the
        // same for combo boxes.
        const QListWidgetItem* item = list->item(index);
        return item != nullptr ? item->text() : QString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->itemText(index);
    }
    return {};
}

void ListSelect(QWidget* parent, int id, int index) {
    QWidget* control = ControlFromId(parent, id);
    if (auto* list = qobject_cast<QListWidget*>(control)) {
        // Qt emits no change signal when the current row is set to itself, so the row is cleared
        // first. With row 2 current, selecting 2 goes 2, -1, 2. The signals stay unblocked, and
        // listeners may see the -1 in between.
        if (list->currentRow() == index && index >= 0) {
            // Selecting the selected line still notifies, as the window system does.
            list->setCurrentRow(-1);
        }
        list->setCurrentRow(index);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
}

int ListSelection(const QWidget* parent, int id) {
    const QWidget* control = ControlFromId(parent, id);
    if (const auto* list = qobject_cast<const QListWidget*>(control)) {
        return list->currentRow();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentIndex();
    }
    return -1;
}

void ListSetTop(QWidget* parent, int id, int index) {
    if (auto* list = Find<QListWidget>(parent, id)) {
        // An index outside the list yields no item, and the list keeps its scroll position.
        if (QListWidgetItem* item = list->item(index)) {
            list->scrollToItem(item, QAbstractItemView::PositionAtTop);
        }
    }
}

// Compares whole texts, not beginnings: with items "Lead" and "Bass", "bass" gives 1 when case is
// ignored and -1 when it matters, while "Ba" gives -1. A missing control counts 0 items and so
// also gives -1.
int ListSearch(const QWidget* parent, int id, const QString& text, bool caseSensitive) {
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int count = ListCount(parent, id);
    for (int index = 0; index < count; ++index) {
        if (ListItemText(parent, id, index).compare(text, sensitivity) == 0) {
            return index;
        }
    }
    return -1;
}

void SetValueSetText(QWidget* parent, int id, int row, int column, const QString& text) {
    if (auto* set = Find<ValueSet>(parent, id)) {
        set->setItemText(row, column, text);
    }
}

void SetValueSetColour(QWidget* parent, int id, int row, int column, Rgb24 colour) {
    if (auto* set = Find<ValueSet>(parent, id)) {
        set->setItemColour(row, column, colour);
    }
}

// Sets three roles because widget kinds paint their background from different ones: plain windows
// from Window, text fields and lists from Base, buttons from Button. window must not be nullptr.
void SetBackgroundColour(QWidget* window, Rgb24 colour) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    palette.setColor(QPalette::Base, ToQColor(colour));
    palette.setColor(QPalette::Button, ToQColor(colour));
    window->setPalette(palette);
    // A plain child widget does not paint its background unless asked, so the palette alone could
    // stay invisible.
    window->setAutoFillBackground(true);
}

void SetForegroundColour(QWidget* window, Rgb24 colour) {
    // Disabled controls keep their greyed text, so the user sees they are off.
    QPalette palette = window->palette();
    // As with backgrounds, each role serves other kinds: WindowText for labels, Text for fields
    // and lists, ButtonText for buttons.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, ToQColor(colour));
        palette.setColor(group, QPalette::Text, ToQColor(colour));
        palette.setColor(group, QPalette::ButtonText, ToQColor(colour));
    }
    window->setPalette(palette);
}

void SetFontNameSize(QWidget* window, const QString& fontNameSize) {
    window->setFont(FontFromNameSize(fontNameSize));
}

} // namespace kv
