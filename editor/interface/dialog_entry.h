#pragma once
// A dialog as the editor stores it: its frame, title and layout description,
// and the template built from them at start-up.

#include "dialog_template.h"
#include "error_codes.h"
#include "layout_script.h"
#include "layout_texts.h"

#include <cstdint>
#include <memory>
#include <span>

namespace kv {

struct DialogEntry {
    int32_t id = 0;           // dialog window id (the frame item's id)
    uint32_t frameStyle = 0;  // window style of the frame
    uint32_t frameFlags = 0;  // frame creation flags, the frame's control data
    int16_t title = 0;        // message number of the title (0: empty)
    LayoutScript description; // the dialog's layout description
    std::shared_ptr<const DialogTemplate> dialogTemplate; // empty until laid out
};

// The frame of every dialog: a title bar and a system menu.
constexpr uint32_t kDialogFrame = frame_flag::kTitleBar | frame_flag::kSysMenu;

// The entry of a visible dialog frame, not laid out yet. Descriptions start
// with the catalogue's font, a pale yellow background and black text
// (kOpSetPres, 3, 10, 3, 7).
DialogEntry MakeDialogEntry(int32_t id, uint32_t frameFlags, int16_t title,
                            LayoutScript description);

// Lays out every dialog of the table with the given texts and stores each
// template in its entry. Returns kErrNone, or kErrMemory when memory runs
// out (the rest get no template).
ErrorCode LayOutDialogs(std::span<DialogEntry> table, const DialogTextLookup& texts);

// The template of the table's dialog with this id; null for an unknown id or
// a dialog not laid out.
const DialogTemplate* FindDialogTemplate(std::span<const DialogEntry> table, int dialogId);

} // namespace kv
