/*
 * Checks how a key press becomes a command id, first on the lookup table alone and then through a
 * frame window whose client holds real controls. The first test hands key, modifiers and text
 * straight to commandFor; the second types into the controls and reads which ids arrive at the
 * client. Both use the same table, so an id means the same entry in each. In the second test the
 * client and the table are set on the frame before a key is typed, and typed text stays in the
 * controls from one case to the next.
 */
#include "accelerator_table.h"
#include "frame_window.h"
#include "qt_input.h"
#include "qt_test_application.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace kv {
namespace {

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;

// An excerpt of the document frame's table, duplicates included.
AcceleratorTable DocumentTable() {
    // The order counts: Ctrl+Insert is listed with 37 before 122, and the lookup is expected to
    // give 37. Letters such as 'P' and 'p' have an entry for each case, so the command comes out
    // the same with or without Shift.
    return {
        {AccelKind::Char, '1', kNone, 66},
        {AccelKind::Char, 'S', kCtrl, 16},
        {AccelKind::Char, 's', kCtrl, 16},
        {AccelKind::Char, '#', kNone, 114},
        {AccelKind::Char, '>', kCtrl, 46},
        {AccelKind::Char, '>', kNone, 49},
        {AccelKind::Char, 'P', kNone, 101},
        {AccelKind::Char, 'p', kNone, 101},
        {AccelKind::Char, 'S', kNone, 107},
        {AccelKind::Char, 's', kNone, 107},
        {AccelKind::Key, Qt::Key_F1, kCtrl, 52},
        {AccelKind::Key, Qt::Key_Insert, kCtrl, 37},
        {AccelKind::Key, Qt::Key_Insert, kCtrl, 122},
        {AccelKind::Key, Qt::Key_Delete, kShift, 123},
        {AccelKind::Key, Qt::Key_F4, kAlt, 21},
        {AccelKind::Char, 'x', kAlt, 21},
    };
}

// Character entries go by the character typed, so '#' listed without a modifier is found although
// Shift is down. Key entries compare the modifiers exactly: Ctrl+F1 gives 52, but Ctrl+Shift+F1
// gives 0, which stands for no match.
TEST(AcceleratorTable, MatchesTypedCharactersAndExactKeys) {
    const AcceleratorTable table = DocumentTable();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Empty where the press delivers no text. For Ctrl+Shift with the greater-than key that
        // leaves just the key code to find the character entry by, and 46 is still expected.
        const char* text;
        int command;
    } cases[] = {
        {Qt::Key_1, kNone, "1", 66},
        {Qt::Key_NumberSign, kShift, "#", 114}, // Shift chooses the character only
        {Qt::Key_S, kCtrl, "\x13", 16},         // Ctrl gives a control code as text
        {Qt::Key_S, kCtrl | kShift, "\x13", 16},
        {Qt::Key_S, kNone, "s", 107},
        {Qt::Key_S, kShift, "S", 107},
        {Qt::Key_P, kNone, "p", 101},
        {Qt::Key_Greater, kShift, ">", 49},
        {Qt::Key_Greater, kCtrl | kShift, "", 46},
        {Qt::Key_X, kAlt, "x", 21},
        {Qt::Key_F4, kAlt, "", 21},
        {Qt::Key_F1, kCtrl, "", 52},
        {Qt::Key_Insert, kCtrl, "", 37}, // the first of two entries wins
        {Qt::Key_Delete, kShift, "", 123},
        // No match:
        {Qt::Key_P, kCtrl, "\x10", 0}, // Ctrl+P is not in the table
        {Qt::Key_F1, kNone, "", 0},    // F1 needs Ctrl
        {Qt::Key_F1, kCtrl | kShift, "", 0},
        {Qt::Key_Delete, kNone, "", 0}, // Delete needs Shift
        {Qt::Key_2, kNone, "2", 0},
        {Qt::Key_1, kAlt, "1", 0}, // Alt is not ignored for characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.commandFor(c.key, c.modifiers, QString::fromLatin1(c.text)), c.command)
            << "key " << c.key << " text '" << c.text << "'";
    }
}

// Takes the place of a document window as the frame's client and keeps the ids in the order they
// arrive, so a command sent twice would show.
class CommandClient : public Window {
  public:
    CommandClient() : Window("Client", nullptr) {}
    std::vector<int> commands;
    void command(int id) override { commands.push_back(id); }
};

// A key typed into a text field belongs to the field; the accelerators take
// the keys a field does not edit with, and every key of the other controls.
TEST(AcceleratorTable, TextFieldsKeepTheKeysTheyEditWithOtherControlsDoNot) {
    FrameWindow frame(frame::kTitleBar | frame::kAccelTable, nullptr);
    auto* client = new CommandClient;
    frame.setClient(client);
    frame.setAcceleratorTable(DocumentTable());
    auto* entry = new QLineEdit(client);
    auto* spin = new QSpinBox(client);
    spin->setRange(0, 999);
    auto* text = new QPlainTextEdit(client);
    auto* button = new QPushButton(client);
    const struct {
        const char* name;
        QWidget* control;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int command; // 0: the control keeps the key
    } cases[] = {
        {"letter in an entry", entry, Qt::Key_P, kNone, "p", 0},
        {"digit in an entry", entry, Qt::Key_1, kNone, "1", 0},
        {"digit in a spin button", spin, Qt::Key_1, kNone, "1", 0},
        {"capital in a multi-line field", text, Qt::Key_S, kShift, "S", 0},
        {"Ctrl+S in an entry", entry, Qt::Key_S, kCtrl, "\x13", 16},
        {"Ctrl+F1 in a spin button", spin, Qt::Key_F1, kCtrl, "", 52},
        {"Alt+X in an entry", entry, Qt::Key_X, kAlt, "x", 21},
        {"letter on a button", button, Qt::Key_P, kNone, "p", 101},
        {"digit on a button", button, Qt::Key_1, kNone, "1", 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids are cleared for each case, but the contents of the controls are not; the checks
        // after the loop rely on them adding up.
        client->commands.clear();
        test::TypeKey(c.control, c.key, c.modifiers, QString::fromLatin1(c.text));
        // An expected 0 becomes an empty list, so a key that the field keeps must send nothing,
        // and a command must arrive exactly once.
        EXPECT_EQ(client->commands,
                  c.command != 0 ? std::vector<int>{c.command} : std::vector<int>{});
    }
    // The first two rows type "p" and "1". Ctrl+S and Alt+X go to the same entry later, so this
    // also shows that a key taken as a command is not typed as well.
    EXPECT_EQ(entry->text(), QString("p1"));
    EXPECT_EQ(spin->value(), 1);
    EXPECT_EQ(text->toPlainText(), QString("S"));
}

} // namespace
} // namespace kv
