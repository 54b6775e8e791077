/*
 * Asks for a font and a line of text, places a box of the text's size and later stamps the text
 * into it. StartTextTool ends in MeasureText, which leaves the box in the slot; StampText must
 * come after it, since it renders at the size stored there. Font and text are kept in the slot as
 * UTF-8 and turned into Qt objects at each use, so a change made in a dialog counts from the next
 * call. The text buffer is made once and belongs to the slot until ReleaseTextBuffer.
 */
#include "text_tool.h"

#include "change_step.h"
#include "checked_io.h"
#include "document_host.h"
#include "error_codes.h"
#include "error_report.h"
#include "message_catalogue.h"
#include "paint_target_of.h"
#include "pixel_change_scope.h"
#include "slot_hints.h"
#include "system_services.h"
#include "text_dialog.h"
#include "text_rendering.h"
#include "text_stamp.h"
#include "tivala_messages.h"
#include "window.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

// Offered by the font dialog when the slot holds no point size yet.
constexpr int kFirstPointSize = 10;

// Copies text into a zero-terminated field of size bytes, cut before a
// character that would not fit whole.
void CopyUtf8(char* field, size_t size, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    size_t length = std::min(size_t(bytes.size()), size - 1);
    // Steps back while the first byte left out is a UTF-8 continuation byte. For "abé" in a field
    // of 4 bytes, length starts at 3, byte 3 is the second half of é, and the cut moves to 2,
    // leaving "ab". The size must be at least 1, for the closing zero.
    while (length > 0 && length < size_t(bytes.size()) &&
           (uint8_t(bytes[qsizetype(length)]) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, bytes.constData(), length);
    field[length] = '\0';
}

QFont FontOf(const DocumentSlot& slot) {
    return TextToolFont(QString::fromUtf8(slot.fontFamily), slot.pointSize, slot.fontType);
}

// A buffer not yet made reads as empty text, which MeasureText refuses to place.
QString TextOf(const DocumentSlot& slot) {
    return slot.textBuffer != nullptr ? QString::fromUtf8(slot.textBuffer) : QString();
}

// Errors go to the document window.
QWidget* ErrorOwner(const DocumentSlot& slot) {
    return slot.clientWindow;
}

} // namespace

bool ChooseFont(QWidget* owner, DocumentSlot& slot) {
    FontChoice initial;
    initial.family = QString::fromUtf8(slot.fontFamily);
    initial.pointSize = slot.pointSize > 0 ? slot.pointSize : kFirstPointSize;
    initial.bold = (slot.fontType & kFontBold) != 0;
    initial.italic = (slot.fontType & kFontItalic) != 0;
    initial.underline = (slot.fontType & kFontUnderline) != 0;
    initial.strikeOut = (slot.fontType & kFontStrikeOut) != 0;
    const std::optional<FontChoice> chosen =
        Services().fontDialog(owner, initial, QString::fromUtf8(MessageText(MSG_TEXT_FONT_TITLE)));
    // Nothing has been written to the slot so far, so cancelling keeps the old font whole.
    if (!chosen)
        return false;
    slot.pointSize = chosen->pointSize;
    slot.fontType = (chosen->bold ? uint32_t(kFontBold) : 0u) |
                    (chosen->italic ? uint32_t(kFontItalic) : 0u) |
                    (chosen->underline ? uint32_t(kFontUnderline) : 0u) |
                    (chosen->strikeOut ? uint32_t(kFontStrikeOut) : 0u);
    CopyUtf8(slot.fontFamily, sizeof slot.fontFamily, chosen->family);
    FontAttributes& attributes = slot.fontAttrs;
    // Reset first, so no attribute of the previous font survives in a field that is not set below.
    attributes = FontAttributes{};
    CopyUtf8(attributes.faceName, sizeof attributes.faceName, chosen->family);
    // FontOf reads the family, size and style back from the slot, so they must be stored before
    // this line.
    const QFontMetrics metrics(FontOf(slot));
    attributes.maxBaselineExtent = metrics.height();
    attributes.averageCharWidth = metrics.averageCharWidth();
    return true;
}

bool StartTextTool(QWidget* owner, DocumentSlot& slot, int column, int row) {
    // Made on first use only; it stays with the slot even if a dialog is then cancelled.
    if (slot.textBuffer == nullptr && AllocOrReport(owner, &slot.textBuffer, kTextBufferBytes) != 0)
        return false;
    PublishDialogHint(slot, MSG_HINT_TEXT_TOOL);
    // An empty family means that no font has been chosen yet.
    if (slot.fontFamily[0] == '\0' && !ChooseFont(owner, slot))
        return false;
    // Lets the text dialog change the font of this same slot. It holds the slot by reference, so
    // it must not outlive this call.
    const auto chooseFont = [&slot](QWidget* dialog) { return ChooseFont(dialog, slot); };
    if (!RunTextDialog(owner, slot, chooseFont))
        return false;
    return MeasureText(slot, column, row);
}

bool MeasureText(DocumentSlot& slot, int column, int row) {
    slot.flags |= kRepaintPending;
    const QFont font = FontOf(slot);
    // Tested before the text, so a missing font is reported even when the text is empty.
    if (!FontInstalled(font)) {
        ReportError(ErrorOwner(slot), kErrFont);
        return false;
    }
    const QString text = TextOf(slot);
    if (text.isEmpty())
        return false;
    const TextBox box = MeasureTextBox(font, text);
    slot.textOriginX = 0;
    slot.textOriginY = 0;
    // The natural size is kept for StampText to render at. The extents below start equal to it but
    // describe the box on the canvas.
    slot.textWidth = box.width;
    slot.textHeight = box.height;
    slot.anchorX = column;
    slot.anchorY = row;
    slot.extentX = box.width;
    slot.extentY = box.height;
    slot.cursorX = column + box.width / 2;
    slot.cursorY = row + box.height / 2;
    slot.trackState = uint32_t(kTrackMove) | uint32_t(kToolText);
    return true;
}

int StampText(DocumentSlot& slot) {
    if (slot.document == nullptr || slot.textWidth < 1 || slot.textHeight < 2)
        return 0;
    // Rendered before the step is opened, so a failure returns without touching the document.
    // GlyphMask only points into cells, which must therefore live until the stamping is done.
    const std::vector<uint8_t> cells =
        RenderTextCells(FontOf(slot), TextOf(slot), slot.textWidth, slot.textHeight);
    if (cells.empty())
        return ReportError(ErrorOwner(slot), kErrBitmap);
    const PaintTarget target = PaintTargetOf(slot);
    {
        ChangeStep step(slot.history, *slot.document);
        PixelChangeScope scope(
            step, FramesInRange(slot.document, slot.currentImage, slot.frameRange),
            ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY));
        StampTextMask(target, GlyphMask{slot.textWidth, slot.textHeight, cells.data()});
    }
    slot.document->coloursStale = 1;
    slot.flags |= kRefreshPending;
    if (slot.host != nullptr)
        slot.host->DocumentChanged();
    return 0;
}

// Clearing the pointer makes a second call harmless and lets StartTextTool make a new buffer.
void ReleaseTextBuffer(DocumentSlot& slot) {
    std::free(slot.textBuffer);
    slot.textBuffer = nullptr;
}

} // namespace kv
