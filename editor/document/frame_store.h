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

// A frame buffer of size bytes whose contents are left as they were, for a
// caller that overwrites every byte (a frame being unpacked); none when there
// is no memory. Takes a recycled buffer of that size when there is one, and
// otherwise makes a large frame an allocation of its own, which can be
// recycled without holding a shared allocation.
uint8_t* AllocateFrameForOverwrite(size_t size);

// Releases a frame buffer: one from AllocateFrame, or any buffer from
// std::malloc or std::calloc (frames made elsewhere). None does nothing.
void ReleaseFrame(uint8_t* pixels);

// Releases a frame buffer of size bytes from AllocateFrame or
// AllocateFrameForOverwrite, keeping a few (not carved from a shared
// allocation) for the next frames of that size:
// a document walked frame by frame through the frame store would otherwise
// fault in and clear fresh pages for every frame it unpacks.
void RecycleFrame(uint8_t* pixels, size_t size);

} // namespace kv
