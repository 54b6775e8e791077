#pragma once
// The document window's commands: a table from command id to handler, the
// handlers grouped by family in commands/ (blocks, view, playback, files,
// history, colours, tools, mask, range of frames, selection, clipboard, the
// frames as a sequence, the file made smaller).
// Menus, accelerators, the block list pop-up and the windows inside the
// document window all send commands through it; a menu item whose command
// has no handler stays disabled.

#include "document_slot.h"

#include <span>

namespace kv {

using CommandHandler = void (*)(DocumentSlot& slot, int id);
// Whether the command can act now; asked when its menu opens.
using CommandCondition = bool (*)(const DocumentSlot& slot);

// One row of the table: the commands first to last run handler. A family
// adds a command with one row.
struct DocumentCommand {
    int first;
    int last;
    CommandHandler handler;
    CommandCondition available = nullptr; // none: enabled as the window decides
};

// The families (commands/*.cpp).
std::span<const DocumentCommand> BlockCommands();
std::span<const DocumentCommand> ViewCommands();
std::span<const DocumentCommand> PlaybackCommands();
std::span<const DocumentCommand> FileCommands();
std::span<const DocumentCommand> HistoryCommands();
std::span<const DocumentCommand> ColourCommands();
std::span<const DocumentCommand> ToolCommands();
std::span<const DocumentCommand> MaskCommands();
std::span<const DocumentCommand> RangeCommands();
std::span<const DocumentCommand> SelectionCommands();
std::span<const DocumentCommand> ClipboardCommands();
std::span<const DocumentCommand> SequenceCommands();
std::span<const DocumentCommand> OptimiseCommands();

// The row of a command, or none.
const DocumentCommand* FindDocumentCommand(int id);
inline bool HasDocumentCommand(int id) {
    return FindDocumentCommand(id) != nullptr;
}

// Runs the command on the slot's document window; false when no handler
// takes it or its condition does not hold, so handlers need not check it.
bool RunDocumentCommand(DocumentSlot& slot, int id);

// Whether a menu item of the command may be enabled now: it has a handler,
// and its condition (if any) holds.
bool DocumentCommandAvailable(const DocumentSlot& slot, int id);

} // namespace kv
