/*
 * Creates one Qt widget from a control description and connects its signals to the owner. The kind
 * selects a branch that builds and wires the widget, and a common ending then records its text and
 * id and sets its visibility. Push buttons reach the owner as commands; the other interactive
 * kinds send a control id with a notification code, either through Notify or from widgets that are
 * given the target themselves. The handlers keep the bare target pointer, so the target must
 * outlive the signals of the widgets.
 */
#include "control_factory.h"

#include "colour_wheel.h"
#include "control_ids.h"
#include "controls.h"
#include "mnemonic.h"
#include "notifications.h"
#include "scroll_bar.h"
#include "spin_button.h"
#include "value_set.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace kv {

namespace {

// The parent widget carries its current radio group under this property name, which links separate
// CreateControl calls.
constexpr const char* kRadioGroupProperty = "kvRadioGroup";

void Notify(NotificationTarget* target, int id, int code) {
    if (target != nullptr) {
        target->control(id, code);
    }
}

// Creation order decides the grouping: a button with the start flag opens a group, and those after
// it join until the next flag. Four buttons flagged yes, no, yes, no form two pairs. The first
// button of a parent opens a group even without the flag, since the property is still unset. The
// parent must not be null.
QButtonGroup* RadioGroup(QWidget* parent, bool start) {
    auto* group =
        qobject_cast<QButtonGroup*>(parent->property(kRadioGroupProperty).value<QObject*>());
    if (group == nullptr || start) {
        // The parent owns the group, so an earlier one stays alive and keeps its buttons exclusive
        // after the property moves on to the new one.
        group = new QButtonGroup(parent);
        group->setExclusive(true);
        parent->setProperty(kRadioGroupProperty, QVariant::fromValue<QObject*>(group));
    }
    return group;
}

} // namespace

QWidget* CreateControl(const ControlSpec& spec, QWidget* parent, NotificationTarget* target) {
    const int id = spec.id;
    QWidget* control = nullptr;
    switch (spec.kind) {
    case ControlKind::StaticText: {
        auto* label = new QLabel(WithoutMnemonic(spec.text), parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(spec.wordBreak);
        // Left to itself, Qt would guess the format and show text that looks like HTML as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        control = label;
        break;
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(WithoutMnemonic(spec.text), parent);
        box->lower(); // controls placed over it stay reachable
        control = box;
        break;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(MnemonicToQt(spec.text), parent);
        // In a dialog Qt makes push buttons auto-default, which would let the Enter key press one
        // that merely has the focus.
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, button, [target, id] {
            if (target != nullptr) {
                target->command(id);
            }
        });
        control = button;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(MnemonicToQt(spec.text), parent);
        // Unlike toggled, clicked is not emitted when code sets the check state, so an owner
        // filling in its controls is not notified.
        QObject::connect(box, &QCheckBox::clicked, box,
                         [target, id] { Notify(target, id, notify::kButtonClicked); });
        control = box;
        break;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(MnemonicToQt(spec.text), parent);
        // Qt's automatic rule would treat all radio buttons of one parent as a single group;
        // exclusivity comes from the QButtonGroup instead.
        radio->setAutoExclusive(false);
        RadioGroup(parent, spec.groupStart)->addButton(radio);
        QObject::connect(radio, &QRadioButton::clicked, radio,
                         [target, id] { Notify(target, id, notify::kButtonClicked); });
        control = radio;
        break;
    }
    case ControlKind::Entry: {
        auto* entry = new QLineEdit(spec.text, parent);
        entry->setMaxLength(32); // the window system's default limit
        // Emitted for edits by the user but not for setText, so text set by the owner does not
        // come back as a change.
        QObject::connect(entry, &QLineEdit::textEdited, entry,
                         [target, id] { Notify(target, id, notify::kEntryChange); });
        QObject::connect(entry, &QLineEdit::editingFinished, entry,
                         [target, id] { Notify(target, id, notify::kEntryKillFocus); });
        control = entry;
        break;
    }
    case ControlKind::SpinButton: {
        auto* spin = new SpinButton(parent);
        spin->setAlignment(spec.centred ? Qt::AlignCenter : Qt::AlignRight);
        spin->setReadOnly(spec.readOnly);
        // Typed digits then do not change the value one by one; it is taken over on Enter, on loss
        // of focus or on a step.
        spin->setKeyboardTracking(false);
        // Every step the user makes ends a spin: owners re-read the value then.
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [target, id] {
            Notify(target, id, notify::kSpinChange);
            Notify(target, id, notify::kSpinEndSpin);
        });
        QObject::connect(spin, &QSpinBox::editingFinished, spin,
                         [target, id] { Notify(target, id, notify::kSpinKillFocus); });
        control = spin;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        // Emitted when the user chooses an item, even the current one again, and not when code
        // changes the index. One choice sends both codes, selection first.
        QObject::connect(combo, &QComboBox::activated, combo, [target, id] {
            Notify(target, id, notify::kComboListSelect);
            Notify(target, id, notify::kComboEnter);
        });
        control = combo;
        break;
    }
    case ControlKind::Mle: {
        auto* mle = new QPlainTextEdit(spec.text, parent);
        mle->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Connected after the constructor has set the initial text, so that text causes no
        // notification; text replaced by code later does.
        QObject::connect(mle, &QPlainTextEdit::textChanged, mle,
                         [target, id] { Notify(target, id, notify::kMleChange); });
        control = mle;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(list, &QListWidget::currentRowChanged, list, [target, id](int row) {
            // The row is -1 when no item is current any more, for example after the list is
            // cleared, and that is not a selection.
            if (row >= 0) {
                Notify(target, id, notify::kListSelect);
            }
        });
        QObject::connect(list, &QListWidget::itemActivated, list,
                         [target, id] { Notify(target, id, notify::kListEnter); });
        control = list;
        break;
    }
    case ControlKind::ValueSet: {
        auto* set = new ValueSet(spec.rows, spec.columns, parent);
        set->setTarget(target, id);
        control = set;
        break;
    }
    case ControlKind::ScrollBar: {
        auto* bar = new ScrollBar(spec.vertical ? Qt::Vertical : Qt::Horizontal, parent);
        bar->setTarget(target, id);
        control = bar;
        break;
    }
    case ControlKind::ColourWheel: {
        auto* wheel = new ColourWheel(parent);
        wheel->setTarget(target, id);
        control = wheel;
        break;
    }
    }
    // These lines use the widget for every kind, so a new kind needs a case that sets control. The
    // text is passed on as given, mnemonic marks included, although the widget may show a
    // converted form.
    RememberWindowText(control, spec.text);
    SetControlId(control, id);
    // A child created while its parent is already on screen stays hidden until it is shown
    // explicitly; before that, it appears together with the parent.
    control->setVisible(spec.visible);
    return control;
}

} // namespace kv
