#pragma once
// The text tool: a click on the canvas asks for a line of text (and, the
// first time, for a font), measures it and puts a box of its size on the
// canvas in move mode; the next click stamps the text scaled into the box in
// the drawing colour.

#include "document_slot.h"

class QWidget;

namespace kv {

// The system font dialog over the slot's font; OK stores the chosen family,
// point size, style and attributes in the slot. Returns whether OK was chosen.
bool ChooseFont(QWidget* owner, DocumentSlot& slot);

// A click with the text tool at (column, row), the anchor: makes the text
// buffer, publishes the tool's hint, asks for a font when none was chosen
// yet, runs the text dialog and measures the text. Returns true when the
// box is placed (tracked in move mode); the canvas then moves the pointer
// onto (cursorX, cursorY). Cancelling either dialog changes nothing.
bool StartTextTool(QWidget* owner, DocumentSlot& slot, int column, int row);

// Measures the slot's text in its font: textWidth and textHeight, the
// extents from the anchor (column, row), the cursor at the box's centre and
// move mode. A font that is not installed is reported (kErrFont) and
// nothing is placed; neither is an empty text. Asks for a repaint in every
// case; returns whether the box is placed.
bool MeasureText(DocumentSlot& slot, int column, int row);

// Stamps the text into the shape box of the current frame with drawColour,
// scaled by blocks, through the mask and the range of frames, as one step of
// the history, and tells the document window. Returns 0, or 1 after
// reporting a failure.
int StampText(DocumentSlot& slot);

// Frees the text buffer (when the display is released).
void ReleaseTextBuffer(DocumentSlot& slot);

} // namespace kv
