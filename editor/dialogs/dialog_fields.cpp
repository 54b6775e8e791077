/*
 * Moves numbers, escaped bytes and fixed-size byte fields between dialog controls and memory. The
 * show functions fill a control, and the read functions take its text back. ShowFieldBytes also
 * leaves the shown text on the entry as a property, which ReadFieldBytes compares to tell whether
 * the user changed anything.
 */
#include "dialog_fields.h"

#include "controls.h"
#include "error_report.h"
#include "escaped_text.h"
#include "message_catalogue.h"
#include "tivala_messages.h"

#include <QLineEdit>
#include <algorithm>

namespace kv {

namespace {

constexpr const char* kShownProperty = "kvShownBytes";

QString BytesAsText(const uint8_t* bytes, int size) {
    const auto end = std::find(bytes, bytes + size, uint8_t{0});
    return QString::fromLatin1(reinterpret_cast<const char*>(bytes), end - bytes);
}

} // namespace

void ShowNumber(Dialog& dialog, int id, int64_t value, int limit) {
    const QString text = QString::number(value);
    // The limit is set before the text so that a long number is not cut: 12345 with a limit of 3
    // gets a limit of 5.
    SetEntryLimit(&dialog, id, std::max<int>(limit, int(text.size())));
    SetControlText(&dialog, id, text);
}

bool ReadNumber(Dialog& dialog, int id, FieldRange range, int64_t& value) {
    const int64_t typed = ReadFieldNumber(ControlText(&dialog, id).toStdString());
    if (range.holds(typed)) {
        value = typed;
        return true;
    }
    ShowMessageBoxF(&dialog, "%s %lld %s %lld.", MessageText(MSG_FIELD_RANGE_FROM),
                    static_cast<long long>(range.lowest), MessageText(MSG_FIELD_RANGE_TO),
                    static_cast<long long>(range.highest));
    if (auto* entry = qobject_cast<QLineEdit*>(dialog.item(id))) {
        entry->setFocus();
        entry->selectAll();
    }
    return false;
}

void ShowEscapedText(Dialog& dialog, int id, const DataBuffer& buffer) {
    // A null buffer or a negative length counts as empty.
    const size_t length = buffer.data != nullptr ? size_t(std::max(buffer.length, 0)) : 0;
    SetControlText(&dialog, id, QString::fromLatin1(EscapeBytes(buffer.data, length)));
}

std::vector<uint8_t> ReadEscapedText(const Dialog& dialog, int id) {
    return UnescapeText(ControlText(&dialog, id).toUtf8().toStdString());
}

void ShowFieldBytes(Dialog& dialog, int id, const uint8_t* bytes, int size) {
    const QString text = BytesAsText(bytes, size);
    SetEntryLimit(&dialog, id, size);
    SetControlText(&dialog, id, text);
    if (QWidget* entry = dialog.item(id)) {
        entry->setProperty(kShownProperty, text);
    }
}

void ReadFieldBytes(const Dialog& dialog, int id, uint8_t* bytes, int size) {
    const QString text = ControlText(&dialog, id);
    const QWidget* entry = dialog.item(id);
    // Only the bytes before the first zero were shown, so writing back unchanged text would wipe
    // what follows: A, B, 0, C shows as AB and stays four bytes, while ABD typed over it gives A,
    // B, D, 0.
    if (entry != nullptr && entry->property(kShownProperty).toString() == text) {
        return;
    }
    const QByteArray typed = text.toLatin1().left(size);
    std::fill(bytes, bytes + size, uint8_t{0});
    std::copy(typed.begin(), typed.end(), bytes);
}

} // namespace kv
