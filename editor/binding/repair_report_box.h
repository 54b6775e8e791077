#pragma once
// Shows the repair report of a freshly opened document.

#include "gif_document.h"

#include <QWidget>

namespace kv {

// To be called right after a GIF file has been read into doc and before its
// window opens: a document read with repairs gets one warning box naming its
// file and the repairs (ShowMessageBox, owner nullptr: the default owner).
// A sound document shows nothing. Returns whether a box was shown.
bool ShowRepairReport(QWidget* owner, const GifDocument& doc);

} // namespace kv
