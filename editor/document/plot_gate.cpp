/*
 * Writes one colour to a pixel, a run or the selected part of a run, either into the frames of the
 * range or, while the mask is being edited, into the mask cells instead. The PlotOrMask functions
 * choose between the two. Mask cells belong to a position and hold for the whole range, while
 * protection looks at the colour already in each frame, so one call can change a position in one
 * frame and spare it in another. Writes to frames mark the document's colours stale; mask edits do
 * not.
 */
#include "plot_gate.h"

#include "frame_range.h"

#include <cstring>

namespace kv {

namespace {

// An all-zero table counts as no protection, which lets the run functions take their unchecked
// path.
bool AnyColourProtected(const uint8_t* protectedColours) {
    if (protectedColours == nullptr)
        return false;
    for (int colour = 0; colour < 256; ++colour) {
        if (protectedColours[colour] != 0)
            return true;
    }
    return false;
}

// The protected colours a plot must spare, or null when none apply: a single
// frame honours them only under the mask; a range of frames always does.
const uint8_t* ProtectedColoursFor(const PaintTarget& target) {
    const bool colourGate = target.maskActive || target.frameRange != kRangeCurrent;
    return colourGate && AnyColourProtected(target.protectedColours) ? target.protectedColours
                                                                     : nullptr;
}

} // namespace

void PlotPixel(const PaintTarget& target, size_t index, uint8_t colour) {
    // The mask cell is the same for the whole range, so a set one ends the call before any frame
    // is visited.
    if (target.maskActive && target.maskCells != nullptr && target.maskCells[index] != 0)
        return;
    // Per pixel, so the table is not scanned for any protected entry.
    const bool colourGate = target.maskActive || target.frameRange != kRangeCurrent;
    const uint8_t* protectedColours = colourGate ? target.protectedColours : nullptr;
    ForEachFrameInRange(target.document, target.currentImage, target.frameRange,
                        [&](ImageBlock* image) {
                            uint8_t& pixel = image->pixels[index];
                            // Tests the colour now in the pixel, not the one being written: with
                            // colour 5 protected, a pixel of 5 stays, while a pixel of 3 may
                            // become 5.
                            if (protectedColours == nullptr || protectedColours[pixel] == 0)
                                pixel = colour;
                        });
    target.document->coloursStale = 1;
}

void PlotOrMask(const PaintTarget& target, size_t index, uint8_t colour) {
    if (!target.maskEditing) {
        PlotPixel(target, index, colour);
    } else if (target.maskCells != nullptr) {
        target.maskCells[index] = MaskValue(target);
    }
}

void PlotRun(const PaintTarget& target, size_t index, size_t count, uint8_t colour) {
    if (count == 0)
        return;
    // Null also when the mask is off, so one pointer test below covers both conditions. An active
    // mask without cells masks nothing.
    const uint8_t* mask = target.maskActive ? target.maskCells : nullptr;
    const uint8_t* protectedColours = ProtectedColoursFor(target);
    ForEachFrameInRange(target.document, target.currentImage, target.frameRange,
                        [&](ImageBlock* image) {
                            uint8_t* pixels = image->pixels + index;
                            if (mask == nullptr && protectedColours == nullptr) {
                                // With nothing to spare, the run is filled at once; a pixel is one
                                // byte.
                                std::memset(pixels, colour, count);
                                return;
                            }
                            const uint8_t* cells = mask != nullptr ? mask + index : nullptr;
                            for (size_t k = 0; k < count; ++k) {
                                if (cells != nullptr && cells[k] != 0)
                                    continue;
                                if (protectedColours != nullptr && protectedColours[pixels[k]] != 0)
                                    continue;
                                pixels[k] = colour;
                            }
                        });
    target.document->coloursStale = 1;
}

void PlotOrMaskRun(const PaintTarget& target, size_t index, size_t count, uint8_t colour) {
    if (!target.maskEditing) {
        PlotRun(target, index, count, colour);
    } else if (target.maskCells != nullptr) {
        // Each cell of the run is overwritten whatever it held; protected colours and the frame
        // range play no part in mask editing.
        std::memset(target.maskCells + index, MaskValue(target), count);
    }
}

void PlotOrMaskSelected(const PaintTarget& target, size_t index, size_t count,
                        const uint8_t* selected, uint8_t colour) {
    if (count == 0)
        return;
    if (target.maskEditing) {
        if (target.maskCells == nullptr)
            return;
        uint8_t* cells = target.maskCells + index;
        const uint8_t value = MaskValue(target);
        // Unselected cells are written back unchanged: selected values 0, 1, 1 alter just the last
        // two cells.
        for (size_t k = 0; k < count; ++k)
            cells[k] = selected[k] != 0 ? value : cells[k];
        return;
    }
    const uint8_t* mask = target.maskActive ? target.maskCells : nullptr;
    const uint8_t* protectedColours = ProtectedColoursFor(target);
    ForEachFrameInRange(target.document, target.currentImage, target.frameRange,
                        [&](ImageBlock* image) {
                            uint8_t* pixels = image->pixels + index;
                            if (mask == nullptr && protectedColours == nullptr) {
                                // Branch-free, so the compiler can vectorise it.
                                for (size_t k = 0; k < count; ++k)
                                    pixels[k] = selected[k] != 0 ? colour : pixels[k];
                                return;
                            }
                            const uint8_t* cells = mask != nullptr ? mask + index : nullptr;
                            for (size_t k = 0; k < count; ++k) {
                                // selected starts at the run itself, while pixels and cells have
                                // already been shifted by index, so k means the same position in
                                // all three.
                                if (selected[k] == 0 || (cells != nullptr && cells[k] != 0))
                                    continue;
                                if (protectedColours != nullptr && protectedColours[pixels[k]] != 0)
                                    continue;
                                pixels[k] = colour;
                            }
                        });
    target.document->coloursStale = 1;
}

} // namespace kv
