#pragma once
// The global colours as they were before a change of the palette, with the
// colour statistics and tables that go with them (use counts and their stale
// flag, the remap work table, the colour keys, the contrast entries), so
// that undoing puts back the palette exactly as it was.

#include "change_record.h"

#include <memory>

namespace kv {

class PaletteRecord final : public ExchangeRecord {
  public:
    static std::unique_ptr<PaletteRecord> Capture(const GifDocument& doc);

    size_t MemoryBytes() const override { return sizeof(*this); }
    uint32_t Effects() const override { return kChangedPalette; }

  private:
    PaletteRecord() = default;
    void Exchange(GifDocument& doc) override;

    Rgb globalColours_[256];
    int32_t coloursStale_;
    uint32_t globalHistogram_[256];
    uint32_t remapTable_[256];
    uint32_t colourKeys_[256];
    uint8_t contrastIndex_[256];
};

} // namespace kv
