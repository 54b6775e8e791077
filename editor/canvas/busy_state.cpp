#include "busy_state.h"

#include "main_window_state.h"
#include "shared_pictures.h"

#include <QApplication>
#include <QCursor>

namespace kv {

// The application's override pointer stands for the remembered desktop
// pointer: restoring it gives back whatever was shown before.
void BeginBusy(DocumentSlot& slot) {
    if (slot.flags & kBusy) {
        return; // a second begin would leave the wait pointer behind
    }
    slot.flags |= kBusy;
    const bool shared = slot.owner != nullptr && slot.owner->pictures != nullptr;
    QApplication::setOverrideCursor(shared ? slot.owner->pictures->waitPointer
                                           : QCursor(Qt::WaitCursor));
}

void EndBusy(DocumentSlot& slot) {
    if (!(slot.flags & kBusy)) {
        return;
    }
    slot.flags &= ~kBusy;
    QApplication::restoreOverrideCursor();
}

} // namespace kv
