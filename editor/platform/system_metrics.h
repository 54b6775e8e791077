#pragma once
// Screen size and the sizes of window decorations, as the layout arithmetic
// uses them. Frames draw and place their parts with these same numbers, so
// that a frame rectangle computed from them leaves exactly the client wanted.

namespace kv {

struct SystemMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
    int titleBarHeight = 0;
    int menuHeight = 0;
    int borderWidth = 0;
    int borderHeight = 0;
    int sizeBorderWidth = 0;
    int sizeBorderHeight = 0;
};

// Queried once from the primary screen and the style; later calls give the
// same values.
const SystemMetrics& CurrentSystemMetrics();

} // namespace kv
