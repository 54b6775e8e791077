#pragma once
// Scaling a frame to another size: nearest neighbour, which keeps every
// pixel a colour of the frame (pixel art stays sharp), or a smooth filter
// (area average shrinking, cubic growing) whose blended colours are mapped
// back to the palette. Transparency (index 0) follows the covered area: an
// output pixel is transparent when mostly transparent pixels cover it.

#include "frame_access.h"
#include "gif_document.h"
#include "pixel_rect.h"

#include <cstdint>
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
    uint8_t Search(Rgb colour) const;

    std::vector<Rgb> colours_;
    std::vector<uint8_t> indices_;
    // The candidates by increasing red (positions in colours_, equal reds in
    // palette order): a search walks out from the colour's red and stops where
    // the red difference alone rules out beating the best so far.
    std::vector<uint16_t> byRed_;
    // Answers by colour in a table indexed by a hash of the colour: each
    // slot keeps the last colour that fell into it (its 24 bits, with bit 24
    // set once filled) and that colour's entry. Blends of neighbouring
    // pixels repeat a lot, so nearly every lookup is one slot.
    std::vector<uint32_t> slotColours_;
    std::vector<uint8_t> slotIndices_;
};

// The source pixels one output pixel draws on along one axis, with weights
// summing to 1.
struct ResizeTaps {
    std::vector<uint32_t> first; // per output pixel: its first entry in the lists below
    std::vector<uint32_t> source;
    std::vector<float> weight;
};

// What the frames of an animation hold, found in one pass over them: where
// each differs from the frame before it, and the palette entries they use.
struct FrameSurvey {
    // One box for each image that has pixels, in document order: where it
    // differs from the image before it; the whole frame for the first and
    // after an image of another size.
    std::vector<PixelRect> changed;
    bool used[256] = {};
};

FrameSurvey SurveyFrames(const GifDocument& doc);

// Scales the frames of one animation, one after another in their order, from
// one size to another. A frame is mostly equal to the one before it, and an
// output pixel depends on the source pixels under its filter only: after the
// first frame, only the output pixels whose filter reaches a pixel that
// differs from the frame before are computed, the others are the previous
// output's. The result equals scaling each frame on its own.
class FrameResizer {
  public:
    // palette: the document's 256 colours; used: 256 flags of the entries the
    // smooth filter may map to (see PaletteMapper).
    FrameResizer(ResizeFilter filter, const Rgb* palette, const bool* used);

    // Draws from, scaled, into to (of any size of at least one pixel).
    // changed: where from differs from the frame of the call before (as
    // SurveyFrames gives it); the first call, and one with frames of other
    // sizes, draw the whole frame. Returns the box of to outside of which it
    // equals the output of the call before (all of to when there was none).
    PixelRect Resize(const FrameReader& from, const FrameWriter& to, PixelRect changed);

  private:
    // Starts over for frames of another size: new filter taps, no previous frame.
    void Prepare(uint32_t fromWidth, uint32_t fromHeight, uint32_t toWidth, uint32_t toHeight);
    // Compute the output columns [left, right) of rows [low, high) from the
    // source frame into lastTo_.
    void DrawNearest(const uint8_t* from, uint32_t left, uint32_t right, uint32_t low,
                     uint32_t high);
    void DrawSmooth(const uint8_t* from, uint32_t left, uint32_t right, uint32_t low,
                    uint32_t high);

    uint32_t fromWidth_ = 0, fromHeight_ = 0, toWidth_ = 0, toHeight_ = 0;
    ResizeFilter filter_;
    ResizeTaps across_, down_;
    const Rgb* palette_;
    PaletteMapper mapper_;
    // The output of the call before; empty before the first.
    std::vector<uint8_t> lastTo_;
};

} // namespace kv
