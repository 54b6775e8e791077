#pragma once
// The presentation parameters and control data that dialog descriptions attach
// to their items by index.

#include "dialog_template.h"
#include "layout_texts.h"

#include <array>
#include <cstdint>

namespace kv {

// Records with a length of kPresParamFromMessage or more carry a message number
// instead of data: their value is that message's text with its zero byte, so
// that the dialog font belongs to the translation.
constexpr uint32_t kPresParamFromMessage = 15;

struct DialogPresParamRecord {
    uint32_t id;                 // pres_param id
    uint32_t length;             // bytes of data, or kPresParamFromMessage
    std::array<uint8_t, 3> data; // colours: blue, green, red
    int16_t message;             // message number when length >= kPresParamFromMessage
};

extern const std::array<DialogPresParamRecord, 11> DialogPresParams;

// The parameter that record `index` stands for, with its texts looked up.
PresParam ResolvePresParam(const DialogPresParamRecord& record, const DialogTextLookup& texts);

// The control data of value sets: 32-bit size 8, then 16-bit rows and columns.
extern const std::array<std::array<uint8_t, 8>, 1> DialogControlData;

} // namespace kv
