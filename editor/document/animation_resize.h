#pragma once
// Scaling a frame to another size: nearest neighbour, which keeps every
// pixel a colour of the frame (pixel art stays sharp), or a smooth filter
// (area average shrinking, cubic growing) whose blended colours are mapped
// back to the palette. Transparency (index 0) follows the covered area: an
// output pixel is transparent when mostly transparent pixels cover it.

#include "frame_access.h"
#include "gif_document.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kv {

enum class ResizeFilter : uint8_t {
    kNearest, // each pixel copies the nearest source pixel
    kSmooth,  // area average when shrinking, cubic when growing, then the palette
};

// Maps blended colours to the nearest of a set of palette entries (never
// index 0, the transparent one), remembering the answers across frames.
class PaletteMapper {
  public:
    // The candidates are the entries of used (256 flags) other than 0; with
    // none, every entry from 1 up.
    PaletteMapper(const Rgb* palette, const bool* used);
    uint8_t Nearest(Rgb colour);

  private:
    std::vector<Rgb> colours_;
    std::vector<uint8_t> indices_;
    std::unordered_map<uint32_t, uint8_t> known_;
};

// Draws from, scaled, into to (of any size of at least one pixel).
void ResizeFrame(const FrameReader& from, const FrameWriter& to, ResizeFilter filter,
                 PaletteMapper& mapper, const Rgb* palette);

// The entries used by the frames of doc, as 256 flags.
std::unique_ptr<bool[]> UsedEntries(const GifDocument& doc);

} // namespace kv
