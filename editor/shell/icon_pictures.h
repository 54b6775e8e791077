#pragma once
// The window icons the editor draws itself, by their resource numbers.

#include <QImage>

namespace kv {

// Icons of the main frame (1), canvas (5), palette panel (7), document
// frame (8) and hint window (9).
enum IconResource : int {
    kMainIcon = 1,
    kCanvasIcon = 5,
    kPaletteIcon = 7,
    kDocumentIcon = 8,
    kHintIcon = 9,
};
constexpr int kIconSize = 32;

// The icon picture; a null image for an unknown number.
QImage DrawIcon(int resource);

// The main frame's icon drawn at size x size pels: the application's icon on
// the desktop.
QImage DrawApplicationIcon(int size);

} // namespace kv
