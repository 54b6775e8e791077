#pragma once
// The sixteen texts that are never translated, addressed by the negative
// message numbers -1 to -16 wherever a message number is accepted (dialog
// descriptions, the menu text table).

namespace kv {

constexpr int kFixedTextCount = 16;

// Fixed text k (1 to 16); any other k gives the empty text.
const char* FixedText(int k);

// The text of a message number as descriptions and tables use them:
// 1 and up from the catalogue, 0 the empty text, -1 to -16 the fixed texts.
const char* InterfaceText(int messageNumber);

} // namespace kv
