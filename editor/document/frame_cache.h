#pragma once
// The frame store: every frame a view was taken of is known here, either
// whole (pixels in memory) or packed (packed_frame.h): whole, or as the
// rectangle where it differs from a frame viewed just before. Whole frames are a
// cache: when whole and packed frames together pass the budget
// (frame_budget.h), the least recently viewed whole frames that no view
// holds are packed and their buffers released. A view unpacks its frame and
// holds it whole until the view goes (frame_access.h), so a frame being
// painted is never packed under the painter.
//
// Within this layer a frame's pixels field may be read directly only while a
// view of it is held (or for a frame the store never saw). Code that puts a
// new buffer in a frame goes through ExchangeFramePixels.
//
// Thread-safe: one lock guards the store.

#include "gif_document.h"
#include "pixel_rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

enum class FrameUse {
    kRead,  // the packed form stays: packing the frame again costs nothing
    kWrite, // the packed form goes: the frame is packed again once let go
};

// Holds image whole, unpacking it when packed, until UnpinFrame with the
// same use; its pixels, or none when it has none or memory ran out
// unpacking it.
uint8_t* PinFrame(ImageBlock& image, FrameUse use);
void UnpinFrame(ImageBlock& image, FrameUse use);

// True when image has a frame, whole or packed.
bool HasFrame(const ImageBlock& image);
// True when image's frame is held packed only.
bool IsFramePacked(const ImageBlock& image);

// Makes image known to the store as it is (whole), then packs frames as the
// budget asks; image itself is packed only when nothing else can be.
void AdmitFrame(ImageBlock& image);

// Puts pixels (a buffer of the image's size once the caller has set it) in
// image and gives back the frame it held, unpacked. The caller sets the
// size fields with it when they change.
uint8_t* ExchangeFramePixels(ImageBlock& image, uint8_t* pixels);

// Releases what the store holds for image (not its whole buffer, which
// stays in the pixels field).
void ForgetFrame(ImageBlock& image);

// Notes, for whoever compares the two frames later, that image's frame
// equals base's (a frame of the same size) outside box (rows from the
// bottom), as the code that made it knows. The note holds until either
// frame is written through a view taken after it (or gets new pixels): the
// caller notes once it is done writing through the views it holds.
void NoteFrameDifference(ImageBlock& image, ImageBlock& base, PixelRect box);

// A box outside of which image's frame equals base's: the one noted while
// it holds, otherwise the whole frame.
PixelRect FrameDifferenceBound(const ImageBlock& image, const ImageBlock& base);

// Copies box (rows from the bottom) of image's frame into out, box.width
// bytes a row from its bottom row up, when the frame is packed as the
// rectangle where it differs from another and that rectangle holds box:
// without unpacking the whole frame. False, with nothing copied, otherwise
// (read it through a view then) and when memory runs out.
bool ReadPackedBox(const ImageBlock& image, PixelRect box, std::vector<uint8_t>& out);

// Renumbers through lowBytes (256 entries) the pixels of box (rows from the
// bottom, inside the frame) of image's frame, as through a writing view. A
// frame packed as the rectangle where it differs from another, holding box,
// whose dependent frames (packed against it) hold box in their rectangles
// too, is renumbered there and packed again without being unpacked whole.
// False when memory ran out.
bool RenumberFrameBox(ImageBlock& image, PixelRect box, const uint8_t* lowBytes);

// Renumbers every pixel of frames through lowBytes (256 entries), in order,
// for frames prepared for writing: each after the first equals the one
// before it outside its descriptor rectangle. A frame packed as the
// rectangle where it differs from a frame renumbered before it is
// renumbered in that rectangle alone and packed again, without being
// unpacked whole; a whole frame has its descriptor rectangle renumbered and
// the rest copied from the frame before. False when memory ran out: the
// frames are then not all renumbered.
bool RenumberPreparedFrames(const std::vector<ImageBlock*>& frames, const uint8_t* lowBytes);

enum class FrameCopy {
    kNotPacked, // nothing done: copy the whole frame
    kCopied,
    kNoMemory,
};
// Gives to, which has no frame, a copy of from's packed frame.
FrameCopy CopyPackedFrame(ImageBlock& to, const ImageBlock& from);

struct FrameStoreCounts {
    size_t wholeFrames = 0;
    size_t packedFrames = 0;
    uint64_t wholeBytes = 0;
    uint64_t packedBytes = 0;
};
FrameStoreCounts CountStoredFrames();

// True while the packed frames alone stay within the budget: a document
// whose frames do not fit even packed is refused.
bool PackedFramesFitBudget();

} // namespace kv
