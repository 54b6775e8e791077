#pragma once
// Saving a document whose changes are being recorded. Writing leaves changes
// in the document (each frame's rectangle and disposal, the screen fields,
// the palette reordered by use and every pixel renumbered with it); the
// history's records were taken before them, so undoing across a save must
// take them back first. They are joined to the newest step, whose undo then
// restores the document as it was before both; redoing that step arrives at
// the saved document again.

#include "change_history.h"
#include "gif_document.h"
#include "gif_writer.h"

namespace kv {

// WriteGif, recorded as above; marks the history saved when the file is
// written. Returns WriteGif's result.
FileResult WriteGifRecorded(ChangeHistory& history, const char* fileName, GifDocument* doc,
                            GifWriteMode mode = GifWriteMode::kUnchangedTransparent);

} // namespace kv
