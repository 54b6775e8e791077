#pragma once
// A frame's pixels packed with LZ4. Whole frames are packed, each on its
// own, so that any frame unpacks without its neighbours: a screen recording's
// frame, mostly one colour or unchanged areas of flat colour, packs to a few
// percent of its size and unpacks in well under a millisecond.

#include <cstddef>
#include <cstdint>

namespace kv {

struct PackedFrame {
    uint8_t* bytes = nullptr; // std::malloc'd; none when empty
    size_t size = 0;
};

// The packed form of size bytes of pixels, or an empty one when memory runs
// out or the frame is too large for the codec.
PackedFrame PackFrame(const uint8_t* pixels, size_t size);
// Unpacks into pixels, which holds exactly size bytes; false when the packed
// bytes do not give exactly that.
bool UnpackFrame(const PackedFrame& packed, uint8_t* pixels, size_t size);
void ReleasePackedFrame(PackedFrame& packed);

} // namespace kv
