#include "fixed_texts.h"

#include "message_catalogue.h"

namespace kv {

namespace {

const char* const kFixedTexts[kFixedTextCount] = {
    "1",
    "2",
    "3",
    "4",
    "Tivala, the GIF animation editor", // About, first line
    "Netscape",                         // label of the looping-extension check box
    ">",
    "<",
    ">>",
    "<<",
    "^",
    "^^",
    "v",
    "vv",
    "kvedit version 1.0",                       // About, second line
    "Copyright (c) 2026 the kvedit developers", // About, third line
};

} // namespace

const char* FixedText(int k) {
    return k >= 1 && k <= kFixedTextCount ? kFixedTexts[k - 1] : "";
}

const char* InterfaceText(int messageNumber) {
    if (messageNumber < 0) {
        return FixedText(-messageNumber);
    }
    return MessageText(messageNumber);
}

} // namespace kv
