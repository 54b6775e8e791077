#pragma once
// Frame buffers of documents read from files. A long animation holds many
// canvas-size frames; creating each as its own allocation and touching its
// fresh pages one by one costs more than decoding the file. Large frames are
// therefore carved from a few large allocations advised for huge pages
// (where the kernel offers them; ordinary pages elsewhere), and each
// allocation is returned when the last frame carved from it is released.

#include <cstddef>
#include <cstdint>

namespace kv {

// A zero-filled frame buffer of size bytes, or none when there is no memory.
uint8_t* AllocateFrame(size_t size);

// Releases a frame buffer: one from AllocateFrame, or any buffer from
// std::malloc or std::calloc (frames made elsewhere). None does nothing.
void ReleaseFrame(uint8_t* pixels);

} // namespace kv
