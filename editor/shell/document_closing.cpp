/*
 * Closes documents singly or all together, putting the save question between a changed document
 * and its loss. CloseDocumentAsking turns the answer into a save, a plain close or a refusal.
 * CloseAllDocumentsAsking repeats it over the slots and stops at the first refusal, while
 * SaveAndCloseAll skips that question and passes over a document whose save did not finish.
 */
#include "document_closing.h"

#include "document_files.h"
#include "document_window.h"
#include "frame_window.h"
#include "message_catalogue.h"
#include "system_services.h"
#include "text_binding.h"
#include "text_format.h"
#include "tivala_messages.h"

namespace kv {

namespace {

enum class CloseAnswer { Save, Discard, Keep };

CloseAnswer AskBeforeClosing(DocumentSlot& slot, QWidget* owner) {
    MainWindowState& state = *slot.owner;
    const char* name = slot.path[0] != '\0' ? slot.displayName : MessageText(MSG_UNTITLED_NAME);
    const std::string caption =
        FormatText(kMessageBoxBufferSize, MessageText(MSG_CLOSE_CAPTION), name);
    if (slot.clientWindow != nullptr) {
        slot.frameWindow->show();
    }
    // The bit is set only while the box is on screen; the other bits of messageBoxActive are left
    // alone.
    state.messageBoxActive |= kMessageBoxOnScreen;
    const int answer =
        Services().messageBox(owner, QString::fromUtf8(MessageText(MSG_CLOSE_QUESTION)),
                              QString::fromUtf8(caption), mb::kYesNoCancel | mb::kWarning);
    state.messageBoxActive &= ~kMessageBoxOnScreen;
    switch (answer) {
    case mb::kAnswerYes:
        return CloseAnswer::Save;
    case mb::kAnswerNo:
        return CloseAnswer::Discard;
    // Cancel, or an answer that is neither Yes nor No, keeps the document open.
    default:
        return CloseAnswer::Keep;
    }
}

} // namespace

bool CloseDocumentAsking(DocumentSlot& slot, QWidget* owner) {
    // A free slot counts as closed, so CloseAllDocumentsAsking can go through all slots without a
    // test of its own.
    if (slot.free != 0) {
        return true;
    }
    if (slot.flags & kModified) {
        switch (AskBeforeClosing(slot, owner)) {
        case CloseAnswer::Save:
            // A Save As dialog that was cancelled also lands here, as only kDone lets the close go
            // on.
            if (SaveDocument(slot) != FileOutcome::kDone) {
                return false; // not written: nothing is lost
            }
            break;
        case CloseAnswer::Discard:
            break;
        case CloseAnswer::Keep:
            return false;
        }
    }
    MainWindowState& state = *slot.owner;
    CloseDocument(slot);
    state.menuDirty |= kWindowMenuDirty;
    return true;
}

void SaveAndCloseAll(MainWindowState& state) {
    for (DocumentSlot& slot : state.documentSlots) {
        if (slot.free != 0) {
            continue;
        }
        if ((slot.flags & kModified) && SaveDocument(slot) != FileOutcome::kDone) {
            continue;
        }
        CloseDocument(slot);
    }
    state.menuDirty |= kWindowMenuDirty;
}

bool CloseAllDocumentsAsking(MainWindowState& state) {
    for (DocumentSlot& slot : state.documentSlots) {
        if (!CloseDocumentAsking(slot, state.clientWindow)) {
            return false;
        }
    }
    return true;
}

} // namespace kv
