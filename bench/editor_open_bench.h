#pragma once
// The editor on the long screen recording, offscreen: the memory peak of
// opening it in a document window and the time of stepping to the next
// frame (the frame taken from the frame store, the window repainted).

#include <string>

namespace kv::bench {

// Opens path in the editor's document window in this process and prints
// "peak <bytes>" (the peak once it is open) and "step <milliseconds>" (the
// median of several steps to the next frame from the middle of the
// animation, each with the canvas repainted); returns the exit status.
int RunEditorOpen(const std::string& path);

// Runs RunEditorOpen in a fresh process and prints "memory_peak_mb
// editor_open_<name>" and "canvas_ms step_<name>"; false on a failure.
bool RunEditorRecordingBench(const std::string& path, const std::string& name,
                             const std::string& stepName);

} // namespace kv::bench
