#pragma once
// Keyboard accelerators built from a table of keys and command ids. A
// character entry matches the typed character whatever the Shift state; a
// virtual-key entry matches the key and its exact Ctrl/Alt/Shift state. The
// first matching entry wins.

#include <QKeyEvent>
#include <initializer_list>
#include <vector>

namespace kv {

enum class AccelKind { Char, Key };

struct AcceleratorSpec {
    AccelKind kind = AccelKind::Char;
    int key = 0;                                      // a character, or a Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier; // Ctrl and Alt (and Shift for keys)
    int command = 0;
};

class AcceleratorTable {
  public:
    AcceleratorTable() = default;
    AcceleratorTable(std::initializer_list<AcceleratorSpec> entries) : entries_(entries) {}
    explicit AcceleratorTable(std::vector<AcceleratorSpec> entries)
        : entries_(std::move(entries)) {}

    // The command of the first entry that matches, or 0.
    int commandFor(int key, Qt::KeyboardModifiers modifiers, const QString& text) const;
    int commandFor(const QKeyEvent& event) const {
        return commandFor(event.key(), event.modifiers(), event.text());
    }
    bool empty() const { return entries_.empty(); }

  private:
    std::vector<AcceleratorSpec> entries_;
};

} // namespace kv
