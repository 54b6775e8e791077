/*
 * Writes the answers of the property dialogs into the document within the caller's change step.
 * The functions for blocks compare the choice with the block first, then record the block's
 * fields, then write, so an unchanged answer leaves no record of the block. A failed text store
 * does not stop the remaining fields from being written; its error code is returned at the end.
 */
#include "property_choices.h"

#include "document_edits.h"
#include "escaped_text.h"

#include <cstring>

namespace kv {

namespace {

// Where the loop count and its sub-block id sit in the looping extension.
constexpr int kLoopIdByte = 15;
// The count takes two bytes, 16 and 17, directly after the id.
constexpr int kLoopCountBytes = 16;

// The edited fields between a block and the dialog's copy of them, either way.
template <typename To, typename From> void CopyPlainTextFields(To& to, const From& from) {
    // The grid fields are two-byte arrays and are copied as raw bytes, so their byte order stays
    // as it is in the block.
    std::memcpy(to.gridLeft, from.gridLeft, 2);
    std::memcpy(to.gridTop, from.gridTop, 2);
    std::memcpy(to.gridWidth, from.gridWidth, 2);
    std::memcpy(to.gridHeight, from.gridHeight, 2);
    to.cellWidth = from.cellWidth;
    to.cellHeight = from.cellHeight;
    to.foregroundIndex = from.foregroundIndex;
    to.backgroundIndex = from.backgroundIndex;
    to.hasControl = from.hasControl;
    std::memcpy(to.control, from.control, kControlSize);
}

} // namespace

PlainTextFields PlainTextFieldsOf(const PlainTextBlock& block) {
    PlainTextFields fields{};
    CopyPlainTextFields(fields, block);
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
    // The result is held back so that the identifier and the authentication code are still written
    // when the store fails.
    const ErrorCode result = StoreBytes(block.data, choice.data);
    std::memcpy(block.identifier, choice.identifier, sizeof block.identifier);
    std::memcpy(block.authCode, choice.authCode, sizeof block.authCode);
    return result;
}

ErrorCode ApplyPlainText(ChangeStep& step, PlainTextBlock& block, const PlainTextChoice& choice) {
    ErrorCode result = kErrNone;
    // The block is reduced to the edited fields before the comparison, so its other members have
    // no influence on whether it counts as changed.
    if (choice.fields != PlainTextFieldsOf(block) || !BufferHolds(block.text, choice.text)) {
        RecordBlockFields(step, &block);
        CopyPlainTextFields(block, choice.fields);
        result = StoreBytes(block.text, choice.text);
    }
    GifDocument& doc = step.document();
    // The palette is checked apart from the block: typing a new colour for an unchanged index
    // edits the palette without recording the block.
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
        // A failure here is only remembered, and the loop settings below are written all the same.
        result = EditCanvasSize(step, choice.width, choice.height, choice.rescale ? 1 : 0);
    }
    if (choice.loop) {
        doc.hasLoop = 1;
        doc.loopExtension[kLoopIdByte] = 1;
        PutU16(doc.loopExtension + kLoopCountBytes, choice.loopCount);
    } else {
        // Only the flag is cleared; the bytes of loopExtension keep their last count.
        doc.hasLoop = 0;
    }
    return result;
}

} // namespace kv
