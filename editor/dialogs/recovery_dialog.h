#pragma once
// The recovery dialog (215): at start-up, the animations whose unsaved
// changes a previous run of the editor kept when it ended without closing
// them, and what to do with all of them.

#include "dialog_entry.h"

#include <QStringList>
#include <QWidget>

namespace kv {

namespace recovery_dialog {

// Control ids (Open is kDidOk, Later is kDidCancel).
constexpr int kCopiesList = 170; // one line per copy: name, time of the last change
constexpr int kDiscardButton = 171;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace recovery_dialog

enum class RecoveryChoice {
    kOpen,    // open every copy as a changed animation
    kDiscard, // delete them
    kLater,   // keep them for the next start (also Escape and the close box)
};

// Shows the lines and returns the user's choice (kLater when the dialog
// cannot be shown).
RecoveryChoice RunRecoveryDialog(QWidget* owner, const QStringList& lines);

} // namespace kv
