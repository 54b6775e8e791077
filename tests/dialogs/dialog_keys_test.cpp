// Enter and Escape in every dialog of the editor, laid out with the shipped
// catalogue: Enter in any control but a multi-line field ends the dialog as
// its OK button does (Close where a dialog acts at once and has no OK), Enter
// in a multi-line field starts a new line, and Escape cancels.

#include "control_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "message_catalogue.h"
#include "qt_input.h"
#include "qt_test_application.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

// Ends the dialog with whatever command arrives, as the window system's
// default dialog handling does, and keeps the commands seen.
struct CommandsSeen : DialogProcedure {
    std::vector<int> commands;
    void command(Dialog& dialog, int id) override {
        commands.push_back(id);
        DialogProcedure::command(dialog, id);
    }
};

class DialogKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string path = std::string(KV_BIN_DIR) + "/TIVALA.MSG";
        ASSERT_EQ(LoadMessageCatalogueFrom(path.c_str(), &catalogue_), kCatalogueLoaded) << path;
        previous_ = Catalogue;
        Catalogue = catalogue_;
        EXPECT_EQ(BuildDialogTemplates(), kErrNone);
    }
    void TearDown() override {
        Catalogue = previous_;
        FreeMessageCatalogue(catalogue_);
    }

  private:
    MessageCatalogue* catalogue_ = nullptr;
    MessageCatalogue* previous_ = nullptr;
};

// The controls a user may type Enter into: every one with an id that takes
// the focus and is not a push button (those press themselves).
std::vector<int> FocusableFieldIds(const Dialog& dialog) {
    std::vector<int> ids;
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int id = ControlId(child);
        if (id > 0 && child->focusPolicy() != Qt::NoFocus &&
            qobject_cast<QPushButton*>(child) == nullptr) {
            ids.push_back(id);
        }
    }
    return ids;
}

TEST_F(DialogKeys, EnterIsOkEverywhereButInAMultiLineFieldAndEscapeCancels) {
    for (const DialogEntry& entry : DialogTable()) {
        SCOPED_TRACE("dialog " + std::to_string(entry.id));
        const DialogTemplate* dialogTemplate = FindDialogTemplate(entry.id);
        ASSERT_NE(dialogTemplate, nullptr);
        CommandsSeen probe;
        std::vector<int> fields;
        int okId = kDidOk;
        {
            auto dialog = CreateDialog(*dialogTemplate, nullptr, probe);
            if (dialog->item(kDidOk) == nullptr) {
                okId = kDidCancel;
            }
            auto* ok = qobject_cast<QPushButton*>(dialog->item(okId));
            ASSERT_NE(ok, nullptr) << "neither OK nor Close";
            EXPECT_TRUE(ok->isDefault());
            for (const QPushButton* other : dialog->findChildren<QPushButton*>()) {
                EXPECT_EQ(other->isDefault(), other == ok) << other->text().toStdString();
            }
            fields = FocusableFieldIds(*dialog);
        }
        for (const int id : fields) {
            SCOPED_TRACE("control " + std::to_string(id));
            CommandsSeen procedure;
            auto dialog = CreateDialog(*dialogTemplate, nullptr, procedure);
            dialog->show();
            QWidget* field = dialog->item(id);
            if (auto* mle = qobject_cast<QPlainTextEdit*>(field)) {
                mle->setPlainText(QStringLiteral("one"));
                mle->moveCursor(QTextCursor::End);
                test::PressKey(mle, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                EXPECT_FALSE(dialog->dismissed());
                EXPECT_EQ(mle->toPlainText(), QStringLiteral("one\n"));
                continue;
            }
            // The key reaches the field itself when it has inner parts (the
            // line of a spin button).
            QWidget* target = field->focusProxy() != nullptr ? field->focusProxy() : field;
            test::PressKey(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            EXPECT_TRUE(dialog->dismissed());
            EXPECT_EQ(dialog->dismissResult(), okId);
            EXPECT_EQ(procedure.commands, std::vector<int>{okId});
        }
        {
            // The keypad's Enter on the dialog itself (a dialog of texts only).
            CommandsSeen procedure;
            auto dialog = CreateDialog(*dialogTemplate, nullptr, procedure);
            dialog->show();
            test::PressKey(dialog.get(), Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
            EXPECT_EQ(procedure.commands, std::vector<int>{okId});
        }
        CommandsSeen procedure;
        auto dialog = CreateDialog(*dialogTemplate, nullptr, procedure);
        dialog->show();
        test::PressKey(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(dialog->dismissResult(), kDidCancel);
        EXPECT_EQ(procedure.commands, std::vector<int>{kDidCancel});
    }
}

} // namespace
} // namespace kv
