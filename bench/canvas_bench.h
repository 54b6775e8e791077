#pragma once
// Timing of the canvas on a large frame, offscreen.

namespace kv::bench {

// Prints "canvas_ms repaint_1000x1000_z4 <ms>" (the view of a 1920 x 1080
// screen at zoom 4 over a 1000 x 1000 frame, painted into an image),
// "canvas_ms repaint_onion_1000x1000_z4 <ms>" (the same with the onion skin
// blending the frames before and after), "canvas_ms repaint_1000x1000_z32
// <ms>" (zoom 32 with the pixel grid) and "canvas_ms rebuild_1000x1000 <ms>"
// (the display rebuilt after a frame change), medians of several runs;
// returns false if something failed.
bool RunCanvasBench();

} // namespace kv::bench
