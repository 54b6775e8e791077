/*
 * Turns the recovery copies found in the keeper's folder into lines for a dialog, then applies the
 * one answer to all of them. Each opened copy gets a document slot, and the keeper takes over the
 * existing pair instead of starting another.
 */
#include "recovery_offer.h"

#include "document_files.h"
#include "document_window.h"
#include "message_catalogue.h"
#include "recovery_dialog.h"
#include "recovery_keeper.h"
#include "tivala_messages.h"

#include <ctime>

namespace kv {

namespace {

QString Text(int message) {
    return QString::fromUtf8(MessageText(message));
}

// The format gives 16 characters for a four-digit year, well within the buffer. A failed
// conversion gives an empty string, so the line is still shown, without its time.
QString LocalTime(std::time_t time) {
    std::tm local{};
    char text[32] = {};
    if (localtime_r(&time, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return {};
    }
    return QString::fromLatin1(text);
}

} // namespace

QStringList RecoveryLines(const std::vector<FoundRecovery>& found) {
    QStringList lines;
    for (const FoundRecovery& copy : found) {
        QString line = copy.note.originalPath.empty()
                           ? Text(MSG_TITLE_UNTITLED)
                           : QString::fromStdString(copy.note.originalPath);
        line += Text(MSG_RECOVERY_CHANGED_AT) + LocalTime(copy.note.lastChange);
        if (copy.damaged) {
            line += Text(MSG_RECOVERY_DAMAGED);
        }
        lines.push_back(line);
    }
    return lines;
}

bool OpenRecoveryCopy(MainWindowState& state, RecoveryKeeper* keeper, const FoundRecovery& found) {
    DocumentSlot* slot = OpenRecoveredDocument(
        state.clientWindow, state, found.files.gifPath.c_str(), found.note.originalPath.c_str());
    if (slot == nullptr) {
        return false;
    }
    // Adopted before the change is shown, so the slot already has its base name if showing it
    // leads back to the keeper.
    if (keeper != nullptr) {
        keeper->Adopt(*slot, found);
    }
    ShowDocumentChange(*slot, 0);
    return true;
}

void OfferRecovery(MainWindowState& state, RecoveryKeeper& keeper) {
    const std::vector<FoundRecovery> found = FindRecoveryFiles(keeper.folder());
    if (found.empty()) {
        return;
    }
    switch (RunRecoveryDialog(state.clientWindow, RecoveryLines(found))) {
    case RecoveryChoice::kOpen:
        for (const FoundRecovery& copy : found) {
            // The result is not needed: a copy that cannot be opened is left in place and the loop
            // goes on to the next.
            OpenRecoveryCopy(state, &keeper, copy);
        }
        break;
    case RecoveryChoice::kDiscard:
        for (const FoundRecovery& copy : found) {
            RemoveRecoveryFiles(copy.files);
        }
        break;
    case RecoveryChoice::kLater:
        break;
    }
}

} // namespace kv
