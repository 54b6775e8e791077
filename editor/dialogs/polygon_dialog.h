#pragma once
// The polygon dialog (208) of the polygon tool: its number of sides and its
// angle, with a preview of the polygon ("GPoly") that follows the spin
// buttons.

#include "dialog_entry.h"

class QWidget;

namespace kv {

struct DocumentSlot;

namespace polygon_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kSidesSpin = 124;
constexpr int kAngleSpin = 125;
constexpr int kPreviewId = 600; // the "GPoly" window

constexpr int kFewestSides = 3;
constexpr int kMostSides = 12;
constexpr int kLargestAngle = 180;

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace polygon_dialog

// Runs the dialog modally for the slot's polygon tool. The spin buttons edit
// dialogSides and dialogAngle, which the preview (polygonPreview while the
// dialog is open) shows; OK copies them to polygonSides and polygonAngle and
// returns true, Cancel changes neither.
bool RunPolygonDialog(QWidget* owner, DocumentSlot& slot);

} // namespace kv
