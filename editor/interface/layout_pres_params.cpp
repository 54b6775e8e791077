/*
 * Holds the colours and the font that descriptions attach by index, and turns a record into the
 * parameter stored with an item. A record carries either its own bytes or a message number, and
 * its length tells which.
 */
#include "layout_pres_params.h"

#include "tivala_messages.h"

#include <algorithm>

namespace kv {

namespace {

constexpr DialogPresParamRecord Colour(uint32_t id, uint8_t red, uint8_t green, uint8_t blue) {
    // Takes red, green, blue and stores them reversed, so 213, 109, 0 becomes the bytes 0, 109,
    // 213.
    return {id, 3, {blue, green, red}, 0};
}

constexpr int16_t kMessageDialogFont = MSG_DIALOG_FONT;

} // namespace

// Descriptions name a record by its position, so inserting or moving one changes what they attach.
const std::array<DialogPresParamRecord, 11> DialogPresParams = {
    Colour(pres_param::kBackgroundColour, 0, 128, 0),
    Colour(pres_param::kBackgroundColour, 213, 109, 0),
    Colour(pres_param::kBackgroundColour, 0, 0, 128),
    Colour(pres_param::kBackgroundColour, 255, 255, 200), // pale yellow: the dialogs' background
    Colour(pres_param::kBackgroundColour, 178, 178, 178),
    Colour(pres_param::kBackgroundColour, 255, 0, 0),
    Colour(pres_param::kBackgroundColour, 255, 255, 0),
    Colour(pres_param::kForegroundColour, 0, 0, 0), // black: the dialogs' text
    Colour(pres_param::kForegroundColour, 255, 255, 255),
    Colour(pres_param::kForegroundColour, 128, 128, 128),
    DialogPresParamRecord{pres_param::kFontNameSize, kPresParamFromMessage, {}, kMessageDialogFont},
};

const std::array<std::array<uint8_t, 8>, 1> DialogControlData = {{
    {8, 0, 0, 0, 16, 0, 16, 0}, // value set: 16 rows of 16 columns
}};

PresParam ResolvePresParam(const DialogPresParamRecord& record, const DialogTextLookup& texts) {
    PresParam param;
    param.id = record.id;
    if (record.length >= kPresParamFromMessage) {
        const std::string text = texts(record.message);
        param.value.assign(text.begin(), text.end());
        param.value.push_back(0);
    } else {
        // A length from 4 to 14 is cut to the three bytes a record has.
        const size_t length = std::min<size_t>(record.length, record.data.size());
        param.value.assign(record.data.begin(), record.data.begin() + length);
    }
    return param;
}

} // namespace kv
