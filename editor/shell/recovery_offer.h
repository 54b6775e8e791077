#pragma once
// At start-up: the recovery copies left by runs of the editor that ended
// without closing their changed documents, offered in one dialog.

#include "main_window_state.h"
#include "recovery_files.h"

#include <QStringList>
#include <vector>

namespace kv {

class RecoveryKeeper;

// One line per copy: the document's file (or the untitled name), the time
// of its last change, and a note on a damaged copy.
QStringList RecoveryLines(const std::vector<FoundRecovery>& found);

// Opens a copy as a changed document titled with its own file, which the
// keeper (when given) then keeps the copy of. False when it could not be
// read (reported; the copy stays).
bool OpenRecoveryCopy(MainWindowState& state, RecoveryKeeper* keeper, const FoundRecovery& found);

// Finds the copies of ended runs in the keeper's folder and, when there are
// any, asks: Open opens each, Discard deletes them, Later leaves them for
// the next start.
void OfferRecovery(MainWindowState& state, RecoveryKeeper& keeper);

} // namespace kv
