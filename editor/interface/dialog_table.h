#pragma once
// The editor's dialogs: one entry per dialog with its frame, title and layout
// description, and the template built from them at start-up.

#include "dialog_template.h"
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

// The 15 dialogs in layout order (212, 207, 208, 209, 210, 206, 203, 200, 205,
// 204, 214, 201, 213, 202, 4099).
std::span<DialogEntry> DialogTable();

// Lays out every dialog of the table with the given texts and stores each
// template in its entry. Called once at start-up, after the catalogue is loaded.
// When memory runs out LastError becomes 1 and the rest get no template.
void BuildDialogTemplates(const DialogTextLookup& texts = CatalogueDialogText);

// The template of a dialog after BuildDialogTemplates; null for an unknown id
// or a dialog not laid out.
const DialogTemplate* FindDialogTemplate(int dialogId);

} // namespace kv
