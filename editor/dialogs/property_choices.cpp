#include "property_choices.h"

#include "document_edits.h"
#include "escaped_text.h"

#include <cstring>

namespace kv {

namespace {

// Where the loop count and its sub-block id sit in the looping extension.
constexpr int kLoopIdByte = 15;
constexpr int kLoopCountBytes = 16;

} // namespace

PlainTextFields PlainTextFieldsOf(const PlainTextBlock& block) {
    PlainTextFields fields{};
    std::memcpy(fields.gridLeft, block.gridLeft, 2);
    std::memcpy(fields.gridTop, block.gridTop, 2);
    std::memcpy(fields.gridWidth, block.gridWidth, 2);
    std::memcpy(fields.gridHeight, block.gridHeight, 2);
    fields.cellWidth = block.cellWidth;
    fields.cellHeight = block.cellHeight;
    fields.foregroundIndex = block.foregroundIndex;
    fields.backgroundIndex = block.backgroundIndex;
    fields.hasControl = block.hasControl;
    std::memcpy(fields.control, block.control, kControlSize);
    return fields;
}

ErrorCode ApplyComment(ChangeStep& step, CommentBlock& block, const CommentChoice& choice) {
    if (BufferHolds(block.text, choice.text)) {
        return kErrNone;
    }
    RecordBlockFields(step, &block);
    return StoreBytes(block.text, choice.text);
}

ErrorCode ApplyApplication(ChangeStep& step, ApplicationBlock& block,
                           const ApplicationChoice& choice) {
    if (BufferHolds(block.data, choice.data) &&
        std::memcmp(choice.identifier, block.identifier, sizeof block.identifier) == 0 &&
        std::memcmp(choice.authCode, block.authCode, sizeof block.authCode) == 0) {
        return kErrNone;
    }
    RecordBlockFields(step, &block);
    const ErrorCode result = StoreBytes(block.data, choice.data);
    std::memcpy(block.identifier, choice.identifier, sizeof block.identifier);
    std::memcpy(block.authCode, choice.authCode, sizeof block.authCode);
    return result;
}

ErrorCode ApplyPlainText(ChangeStep& step, PlainTextBlock& block, const PlainTextChoice& choice) {
    ErrorCode result = kErrNone;
    if (choice.fields != PlainTextFieldsOf(block) || !BufferHolds(block.text, choice.text)) {
        RecordBlockFields(step, &block);
        const PlainTextFields& fields = choice.fields;
        std::memcpy(block.gridLeft, fields.gridLeft, 2);
        std::memcpy(block.gridTop, fields.gridTop, 2);
        std::memcpy(block.gridWidth, fields.gridWidth, 2);
        std::memcpy(block.gridHeight, fields.gridHeight, 2);
        block.cellWidth = fields.cellWidth;
        block.cellHeight = fields.cellHeight;
        block.foregroundIndex = fields.foregroundIndex;
        block.backgroundIndex = fields.backgroundIndex;
        block.hasControl = fields.hasControl;
        std::memcpy(block.control, fields.control, kControlSize);
        result = StoreBytes(block.text, choice.text);
    }
    GifDocument& doc = step.document();
    if (std::memcmp(choice.colours, doc.globalColours, sizeof choice.colours) != 0) {
        EditPalette(step, choice.colours);
    }
    return result;
}

void ApplyImageProperties(ChangeStep& step, ImageBlock& image,
                          const ImagePropertiesChoice& choice) {
    if (choice.delay == image.delay && choice.interlaced == image.interlaced &&
        choice.userInput == image.userInput && choice.disposal == image.disposal) {
        return;
    }
    RecordBlockFields(step, &image);
    image.delay = choice.delay;
    image.interlaced = choice.interlaced;
    image.userInput = choice.userInput;
    image.disposal = choice.disposal;
}

ErrorCode ApplyDocumentProperties(ChangeStep& step, const DocumentPropertiesChoice& choice) {
    GifDocument& doc = step.document();
    RecordDocumentFields(step);
    doc.aspectRatio = choice.aspectRatio;
    ErrorCode result = kErrNone;
    if (choice.width != doc.canvasWidth || choice.height != doc.canvasHeight) {
        result = EditCanvasSize(step, choice.width, choice.height, choice.rescale ? 1 : 0);
    }
    if (choice.loop) {
        doc.hasLoop = 1;
        doc.loopExtension[kLoopIdByte] = 1;
        PutU16(doc.loopExtension + kLoopCountBytes, choice.loopCount);
    } else {
        doc.hasLoop = 0;
    }
    return result;
}

} // namespace kv
