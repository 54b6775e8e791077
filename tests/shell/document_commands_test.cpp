// The command table and the change history behind it: after any sequence of
// commands, undoing everything gives back the opened animation exactly and
// redoing everything gives the edited one; the keys reach the history.

#include "comment_dialog.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_template.h"
#include "document_commands.h"
#include "document_files.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_state.h"
#include "editor_test.h"
#include "grid_steps_dialog.h"
#include "menu.h"
#include "qt_input.h"
#include "reduce_by_count_dialog.h"
#include "time_line_delays.h"

#include <functional>

namespace kv::test {
namespace {

using DocumentCommandsTest = EditorTest;

TEST_F(DocumentCommandsTest, UndoingEverythingGivesTheOpenedAnimationAndRedoingTheEdited) {
    using Step = std::function<void(DocumentSlot&)>;
    const auto onLine = [this](int line, int id) {
        return Step([this, line, id](DocumentSlot& slot) {
            selectLine(slot, line);
            command(slot, id);
        });
    };
    const auto delay = [](int index, int value) {
        return Step([index, value](DocumentSlot& slot) { SetImageDelay(slot, index, value); });
    };
    const std::string extra = WriteAnimation("extra.gif", {{9, 3}, {10, 4}}, 10, 9);
    const auto merge = Step(
        [extra](DocumentSlot& slot) { MergeDroppedFiles(slot, {QString::fromStdString(extra)}); });
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"delays", {delay(0, 40), delay(2, 0), delay(0, 41)}},
        {"blocks",
         {onLine(2, doc_command::kDeleteBlock), onLine(1, doc_command::kDuplicateImage),
          onLine(1, doc_command::kMoveBlockDown)}},
        {"merged file grows the canvas",
         {merge, delay(3, 12), onLine(4, doc_command::kDeleteBlock)}},
        {"mixed",
         {onLine(3, doc_command::kMoveBlockDown), delay(1, 99),
          onLine(2, doc_command::kDuplicateImage), onLine(1, doc_command::kDeleteBlock), merge}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot =
            open(WriteAnimation("u" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}, {4, 7}}));
        const DocumentState opened = CaptureDocument(*slot.document);
        for (const Step& step : c.steps) {
            step(slot);
        }
        const DocumentState edited = CaptureDocument(*slot.document);
        ASSERT_NE(edited, opened);
        while (slot.history.CanUndo()) {
            command(slot, doc_command::kUndo);
        }
        EXPECT_EQ(CaptureDocument(*slot.document), opened)
            << Difference(opened, CaptureDocument(*slot.document));
        EXPECT_FALSE(slot.flags & kModified);
        EXPECT_EQ(list(slot)->count(), 4);
        while (slot.history.CanRedo()) {
            command(slot, doc_command::kRedo);
        }
        EXPECT_EQ(CaptureDocument(*slot.document), edited)
            << Difference(edited, CaptureDocument(*slot.document));
        EXPECT_TRUE(slot.flags & kModified);
    }
}

TEST_F(DocumentCommandsTest, UndoAndRedoKeysReachTheHistory) {
    DocumentSlot& slot = open(WriteAnimation("k.gif", {{2, 5}, {3, 6}}));
    selectLine(slot, 1);
    command(slot, doc_command::kMoveBlockDown);
    const DocumentState edited = CaptureDocument(*slot.document);
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool undoes;
    };
    const Key keys[] = {{Qt::Key_Z, Qt::ControlModifier, true},
                        {Qt::Key_Y, Qt::ControlModifier, false},
                        {Qt::Key_Z, Qt::ControlModifier, true},
                        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false}};
    for (const Key& key : keys) {
        PressKey(slot.clientWindow, key.key, key.modifiers);
        EXPECT_EQ(slot.history.CanRedo(), key.undoes) << key.key;
        EXPECT_EQ(CaptureDocument(*slot.document) == edited, !key.undoes) << key.key;
    }
}

TEST_F(DocumentCommandsTest, NewExtensionBlocksComeFromTheirDialogsAsOneChange) {
    struct Case {
        const char* name;
        int command;
        uint8_t kind;
        int button;
    };
    const Case cases[] = {
        {"comment", doc_command::kInsertComment, kCommentBlock, kDidOk},
        {"plain text", doc_command::kInsertPlainText, kPlainTextBlock, kDidOk},
        {"application", doc_command::kInsertApplication, kApplicationBlock, kDidOk},
        {"comment cancelled", doc_command::kInsertComment, kCommentBlock, kDidCancel},
        {"application cancelled", doc_command::kInsertApplication, kApplicationBlock, kDidCancel},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot =
            open(WriteAnimation("x" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}}));
        const DocumentState opened = CaptureDocument(*slot.document);
        selectLine(slot, 1);
        SetDialogScript([&c](Dialog& dialog) {
            if (c.kind == kCommentBlock) {
                SetControlText(&dialog, comment_dialog::kTextMle, QStringLiteral("hello"));
            }
            dialog.command(c.button);
        });
        command(slot, c.command);
        SetDialogScript(nullptr);
        if (c.button == kDidCancel) {
            EXPECT_EQ(CaptureDocument(*slot.document), opened);
            EXPECT_FALSE(slot.history.CanUndo());
            EXPECT_FALSE(slot.flags & kModified);
            continue;
        }
        // After the first image, listed, and gone again with one undo.
        ASSERT_EQ(list(slot)->count(), 4);
        ASSERT_EQ(slot.blockTable[2]->kind, c.kind);
        EXPECT_TRUE(slot.flags & kModified);
        if (c.kind == kCommentBlock) {
            const DataBuffer& text = static_cast<const CommentBlock*>(slot.blockTable[2])->text;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data), size_t(text.length)),
                      "hello");
        }
        command(slot, doc_command::kUndo);
        EXPECT_EQ(CaptureDocument(*slot.document), opened);
        EXPECT_EQ(list(slot)->count(), 3);
    }
}

