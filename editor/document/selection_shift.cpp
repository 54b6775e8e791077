#include "selection_shift.h"

#include "frame_access.h"

#include <algorithm>

namespace kv {

namespace {

// Moves the n values of line towards its far end (index n - 1) by step.
void ShiftLine(uint8_t* line, int64_t n, int64_t step, bool wrap) {
    if (wrap) {
        std::rotate(line, line + (n - step % n), line + n);
        return;
    }
    const int64_t kept = std::max<int64_t>(n - step, 0);
    std::move_backward(line, line + kept, line + n);
    std::fill(line, line + std::min(step, n), uint8_t{0});
}

} // namespace

void ShiftSelection(GifDocument* document, const std::vector<ImageBlock*>& frames,
                    const ShapeBox& selection, ShiftDirection direction, int step, bool wrap) {
    const ShapeBox box = ClipBox(selection, document->canvasWidth, document->canvasHeight);
    if (box.Empty() || step <= 0)
        return;
    const int64_t stride = document->canvasWidth;
    const bool vertical = direction == kShiftUp || direction == kShiftDown;
    // Up and right move towards higher rows and columns: the far end of the
    // line as it is gathered; down and left gather it reversed.
    const bool reversed = direction == kShiftDown || direction == kShiftLeft;
    const int64_t length = vertical ? box.height : box.width;
    const int64_t lines = vertical ? box.width : box.height;
    std::vector<uint8_t> line(size_t(length), 0);
    for (ImageBlock* image : frames) {
        const FrameWriter frame = image != nullptr ? WriteFrame(*image) : FrameWriter();
        if (!frame.Present())
            continue;
        for (int64_t k = 0; k < lines; ++k) {
            // Index of pixel i of line k, counted from the near end.
            auto at = [&](int64_t i) -> uint8_t& {
                const int64_t along = reversed ? length - 1 - i : i;
                const int64_t column = box.left + (vertical ? k : along);
                const int64_t row = box.bottom + (vertical ? along : k);
                return frame.Pixels()[row * stride + column];
            };
            for (int64_t i = 0; i < length; ++i)
                line[size_t(i)] = at(i);
            ShiftLine(line.data(), length, step, wrap);
            for (int64_t i = 0; i < length; ++i)
                at(i) = line[size_t(i)];
        }
    }
    document->coloursStale = 1;
}

} // namespace kv
