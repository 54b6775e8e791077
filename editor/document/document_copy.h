#pragma once
// A whole, independent copy of a document: every block and every buffer it
// owns. The copy shares nothing with the original, so it can be written to a
// file on another thread while the original goes on changing.

#include "frame_reserve.h"
#include "gif_document.h"

namespace kv {

// The copy, or none when memory runs out. The repairs the
// reader noted and the reader's decode tables are not copied. Frame buffers
// come from reserve (when given) where it keeps one of the right size.
DocumentPtr CopyDocument(const GifDocument& doc, FrameReserve* reserve = nullptr);

// A copy of image, unlinked: its fields, its local colours and its pixels;
// none when memory runs out. The frame buffer comes from
// reserve (when given) where it keeps one of the right size.
BlockPtr<ImageBlock> CloneImage(const ImageBlock& image, FrameReserve* reserve = nullptr);

// Gives to the fields of from that a clone shares (descriptor, control
// extension, delay, disposal, colour depth); its buffers and links stay.
void CopyImageFields(ImageBlock& to, const ImageBlock& from);

} // namespace kv
