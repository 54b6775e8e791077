#pragma once
// Run-length coded bitmap bits (RLE8 and RLE4) decoded into a zeroed buffer
// of rows × stride bytes, bottom line first.

#include "byte_source.h"
#include "error_codes.h"

#include <cstddef>
#include <cstdint>

namespace kv {

// Both return kErrNone, or kErrRead when the stream ends before its
// end-of-bitmap escape.
// Runs, literal groups and deltas that reach beyond the buffer are cut at its
// end; nothing outside buffer is written.
ErrorCode DecodeRle8(ByteSource& reader, uint8_t* buffer, size_t stride, size_t rows);
ErrorCode DecodeRle4(ByteSource& reader, uint8_t* buffer, size_t stride, size_t rows);

} // namespace kv
