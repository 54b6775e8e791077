#pragma once
// What the property dialogs share: numbers in entry fields, checked against
// the range of the field they go to, and escaped bytes in multi-line fields.

#include "dialog_runtime.h"
#include "field_number.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

// Shows value in decimal in an entry limited to limit characters, or to
// the length of the number where that is longer.
void ShowNumber(Dialog& dialog, int id, int64_t value, int limit);

// Reads the number typed into an entry. A number its field cannot hold is
// not changed into another: the user is told which numbers the field takes,
// the entry gets the focus with its text selected, and the answer is false.
bool ReadNumber(Dialog& dialog, int id, FieldRange range, int64_t& value);

// A multi-line field shows the bytes of buffer in escaped form.
void ShowEscapedText(Dialog& dialog, int id, const DataBuffer& buffer);
// The bytes the escaped text of a multi-line field stands for.
std::vector<uint8_t> ReadEscapedText(const Dialog& dialog, int id);

// Up to size bytes shown as one character each (a zero byte ends them), and
// read back the same way with the rest of the field zero. An entry left as
// it was shown keeps its bytes as they were, even past a zero byte.
void ShowFieldBytes(Dialog& dialog, int id, const uint8_t* bytes, int size);
void ReadFieldBytes(const Dialog& dialog, int id, uint8_t* bytes, int size);

} // namespace kv
