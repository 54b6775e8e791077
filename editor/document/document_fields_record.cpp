/*
 * Holds one set of the document's settings and trades it with the live ones. After one Exchange
 * the record contains the changed values, and the next puts them back, so the same record serves
 * both directions. Capture and Exchange have to name the same fields: one missing from Capture
 * would put a value into the document that it never had.
 */
#include "document_fields_record.h"

#include <cstring>
#include <new>
#include <utility>

namespace kv {
namespace {

// N is deduced from both arrays, so fields of different lengths do not compile.
template <size_t N> void SwapBytes(uint8_t (&a)[N], uint8_t (&b)[N]) {
    for (size_t i = 0; i < N; ++i) {
        std::swap(a[i], b[i]);
    }
}

} // namespace

std::unique_ptr<DocumentFieldsRecord> DocumentFieldsRecord::Capture(const GifDocument& doc) {
    // The constructor is private, which rules out std::make_unique; the nothrow form reports lack
    // of memory as null.
    std::unique_ptr<DocumentFieldsRecord> record(new (std::nothrow) DocumentFieldsRecord());
    if (record == nullptr) {
        return nullptr;
    }
    std::memcpy(record->signature_, doc.signature, sizeof doc.signature);
    std::memcpy(record->screenWidth_, doc.screenWidth, sizeof doc.screenWidth);
    std::memcpy(record->screenHeight_, doc.screenHeight, sizeof doc.screenHeight);
    record->screenFlags_ = doc.screenFlags;
    record->backgroundIndex_ = doc.backgroundIndex;
    record->aspectRatio_ = doc.aspectRatio;
    std::memcpy(record->loopExtension_, doc.loopExtension, sizeof doc.loopExtension);
    record->rescaleOnMerge_ = doc.rescaleOnMerge;
    record->hasLoop_ = doc.hasLoop;
    record->globalColourBits_ = doc.globalColourBits;
    return record;
}

void DocumentFieldsRecord::Exchange(GifDocument& doc) {
    SwapBytes(signature_, doc.signature);
    SwapBytes(screenWidth_, doc.screenWidth);
    SwapBytes(screenHeight_, doc.screenHeight);
    std::swap(screenFlags_, doc.screenFlags);
    std::swap(backgroundIndex_, doc.backgroundIndex);
    std::swap(aspectRatio_, doc.aspectRatio);
    SwapBytes(loopExtension_, doc.loopExtension);
    std::swap(rescaleOnMerge_, doc.rescaleOnMerge);
    std::swap(hasLoop_, doc.hasLoop);
    std::swap(globalColourBits_, doc.globalColourBits);
}

} // namespace kv
