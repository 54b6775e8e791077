#pragma once
// The keyboard on the canvas. Edit mode: the arrow and page keys scroll
// (with Shift a page at a time), Escape cancels what is being drawn, the
// clipboard keys and the digits give the document window its commands.
// Preview mode: the arrow and page keys change the preview size (with Shift
// by 8), and the document window grows when the preview outgrows the view.

#include "document_slot.h"

#include <Qt>

namespace kv {

// Each returns whether the key was used.
bool CanvasKeyPressed(DocumentSlot& slot, int key, Qt::KeyboardModifiers modifiers);
bool CanvasKeyReleased(DocumentSlot& slot, int key, Qt::KeyboardModifiers modifiers);

} // namespace kv
