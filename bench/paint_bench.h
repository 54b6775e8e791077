#pragma once
// Timing of the painting operations on large frames.

namespace kv::bench {

// Prints one "paint_ms <name> <milliseconds>" line per measure (median of
// several runs); returns false if an operation failed.
bool RunPaintBench();

} // namespace kv::bench
