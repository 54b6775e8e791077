#pragma once
// The delays the time line edits, each change one step of the document's
// history (so that undo gives the delays back exactly, and the document
// counts as modified until it is saved), and the totals it shows. Indices
// are image numbers from 0 in the time line's frame table.

#include "document_slot.h"

#include <cstdint>

namespace kv {

constexpr int32_t kLongestDelay = 65535; // hundredths of a second a GIF can hold

// Sum of the delays of the table's images.
int32_t SumOfDelays(const DocumentSlot& slot);

// Writes a delay into an image (the caller has recorded its fields): an
// image without a graphic control extension gets one, so that the delay is
// played as it will be saved.
void WriteDelay(ImageBlock* image, int32_t delay);

// Each changes the delays, records the change as one step, brings totalDelay
// and frameDelay up to date and tells the document window. Delays stay
// within 0 to kLongestDelay. Returns whether anything changed.
bool SetImageDelay(DocumentSlot& slot, int32_t index, int32_t delay);
bool AddToImageDelay(DocumentSlot& slot, int32_t index, int32_t change);
bool EqualiseDelays(DocumentSlot& slot, int32_t index); // every delay = image index's
bool LengthenDelays(DocumentSlot& slot);                // every delay + 1
bool ShortenDelays(DocumentSlot& slot);                 // every non-zero delay - 1

} // namespace kv
