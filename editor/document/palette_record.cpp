/*
 * Copies the palette and its dependent tables out of a document, then swaps them with the
 * document's on each exchange. After an undo the record therefore holds the undone state, and a
 * second exchange brings it back.
 */
#include "palette_record.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace kv {

std::unique_ptr<PaletteRecord> PaletteRecord::Capture(const GifDocument& doc) {
    // When memory runs out the result is null and the document is untouched.
    std::unique_ptr<PaletteRecord> record(new (std::nothrow) PaletteRecord());
    if (record == nullptr) {
        return nullptr;
    }
    std::memcpy(record->globalColours_, doc.globalColours, sizeof doc.globalColours);
    record->coloursStale_ = doc.coloursStale;
    std::memcpy(record->globalHistogram_, doc.globalHistogram, sizeof doc.globalHistogram);
    std::memcpy(record->remapTable_, doc.remapTable, sizeof doc.remapTable);
    std::memcpy(record->colourKeys_, doc.colourKeys, sizeof doc.colourKeys);
    std::memcpy(record->contrastIndex_, doc.contrastIndex, sizeof doc.contrastIndex);
    return record;
}

void PaletteRecord::Exchange(GifDocument& doc) {
    std::swap_ranges(globalColours_, globalColours_ + 256, doc.globalColours);
    // The stale flag describes the histogram, so the two must move together.
    std::swap(coloursStale_, doc.coloursStale);
    std::swap_ranges(globalHistogram_, globalHistogram_ + 256, doc.globalHistogram);
    std::swap_ranges(remapTable_, remapTable_ + 256, doc.remapTable);
    std::swap_ranges(colourKeys_, colourKeys_ + 256, doc.colourKeys);
    std::swap_ranges(contrastIndex_, contrastIndex_ + 256, doc.contrastIndex);
}

} // namespace kv
