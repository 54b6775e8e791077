#pragma once
// The document's own settings as they were before a change of its
// properties: the signature and logical screen bytes, the background index,
// the aspect ratio, the looping extension and flag, the merge rescale flag
// and the global colour depth. (The canvas size has its own record, with the
// frame buffers; the colours too.)

#include "change_record.h"

#include <memory>

namespace kv {

class DocumentFieldsRecord final : public ExchangeRecord {
  public:
    static std::unique_ptr<DocumentFieldsRecord> Capture(const GifDocument& doc);

    size_t MemoryBytes() const override { return sizeof(*this); }
    uint32_t Effects() const override { return kChangedDocumentFields; }

  private:
    DocumentFieldsRecord() = default;
    void Exchange(GifDocument& doc) override;

    uint8_t signature_[6];
    uint8_t screenWidth_[2];
    uint8_t screenHeight_[2];
    uint8_t screenFlags_;
    uint8_t backgroundIndex_;
    uint8_t aspectRatio_;
    uint8_t loopExtension_[kLoopExtensionSize];
    uint16_t rescaleOnMerge_;
    uint16_t hasLoop_;
    int32_t globalColourBits_;
};

} // namespace kv
