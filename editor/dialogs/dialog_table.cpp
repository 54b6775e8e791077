/*
 * Gathers the entries of the dialogs into one array and keeps it for the life of the program.
 * BuildDialogTemplates hands that array to the layout step, and FindDialogTemplate searches it by
 * dialog id, so the build has to run before a lookup can find a template. Both go through
 * DialogTable and share its storage.
 */
#include "dialog_table.h"

#include "about_dialog.h"
#include "application_dialog.h"
#include "comment_dialog.h"
#include "document_properties_dialog.h"
#include "duplicate_frames_dialog.h"
#include "file_dialog.h"
#include "grid_steps_dialog.h"
#include "image_properties_dialog.h"
#include "optimise_dialog.h"
#include "palette_colour_dialog.h"
#include "plain_text_dialog.h"
#include "polygon_dialog.h"
#include "preferences_dialog.h"
#include "recovery_dialog.h"
#include "reduce_by_count_dialog.h"
#include "reduce_by_tolerance_dialog.h"
#include "resize_dialog.h"
#include "sequence_delay_dialog.h"
#include "shift_dialog.h"
#include "speed_dialog.h"
#include "text_dialog.h"
#include "webp_options_dialog.h"

#include <array>

namespace kv {

// The array is a function-local static, built on the first call; later calls return a span over
// the same entries. A new dialog needs its Entry() here and the array size raised with it: one
// initialiser too many does not compile, one too few leaves an empty entry.
std::span<DialogEntry> DialogTable() {
    // In layout order.
    static std::array<DialogEntry, 22> table = {
        preferences_dialog::Entry(),
        text_dialog::Entry(),
        polygon_dialog::Entry(),
        reduce_by_count_dialog::Entry(),
        reduce_by_tolerance_dialog::Entry(),
        palette_colour_dialog::Entry(),
        about_dialog::Entry(),
        comment_dialog::Entry(),
        application_dialog::Entry(),
        image_properties_dialog::Entry(),
        grid_steps_dialog::Entry(),
        document_properties_dialog::Entry(),
        shift_dialog::Entry(),
        plain_text_dialog::Entry(),
        file_dialog::Entry(),
        recovery_dialog::Entry(),
        speed_dialog::Entry(),
        duplicate_frames_dialog::Entry(),
        resize_dialog::Entry(),
        optimise_dialog::Entry(),
        sequence_delay_dialog::Entry(),
        webp_options_dialog::Entry(),
    };
    return table;
}

ErrorCode BuildDialogTemplates(const DialogTextLookup& texts) {
    return LayOutDialogs(DialogTable(), texts);
}

const DialogTemplate* FindDialogTemplate(int dialogId) {
    return FindDialogTemplate(DialogTable(), dialogId);
}

} // namespace kv