TEST_F(DocumentCommandsTest, AnimationPropertiesResizeTheWindowAndUndoInOneStep) {
    DocumentSlot& slot = open(WriteAnimation("p.gif", {{2, 5}, {3, 6}}, 8, 6));
    const DocumentState opened = CaptureDocument(*slot.document);
    const int widthBefore = slot.frameWindow->frameGeometry().cx;
    selectLine(slot, 0);
    SetDialogScript([](Dialog& dialog) {
        SetControlText(&dialog, document_properties_dialog::kWidthEntry, QStringLiteral("400"));
        SetControlText(&dialog, document_properties_dialog::kHeightEntry, QStringLiteral("0"));
        dialog.command(kDidOk);
    });
    command(slot, doc_command::kProperties);
    SetDialogScript(nullptr);
    // A height of 0 cannot be saved: the smallest one is kept.
    EXPECT_EQ(slot.document->canvasWidth, 400u);
    EXPECT_EQ(slot.document->canvasHeight, 1u);
    EXPECT_TRUE(list(slot)->item(0)->text().contains(QStringLiteral("400*1")));
    EXPECT_GT(slot.frameWindow->frameGeometry().cx, widthBefore);
    EXPECT_TRUE(slot.flags & kModified);
    command(slot, doc_command::kUndo);
    EXPECT_EQ(CaptureDocument(*slot.document), opened);
    EXPECT_EQ(slot.frameWindow->frameGeometry().cx, widthBefore);
}

TEST_F(DocumentCommandsTest, ColourReductionIsUndoneWithOneStep) {
    DocumentSlot& slot = open(WriteAnimation("c.gif", {{2, 5}, {3, 6}, {4, 7}}));
    const DocumentState opened = CaptureDocument(*slot.document);
    SetDialogScript([](Dialog& dialog) {
        SetSpinValue(&dialog, reduce_by_count_dialog::kCountSpin, 10);
        dialog.command(kDidOk);
    });
    command(slot, doc_command::kReduceByCount);
    SetDialogScript(nullptr);
    ASSERT_NE(CaptureDocument(*slot.document), opened);
    EXPECT_TRUE(slot.flags & kModified);
    command(slot, doc_command::kUndo);
    EXPECT_EQ(CaptureDocument(*slot.document), opened);
    EXPECT_FALSE(slot.flags & kModified);
}

TEST_F(DocumentCommandsTest, GridCommandsSwitchTheViewAndLeaveTheDocumentAlone) {
    settings_.initialZoom = 2;
    DocumentSlot& slot = open(WriteAnimation("g.gif", {{2, 5}, {3, 6}}));
    const auto grid = [&slot] {
        return std::pair<bool, bool>{(slot.flags & kSnapToGrid) != 0,
                                     (slot.flags & kGridShown) != 0};
    };
    command(slot, doc_command::kShowGrid);
    EXPECT_EQ(grid(), (std::pair<bool, bool>{false, true}));
    command(slot, doc_command::kSnapToGrid);
    EXPECT_EQ(grid(), (std::pair<bool, bool>{true, true}));
    // Snapping off takes the dots with it.
    command(slot, doc_command::kSnapToGrid);
    EXPECT_EQ(grid(), (std::pair<bool, bool>{false, false}));
    EXPECT_FALSE(slot.menu->itemChecked(doc_command::kShowGrid));

    SetDialogScript([](Dialog& dialog) {
        SetSpinValue(&dialog, grid_steps_dialog::kStepXSpin, 7);
        SetSpinValue(&dialog, grid_steps_dialog::kStepYSpin, 9);
        dialog.command(kDidOk);
    });
    command(slot, doc_command::kGridSteps);
    SetDialogScript(nullptr);
    EXPECT_EQ(slot.gridStepX, 7);
    EXPECT_EQ(slot.gridStepY, 9);
    EXPECT_TRUE(slot.flags & kSnapToGrid);
    EXPECT_TRUE(slot.menu->itemChecked(doc_command::kSnapToGrid));
    EXPECT_FALSE(slot.history.CanUndo());
    EXPECT_FALSE(slot.flags & kModified);
}

TEST_F(DocumentCommandsTest, EveryMenuItemWithoutAHandlerIsDisabled) {
    DocumentSlot& slot = open(WriteAnimation("m.gif", {{2, 5}, {3, 6}}));
    for (const MenuItemSpec& item : DocumentMenuItems()) {
        if (item.kind == MenuItemKind::Item && !HasDocumentCommand(item.id)) {
            EXPECT_FALSE(slot.menu->itemEnabled(item.id)) << item.id;
        }
    }
    EXPECT_FALSE(RunDocumentCommand(slot, 107));
}

} // namespace
} // namespace kv::test
