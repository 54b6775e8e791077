#pragma once
// The preview of the reduction dialogs: which palette entry a reduction
// would map to which, listed before anything is changed.

#include "dialog_runtime.h"
#include "gif_document.h"

#include <QWidget>
#include <functional>

namespace kv {

// Empties the list and fills it with the mapping of the document's remap
// table (ColourMappingLines).
void ShowColourMapping(const GifDocument& doc, QWidget* list);

// Lets group fill the remap table, shows the mapping in list box listId of
// the dialog, and puts the table back: the preview changes nothing.
void PreviewReduction(Dialog& dialog, int listId, GifDocument& doc,
                      const std::function<void(GifDocument*)>& group);

} // namespace kv
