#pragma once
// What the property dialogs answer on OK, and how the command that asked
// writes it into the document inside the step it holds. Each Apply records
// the fields it is about to change first, and changes (and records) nothing
// when the choice equals what is there.

#include "change_step.h"
#include "gif_document.h"

#include <cstdint>
#include <vector>

namespace kv {

struct CommentChoice {
    std::vector<uint8_t> text;
};

struct ApplicationChoice {
    uint8_t identifier[8];
    uint8_t authCode[3];
    std::vector<uint8_t> data;
};

struct ImagePropertiesChoice {
    uint16_t delay = 0;
    uint8_t interlaced = 0; // the descriptor's bit, 0x40
    uint8_t userInput = 0;  // 2 or 0
    uint8_t disposal = 0;   // method x 4
};

// The fields of a plain-text extension the dialog edits.
struct PlainTextFields {
    uint8_t gridLeft[2];
    uint8_t gridTop[2];
    uint8_t gridWidth[2];
    uint8_t gridHeight[2];
    uint8_t cellWidth;
    uint8_t cellHeight;
    uint8_t foregroundIndex;
    uint8_t backgroundIndex;
    uint8_t hasControl;
    uint8_t control[kControlSize];

    bool operator==(const PlainTextFields&) const = default;
};
PlainTextFields PlainTextFieldsOf(const PlainTextBlock& block);

struct PlainTextChoice {
    PlainTextFields fields;
    std::vector<uint8_t> text;
    Rgb colours[256]; // the global colours, with those of its indices as typed
};

struct DocumentPropertiesChoice {
    uint32_t width = 1; // 1 to 65535, what a GIF file can hold
    uint32_t height = 1;
    bool rescale = false; // frames rescaled to a new size, not cut or padded
    uint8_t aspectRatio = 0;
    bool loop = false; // the looping extension
    uint16_t loopCount = 0;
};

// Each returns kErrNone, or kErrMemory when memory ran out for a text (the
// rest is written).
ErrorCode ApplyComment(ChangeStep& step, CommentBlock& block, const CommentChoice& choice);
ErrorCode ApplyApplication(ChangeStep& step, ApplicationBlock& block,
                           const ApplicationChoice& choice);
ErrorCode ApplyPlainText(ChangeStep& step, PlainTextBlock& block, const PlainTextChoice& choice);
void ApplyImageProperties(ChangeStep& step, ImageBlock& image, const ImagePropertiesChoice& choice);
// The document fields are always recorded; a new canvas size fits every
// frame to it (EditCanvasSize), whose result is returned.
ErrorCode ApplyDocumentProperties(ChangeStep& step, const DocumentPropertiesChoice& choice);

} // namespace kv
