#pragma once
// Every pixel of every frame renumbered through a one-to-one table (the
// palette reordered by use before writing). Only the table is kept: undoing
// renumbers through its inverse.

#include "change_record.h"
#include "colour.h"

#include <memory>

namespace kv {

class PixelRemapRecord final : public ChangeRecord {
  public:
    // The remap through table (low bytes), which must map 0..255 one to one;
    // none when it does not (such a remap cannot be undone from a table) or
    // memory runs out.
    static std::unique_ptr<PixelRemapRecord> FromPermutation(const uint32_t* table);
    static bool IsIdentity(const uint32_t* table);

    void Undo(GifDocument& doc) override { ApplyRemap(&doc, inverse_); }
    void Redo(GifDocument& doc) override { ApplyRemap(&doc, forward_); }
    size_t MemoryBytes() const override { return sizeof(*this); }
    uint32_t Effects() const override { return kChangedPixels; }

  private:
    PixelRemapRecord() = default;
    uint32_t forward_[256];
    uint32_t inverse_[256];
};

} // namespace kv
