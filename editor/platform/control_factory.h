#pragma once
// The standard controls created by kind with an id and wired to their owner:
// push buttons send commands, the others notifications, scroll bars their
// scroll commands.

#include "notification_target.h"

#include <QString>
#include <QWidget>

namespace kv {

enum class ControlKind {
    StaticText,
    GroupBox,
    PushButton,
    CheckBox,
    RadioButton, // starts a new radio group when ControlSpec::groupStart is set
    Entry,
    SpinButton,
    ComboBox, // drop-down list
    Mle,
    ListBox,
    ValueSet,
    ScrollBar,
    ColourWheel,
};

struct ControlSpec {
    ControlKind kind = ControlKind::StaticText;
    int id = -1;
    QString text;            // UTF-8 decoded; '~' marks the mnemonic
    bool groupStart = false; // radio buttons: first of a group
    bool visible = true;
    bool wordBreak = false; // static text wraps
    bool vertical = true;   // scroll bars
    bool centred = false;   // spin buttons: text centred
    bool readOnly = false;  // spin buttons: no typing
    int rows = 0;           // value sets
    int columns = 0;        // value sets
};

// Creates the control as a child of parent; push buttons send
// target->command(id), the others target->control(id, notification) and
// scroll bars target->scroll(...). target may be nullptr.
QWidget* CreateControl(const ControlSpec& spec, QWidget* parent, NotificationTarget* target);

} // namespace kv
