/*
 * Changes the delays of the images in the slot's frame table. The public edits differ only in the
 * small function they pass to ChangeDelays, which clamps, records and writes each new delay, then
 * refreshes the totals and tells the host. WriteDelay keeps the delay field and the bytes of the
 * graphic control extension equal.
 */
#include "time_line_delays.h"

#include "change_step.h"
#include "document_edits.h"
#include "document_host.h"
#include "image_index.h"

#include <algorithm>
#include <functional>

namespace kv {

namespace {

// Applies newDelay(image, old delay) to every image of the table, as one
// step of the history; images whose delay stays are not recorded.
bool ChangeDelays(DocumentSlot& slot, const std::function<int32_t(int32_t, int32_t)>& newDelay) {
    if (slot.document == nullptr) {
        return false;
    }
    bool changed = false;
    {
        // The step lives only in this inner scope, so it has ended before the totals are refreshed
        // and the host is told.
        ChangeStep step(slot.history, *slot.document);
        for (size_t i = 0; i < slot.frameTable.size(); ++i) {
            ImageBlock* image = slot.frameTable[i];
            const int32_t old = image->delay;
            // Clamped before the comparison: lengthening a delay of 65535 gives 65535 again, which
            // counts as no change.
            const int32_t wanted =
                std::clamp(newDelay(static_cast<int32_t>(i), old), 0, kLongestDelay);
            if (wanted == old) {
                continue;
            }
            // Recorded before the write, while the image still holds the old values that undo
            // needs.
            RecordBlockFields(step, image);
            WriteDelay(image, wanted);
            changed = true;
        }
    }
    slot.totalDelay = SumOfDelays(slot);
    slot.frameDelay = DisplayDelay(slot.currentImage);
    if (changed && slot.host != nullptr) {
        slot.host->DocumentChanged();
    }
    return changed;
}

bool InTable(const DocumentSlot& slot, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < slot.frameTable.size();
}

} // namespace

int32_t SumOfDelays(const DocumentSlot& slot) {
    int32_t total = 0;
    for (const ImageBlock* image : slot.frameTable) {
        total += image->delay;
    }
    return total;
}

void WriteDelay(ImageBlock* image, int32_t delay) {
    image->delay = static_cast<uint16_t>(std::clamp(delay, 0, kLongestDelay));
    // An existing extension keeps its flags and transparent index; only its two delay bytes are
    // rewritten below.
    if (image->hasControl == 0) {
        image->hasControl = 1;
        image->control[0] = 0x21;
        image->control[1] = 0xF9;
        image->control[2] = 4;
        image->control[kControlFlags] = static_cast<uint8_t>(image->disposal | image->userInput);
        image->control[kControlTransparentIndex] = 0;
    }
    PutU16(image->control + 4, image->delay);
}

bool SetImageDelay(DocumentSlot& slot, int32_t index, int32_t delay) {
    // Without this test a wrong index would still open a history step in which no image matches.
    if (!InTable(slot, index)) {
        return false;
    }
    return ChangeDelays(slot, [&](int32_t i, int32_t old) { return i == index ? delay : old; });
}

bool AddToImageDelay(DocumentSlot& slot, int32_t index, int32_t change) {
    if (!InTable(slot, index)) {
        return false;
    }
    return ChangeDelays(slot,
                        [&](int32_t i, int32_t old) { return i == index ? old + change : old; });
}

bool EqualiseDelays(DocumentSlot& slot, int32_t index) {
    if (!InTable(slot, index)) {
        return false;
    }
    // Read once before the loop starts writing; the image it comes from then compares equal and is
    // not recorded.
    const int32_t delay = slot.frameTable[static_cast<size_t>(index)]->delay;
    return ChangeDelays(slot, [&](int32_t, int32_t) { return delay; });
}

bool LengthenDelays(DocumentSlot& slot) {
    return ChangeDelays(slot, [](int32_t, int32_t old) { return old + 1; });
}

bool ShortenDelays(DocumentSlot& slot) {
    return ChangeDelays(slot, [](int32_t, int32_t old) { return old > 0 ? old - 1 : 0; });
}

} // namespace kv
