/*
 * Keeps the table of edit-mode zooms, finds levels and commands in it, and converts between pixels
 * and pels. The table must stay sorted from smallest to largest, because StepIndex stops at the
 * first step that is not below the level and the zoom-in and zoom-out steps are taken from there.
 * Ratios are compared by cross-multiplying in 64 bits, so nothing is rounded.
 */
#include "zoom_levels.h"

#include "command_ids.h"

#include <algorithm>

namespace kv {

namespace {

// The first five keep the scale items of the View menu (51 + zoom); the
// others came later and take commands of their own.
using namespace doc_command;
const ZoomStep kZoomSteps[] = {
    {{1, 4}, kZoomMoreFirst + 7},  {{1, 2}, kZoomMoreFirst + 6},  {{1, 1}, kZoomFirst + 1},
    {{2, 1}, kZoomFirst + 2},      {{3, 1}, kZoomFirst + 3},      {{4, 1}, kZoomLast},
    {{6, 1}, kZoomMoreFirst},      {{8, 1}, kZoomMoreFirst + 1},  {{12, 1}, kZoomMoreFirst + 2},
    {{16, 1}, kZoomMoreFirst + 3}, {{24, 1}, kZoomMoreFirst + 4}, {{32, 1}, kZoomMoreFirst + 5},
};
constexpr int kPreviewCommand = kZoomFirst;

// C++ division rounds towards zero; this rounds down. For -5 / 4 the quotient is -1 with a
// remainder, and the signs differ, so the result is -2.
int64_t FloorDivide(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Where level stands among the steps: the index of the first step at or
// above it.
size_t StepIndex(ZoomLevel level) {
    size_t i = 0;
    // Level 5:1 passes 4:1 and stops at 6:1, index 6. A level above the last step gives the size
    // of the table, which callers must check before indexing.
    while (i < std::size(kZoomSteps) && int64_t(kZoomSteps[i].level.zoom) * level.zoomOut <
                                            int64_t(level.zoom) * kZoomSteps[i].level.zoomOut) {
        ++i;
    }
    return i;
}

} // namespace

std::span<const ZoomStep> ZoomSteps() {
    return kZoomSteps;
}

// A zoomOut below 1 becomes 1, so the conversions have no zero divisor.
ZoomLevel ZoomOf(const DocumentSlot& slot) {
    return {slot.zoom, static_cast<int16_t>(slot.zoom > 0 && slot.zoomOut > 1 ? slot.zoomOut : 1)};
}

// Needs an exact match; a level between two steps gives 0.
int ZoomCommand(ZoomLevel level) {
    if (level.zoom == 0) {
        return kPreviewCommand;
    }
    for (const ZoomStep& step : kZoomSteps) {
        if (step.level == level) {
            return step.command;
        }
    }
    return 0;
}

std::optional<ZoomLevel> ZoomOfCommand(int command) {
    if (command == kPreviewCommand) {
        return ZoomLevel{0, 1};
    }
    for (const ZoomStep& step : kZoomSteps) {
        if (step.command == command) {
            return step.level;
        }
    }
    return std::nullopt;
}

// From a level on a step the next one is taken; from between steps the found one is already
// larger, so 5:1 goes to 6:1.
ZoomLevel NextZoomIn(ZoomLevel level) {
    const size_t i = StepIndex(level);
    if (i < std::size(kZoomSteps) && kZoomSteps[i].level == level) {
        return i + 1 < std::size(kZoomSteps) ? kZoomSteps[i + 1].level : level;
    }
    return i < std::size(kZoomSteps) ? kZoomSteps[i].level : level;
}

// The step before the found index is smaller in either case: both 5:1 and 6:1 go to 4:1.
ZoomLevel NextZoomOut(ZoomLevel level) {
    const size_t i = StepIndex(level);
    return i > 0 ? kZoomSteps[i - 1].level : level;
}

bool ZoomBelow(ZoomLevel a, ZoomLevel b) {
    return int64_t(a.zoom) * b.zoomOut < int64_t(b.zoom) * a.zoomOut;
}

int32_t PelsFromPixels(const DocumentSlot& slot, int32_t pixels) {
    const ZoomLevel level = ZoomOf(slot);
    // Preview mode has zoom 0 and is converted as 1:1.
    const int32_t zoom = level.zoom > 0 ? level.zoom : 1;
    return static_cast<int32_t>(FloorDivide(int64_t(pixels) * zoom, level.zoomOut));
}

int32_t PixelsFromPels(const DocumentSlot& slot, int32_t pels) {
    const ZoomLevel level = ZoomOf(slot);
    const int32_t zoom = level.zoom > 0 ? level.zoom : 1;
    // At 3:1, pel -1 falls in pixel -1, not in pixel 0.
    return static_cast<int32_t>(FloorDivide(int64_t(pels) * level.zoomOut, zoom));
}

} // namespace kv
