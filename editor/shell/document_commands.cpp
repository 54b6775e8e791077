/*
 * Finds the table row that covers a command id, then runs its handler or tests its condition. The
 * families' tables are searched in the order of kFamilies, and both the running and the menu test
 * start from the row found.
 */
#include "document_commands.h"

namespace kv {

namespace {

using Family = std::span<const DocumentCommand> (*)();
constexpr Family kFamilies[] = {
    BlockCommands,     ViewCommands,     PlaybackCommands, FileCommands,  HistoryCommands,
    ColourCommands,    ToolCommands,     MaskCommands,     RangeCommands, SelectionCommands,
    ClipboardCommands, SequenceCommands, OptimiseCommands};

} // namespace

const DocumentCommand* FindDocumentCommand(int id) {
    for (Family family : kFamilies) {
        for (const DocumentCommand& command : family()) {
            // Both ends belong to the range. The first match wins, so were two rows to overlap,
            // the earlier family would get the id.
            if (id >= command.first && id <= command.last) {
                return &command;
            }
        }
    }
    return nullptr;
}

bool RunDocumentCommand(DocumentSlot& slot, int id) {
    const DocumentCommand* command = FindDocumentCommand(id);
    // The free slot is ruled out before the condition is asked, so conditions see only slots in
    // use.
    if (command == nullptr || slot.free != 0 ||
        (command->available != nullptr && !command->available(slot))) {
        return false;
    }
    command->handler(slot, id);
    return true;
}

bool DocumentCommandAvailable(const DocumentSlot& slot, int id) {
    const DocumentCommand* command = FindDocumentCommand(id);
    return command != nullptr && (command->available == nullptr || command->available(slot));
}

} // namespace kv
