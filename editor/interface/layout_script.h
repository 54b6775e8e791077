#pragma once
// The compact dialog description language. A description is a sequence of
// 16-bit words ended by a 0 word: an opcode, for most opcodes a placement flags
// word, then its operands. Text operands are message numbers (see
// layout_texts.h); id operands are control ids, -1 for a control that is never
// addressed; widths count columns (4 dialog units) and heights lines (8 units).

#include <cstdint>
#include <span>

namespace kv {

using LayoutScript = std::span<const int16_t>;

enum LayoutOpcode : int16_t {
    kOpEnd = 0,         // ends the description or the current group
    kOpGroup = 1,       // flags, nested description ended by 0
    kOpHSpace = 2,      // flags, n: invisible, n columns wide
    kOpVSpace = 3,      // flags, n: invisible, n lines high
    kOpPushButton = 10, // flags, text, id
    kOpValueSet = 11,   // flags, id, width, height, control data index
    kOpSetPres = 12,    // count, indices: presentation parameters for the last item
    kOpCheckBox = 13,   // flags, text, id
    kOpRadioFirst = 14, // flags, text, id: radio button starting a group
    kOpSpinButton = 15, // flags, id, width
    kOpRadio = 16,      // flags, text, id
    kOpComboBox = 17,   // flags, id, width, lines
    kOpEntry = 18,      // flags, id, width
    kOpMle = 19,        // flags, id, width, lines
    kOpListBox = 20,    // flags, id, width, lines
    kOpText = 21,       // flags, id, text
    kOpGroupBox = 22,   // flags, a, b, text (a and b are not used)
    kOpHeight = 23,     // n: height in lines of the next control
    kOpWidth = 24,      // n: width in columns of the next control
    kOpTab = 25,        // flags, n: to column n when AFTER
    kOpVTab = 26,       // flags, n: down to line n
};

// Placement flags (the low byte of the flags word).
namespace place {
constexpr uint16_t kAfter = 0x01;   // right of the previous node
constexpr uint16_t kLeft = 0x02;    // parent x + 4
constexpr uint16_t kRight = 0x04;   // right-aligned in the parent
constexpr uint16_t kHCenter = 0x08; // centred horizontally in the parent
constexpr uint16_t kBelow = 0x10;   // under the previous node
constexpr uint16_t kTop = 0x20;     // parent y + 2
constexpr uint16_t kBottom = 0x40;  // bottom-aligned in the parent
constexpr uint16_t kVCenter = 0x80; // centred vertically in the parent
constexpr uint16_t kHorizontalMask = 0x0F;
constexpr uint16_t kVerticalMask = 0xF0;
constexpr uint16_t kNewRow = kBelow | kLeft; // the descriptions' "new row"
constexpr uint16_t kSameRow = kAfter;        // the descriptions' "same row"
} // namespace place

} // namespace kv
