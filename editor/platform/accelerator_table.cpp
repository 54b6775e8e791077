#include "accelerator_table.h"

namespace kv {

namespace {

constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// The character a key press stands for: the typed text when it is printable
// (Shift already applied), otherwise the key's own character (Ctrl+S gives
// a control code as text, but Key_S).
int TypedCharacter(int key, const QString& text) {
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F) {
        return text[0].unicode();
    }
    if (key >= 0x20 && key <= 0x7E) {
        return key;
    }
    return 0;
}

} // namespace

int AcceleratorTable::commandFor(int key, Qt::KeyboardModifiers modifiers,
                                 const QString& text) const {
    const Qt::KeyboardModifiers held = modifiers & kChordModifiers;
    const int typed = TypedCharacter(key, text);
    for (const AcceleratorSpec& entry : entries_) {
        if (entry.kind == AccelKind::Char) {
            // Shift only chooses the character; Ctrl and Alt must match.
            const Qt::KeyboardModifiers wanted = entry.modifiers & ~Qt::ShiftModifier;
            if ((held & ~Qt::ShiftModifier) != wanted || typed == 0) {
                continue;
            }
            // With Ctrl or Alt the text may be the plain key: letters match
            // either case then, as the tables list both.
            const bool chord = wanted != Qt::NoModifier;
            if (typed == entry.key || (chord && key == entry.key) ||
                (chord && entry.key < 0x80 && key < 0x80 && key >= 'A' && key <= 'Z' &&
                 (entry.key & ~0x20) == key)) {
                return entry.command;
            }
        } else if (key == entry.key && held == (entry.modifiers & kChordModifiers)) {
            return entry.command;
        }
    }
    return 0;
}

} // namespace kv
