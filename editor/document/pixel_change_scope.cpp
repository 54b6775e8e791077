/*
 * Finds out which pixels an edit changes by copying them before and comparing after. The
 * constructor copies the area from each given frame, the edit writes to the frames, and Commit,
 * called directly or by the destructor, trims the copies to what differs and hands them to the
 * step as one record. The scope must therefore exist before the first write. When memory is short
 * the step is marked unrecorded instead.
 */
#include "pixel_change_scope.h"

#include "frame_access.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace kv {
namespace {

// The part of patch.rect where the frame now differs from the patch; empty
// when nothing changed.
PixelRect ChangedPart(const PixelPatch& patch) {
    const FrameReader frame = ReadFrame(*patch.image);
    const size_t width = size_t(patch.rect.width);
    // low starts above and high below every column, so the first differing row sets both; -1 in
    // bottom and top means that no row has differed yet.
    int32_t low = patch.rect.width, high = -1, bottom = -1, top = -1;
    for (int32_t row = 0; row < patch.rect.height; ++row) {
        const uint8_t* live =
            frame.Row(uint32_t(patch.rect.bottom + row)) + size_t(patch.rect.left);
        const uint8_t* kept = patch.bytes.get() + size_t(row) * width;
        if (std::memcmp(live, kept, width) == 0) {
            continue;
        }
        int32_t first = 0;
        // memcmp has found a difference in this row, so both scans stop inside it without a bounds
        // test.
        while (live[first] == kept[first]) {
            ++first;
        }
        int32_t last = patch.rect.width - 1;
        while (live[last] == kept[last]) {
            --last;
        }
        low = std::min(low, first);
        high = std::max(high, last);
        // Rows are visited bottom-up, so the first that differs is the lowest and the last one
        // seen is the highest.
        if (bottom < 0) {
            bottom = row;
        }
        top = row;
    }
    if (top < 0) {
        return {0, 0, 0, 0};
    }
    // For a patch at left 10, bottom 20 with differences in columns 2 to 5 and rows 1 to 3, this
    // gives left 12, bottom 21, width 4, height 3.
    return {patch.rect.left + low, patch.rect.bottom + bottom, high - low + 1, top - bottom + 1};
}

// The patch cut down to part (inside its rectangle); the whole patch when
// memory for the smaller copy runs out.
PixelPatch Crop(PixelPatch patch, PixelRect part) {
    // The part lies inside the rectangle, so equal size means the same rectangle.
    if (part.width == patch.rect.width && part.height == patch.rect.height) {
        return patch;
    }
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow)
                                         uint8_t[size_t(part.width) * size_t(part.height)]);
    // The larger patch is still correct, as its extra pixels are equal in both versions.
    if (bytes == nullptr) {
        return patch;
    }
    const size_t fromWidth = size_t(patch.rect.width);
    for (int32_t row = 0; row < part.height; ++row) {
        // Both rectangles are in canvas coordinates, so the patch's corner is subtracted to get a
        // position in its bytes.
        const uint8_t* source = patch.bytes.get() +
                                size_t(part.bottom - patch.rect.bottom + row) * fromWidth +
                                size_t(part.left - patch.rect.left);
        std::memcpy(bytes.get() + size_t(row) * size_t(part.width), source, size_t(part.width));
    }
    return PixelPatch{patch.image, part, std::move(bytes)};
}

} // namespace

PixelChangeScope::PixelChangeScope(ChangeStep& step, const std::vector<ImageBlock*>& frames,
                                   PixelRect area)
    : step_(step) {
    const GifDocument& doc = step.document();
    const PixelRect clipped = ClipToCanvas(area, doc.canvasWidth, doc.canvasHeight);
    if (clipped.empty() || frames.empty()) {
        return;
    }
    const size_t perFrame = size_t(clipped.width) * size_t(clipped.height);
    // The budget is checked before anything is copied, at one byte per pixel and frame.
    if (perFrame * frames.size() > step.MemoryLeft()) {
        step.MarkUnrecorded();
        return;
    }
    try {
        before_.reserve(frames.size());
        for (ImageBlock* image : frames) {
            PixelPatch patch = CopyPatch(image, clipped);
            if (patch.bytes == nullptr) {
                // Throwing sends this failure to the same handler as a failed reserve. It drops
                // every copy, since a record of only some frames would undo only part of the edit.
                throw std::bad_alloc();
            }
            before_.push_back(std::move(patch));
        }
    } catch (const std::bad_alloc&) {
        before_.clear();
        step.MarkUnrecorded();
    }
}

// An early return or an exception during the edit thus still records what was written.
PixelChangeScope::~PixelChangeScope() {
    Commit();
}

void PixelChangeScope::Commit() {
    if (committed_) {
        return;
    }
    // Set before the work, so the destructor does nothing after an explicit Commit, even one that
    // ran out of memory.
    committed_ = true;
    std::vector<PixelPatch> changed;
    try {
        // Room for every patch is taken first, so the push_back calls below need no further
        // allocation.
        changed.reserve(before_.size());
        for (PixelPatch& patch : before_) {
            const PixelRect part = ChangedPart(patch);
            if (!part.empty()) {
                changed.push_back(Crop(std::move(patch), part));
            }
        }
        before_.clear();
        if (!changed.empty()) {
            step_.document().coloursStale = 1; // the use counts may have changed
            step_.Add(std::make_unique<PixelChangeRecord>(std::move(changed)));
        }
    } catch (const std::bad_alloc&) {
        before_.clear();
        step_.MarkUnrecorded();
    }
}

} // namespace kv
