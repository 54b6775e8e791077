// The command table and the change history behind it: after any sequence of
// commands, undoing everything gives back the opened animation exactly and
// redoing everything gives the edited one; the keys reach the history.

#include "canvas_coordinates.h"
#include "canvas_timer.h"
#include "comment_dialog.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_template.h"
#include "document_commands.h"
#include "document_files.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_state.h"
#include "document_window.h"
#include "duplicate_frames_dialog.h"
#include "editor_test.h"
#include "frame_range.h"
#include "grid_steps_dialog.h"
#include "installed_font.h"
#include "menu.h"
#include "message_catalogue.h"
#include "option_windows.h"
#include "qt_input.h"
#include "reduce_by_count_dialog.h"
#include "reduce_by_tolerance_dialog.h"
#include "resize_dialog.h"
#include "selection_clipboard.h"
#include "speed_dialog.h"
#include "system_services.h"
#include "text_dialog.h"
#include "time_line.h"
#include "time_line_delays.h"
#include "tivala_messages.h"

#include <QMenu>
#include <fstream>
#include <functional>

namespace kv::test {
namespace {

using DocumentCommandsTest = EditorTest;

// Each case is a list of steps, functions that act on one open document. After running them the
// test goes back through the Undo command and compares with the state captured at the start, then
// forward through Redo and compares with the state captured at the end. The lambdas below build
// the steps; a step runs when the loop over the cases calls it.
TEST_F(DocumentCommandsTest, UndoingEverythingGivesTheOpenedAnimationAndRedoingTheEdited) {
    settings_.initialZoom = 2; // the canvas is shown, for its tools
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
    // Made with a larger canvas, 10 by 9, than the animations of the cases, so merging it has to
    // enlarge theirs.
    const std::string extra = WriteAnimation("extra.gif", {{9, 3}, {10, 4}}, 10, 9);
    const auto merge = Step(
        [extra](DocumentSlot& slot) { MergeDroppedFiles(slot, {QString::fromStdString(extra)}); });
    const auto run = [this](int id) {
        return Step([this, id](DocumentSlot& slot) { command(slot, id); });
    };
    // Puts the selection box in place without a drag. The flag has to go with it: commands such as
    // flip and cut are refused while kSelectionActive is clear, whatever the box holds.
    const auto select = [](int x, int y, int width, int height) {
        return Step([=](DocumentSlot& slot) {
            slot.anchorX = x;
            slot.anchorY = y;
            slot.extentX = width;
            slot.extentY = height;
            slot.flags |= kSelectionActive;
        });
    };
    // A picture of colours the palette lacks, put into a box as a click of
    // the paste placement does.
    const auto placePicture = [this](int x, int y, int width, int height) {
        return Step([=, this](DocumentSlot& slot) {
            QImage picture(width, height, QImage::Format_RGB32);
            picture.fill(qRgb(200, 17, 90));
            scripted_.services.clipboard = picture;
            // Set by hand because no tick runs here to notice the new picture. The Paste command
            // later in the same case is refused while this flag is clear.
            slot.flags |= kClipboardHasBitmap;
            slot.anchorX = x;
            slot.anchorY = y;
            slot.extentX = width;
            slot.extentY = height;
            // A failure here leaves this step only; the steps after it still run.
            ASSERT_TRUE(PlaceClipboardBitmap(slot));
        });
    };
    // An action that makes exactly one step of the history: something
    // changed, and one undo takes it back whole.
    const auto oneStep = [](Step action) {
        // Wraps another step and compares the undo count around it. An action that recorded
        // nothing would leave the count as it was, and one recorded in two parts would raise it by
        // 2; both fail.
        return Step([action](DocumentSlot& slot) {
            const size_t before = slot.history.UndoCount();
            action(slot);
            EXPECT_EQ(slot.history.UndoCount(), before + 1);
        });
    };
    // Each dialog command with the answer its script gives.
    const auto answered = [this](int id, const std::function<void(Dialog&)>& answer) {
        // The script is in place before the command opens its dialog, fills it through answer and
        // presses OK. It is removed afterwards, so that a later dialog does not get the same
        // answer.
        return Step([this, id, answer](DocumentSlot& slot) {
            SetDialogScript([answer](Dialog& dialog) {
                answer(dialog);
                dialog.command(kDidOk);
            });
            command(slot, id);
            SetDialogScript(nullptr);
        });
    };
    const auto reduceByCount = answered(doc_command::kReduceByCount, [](Dialog& dialog) {
        SetSpinValue(&dialog, reduce_by_count_dialog::kCountSpin, 2);
    });
    const auto reduceByTolerance = answered(doc_command::kReduceByTolerance, [](Dialog& dialog) {
        for (int id : {reduce_by_tolerance_dialog::kRedSpin, reduce_by_tolerance_dialog::kGreenSpin,
                       reduce_by_tolerance_dialog::kBlueSpin}) {
            SetSpinValue(&dialog, id, 8); // every colour in one group
        }
    });
    // A palette file of colours the animation does not have.
    const std::string paletteFile = (folder_.path() / "ramp.pal").string();
    {
        std::vector<char> bytes(768);
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Steps by 7 and wraps at 256: byte 36 is 252, byte 37 is 259 - 256 = 3.
            bytes[i] = char(i * 7 % 256);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a step loads it. Binary mode keeps the byte of value 10 from being
        // expanded where line ends are translated.
        std::ofstream(paletteFile, std::ios::binary).write(bytes.data(), std::streamsize(768));
    }
    const auto loadPalette =
        Step([paletteFile](DocumentSlot& slot) { LoadPalette(paletteFile.c_str(), slot); });
    // The time line's buttons, as a click sends them.
    const auto timeLine = [](int id) {
        return Step([id](DocumentSlot& slot) {
            ASSERT_NE(slot.timeLineView, nullptr);
            slot.timeLineView->command(id);
        });
    };
    // A click of the canvas at a pixel with a tool and colour 1.
    const auto click = [](int tool, uint32_t colour, int x, int y) {
        return Step([=](DocumentSlot& slot) {
            ASSERT_NE(slot.canvasView, nullptr);
            // Chosen only when it differs, so the second click of the text step meets the tool as
            // its first click left it.
            if (slot.tool != tool) {
                ChooseTool(slot, tool);
            }
            slot.colour1 = colour;
            // The cases name pixels of the picture, while mouse events need window coordinates.
            // Move, press and release all use the same point, which makes this a click and not a
            // drag.
            const CanvasPoint at = WindowFromPixel(slot, x, y);
            SendMouse(slot.canvasView, QEvent::MouseMove, Qt::LeftButton, at.x, at.y);
            SendMouse(slot.canvasView, QEvent::MouseButtonPress, Qt::LeftButton, at.x, at.y);
            SendMouse(slot.canvasView, QEvent::MouseButtonRelease, Qt::LeftButton, at.x, at.y);
        });
    };
    // The text tool: a click opens its dialog, a second click stamps the text.
    const QString family = test::InstalledFontFamily();
    const auto text = [this, family, click](int x, int y) {
        return Step([=, this](DocumentSlot& slot) {
            // assign replaces the queue, so a font left over from an earlier use does not answer
            // this dialog.
            scripted_.services.fonts.assign({FontChoice{family, 8}});
            SetDialogScript([](Dialog& dialog) {
                SetControlText(&dialog, text_dialog::kTextEntry, QStringLiteral("W"));
                dialog.command(kDidOk);
            });
            click(kToolText, 12, x, y)(slot);
            SetDialogScript(nullptr);
            // Taken after the first click, so that only the stamp is measured.
            const size_t before = slot.history.UndoCount();
            click(kToolText, 12, x, y)(slot); // stamps
            // With no font installed family is empty and nothing is stamped, so the count has to
            // stay as it was.
            EXPECT_EQ(slot.history.UndoCount(), family.isEmpty() ? before : before + 1);
        });
    };
    // Several lines of the block list chosen as Shift and Ctrl clicks would.
    const auto chooseLines = [](std::vector<int> lines) {
        return Step([lines](DocumentSlot& slot) {
            auto* box = static_cast<QListWidget*>(slot.blockList);
            box->setCurrentItem(box->item(lines.front()), QItemSelectionModel::ClearAndSelect);
            for (int line : lines) {
                box->item(line)->setSelected(true);
            }
        });
    };
    const auto range = [](uint8_t frames) {
        return Step([frames](DocumentSlot& slot) { slot.frameRange = frames; });
    };
    const auto speed = [answered](int id, const char* typed, bool delay) {
        // typed is kept as a pointer, which holds because the cases pass string literals, alive as
        // long as the program. The factor "2,5" is written with a comma and must still be
        // accepted, since its step has to add a change.
        return answered(id, [typed, delay](Dialog& dialog) {
            SetControlText(&dialog, delay ? speed_dialog::kDelayEntry : speed_dialog::kFactorEntry,
                           QString::fromLatin1(typed));
        });
    };
    // Exactly equal frames, or (tolerant) every frame alike.
    const auto dedupe = [answered](bool tolerant) {
        return answered(doc_command::kRemoveDuplicateFrames, [tolerant](Dialog& dialog) {
            // Otherwise the dialog is confirmed with the settings it opens with.
            if (tolerant) {
                SetCheck(&dialog, duplicate_frames_dialog::kTolerantRadio, true);
                SetSpinValue(&dialog, duplicate_frames_dialog::kPixelsSpin, 100);
                SetSpinValue(&dialog, duplicate_frames_dialog::kDifferenceSpin, 255);
            }
        });
    };
    const auto resize = [answered](int width, int height, bool smooth) {
        return answered(doc_command::kResizeAnimation, [=](Dialog& dialog) {
            // Keeping the aspect is switched off before the sizes are set, so that the height does
            // not depend on the width: the cropped 5 x 3 canvas goes to 9 x 4, which is another
            // ratio.
            SetCheck(&dialog, resize_dialog::kKeepAspectBox, false);
            SetSpinValue(&dialog, resize_dialog::kWidthSpin, width);
            SetSpinValue(&dialog, resize_dialog::kHeightSpin, height);
            SetCheck(&dialog, smooth ? resize_dialog::kSmoothRadio : resize_dialog::kNearestRadio,
                     true);
        });
    };
    // In its case this meets a 9 x 4 canvas after a quarter turn, so 4 x 9, and half of 9 is no
    // whole number: undo must bring back a size that doubling could not.
    const auto halfSize = answered(doc_command::kResizeAnimation, [](Dialog& dialog) {
        SetCheck(&dialog, resize_dialog::kPercentRadio, true);
        SetSpinValue(&dialog, resize_dialog::kPercentSpin, 50);
    });
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"frames reversed, played back and forth, deleted",
         {chooseLines({1, 3}), oneStep(run(doc_command::kReverseFrames)),
          onLine(1, doc_command::kYoyoFrames), chooseLines({2, 3}),
          oneStep(run(doc_command::kDeleteFrames))}},
        {"frames of the range kept, made transparent, cropped to their content",
         {onLine(2, doc_command::kDuplicateImage), range(kRangeFollowing),
          oneStep(run(doc_command::kKeepFrames)), range(kRangeAll),
          oneStep(click(kToolFill, 0, 1, 1)), range(kRangeCurrent),
          oneStep(run(doc_command::kCropToContent))}},
        {"frames timed and their duplicates merged",
         {onLine(1, doc_command::kDuplicateImage), oneStep(dedupe(false)),
          oneStep(speed(doc_command::kSpeedFrames, "2,5", false)), chooseLines({1, 2}),
          oneStep(speed(doc_command::kSetFrameDelays, "1", true)), delay(0, 30),
          oneStep(dedupe(true))}},
        {"the whole animation cropped, resized, turned and mirrored",
         {select(1, 1, 5, 3), oneStep(run(doc_command::kCropToSelection)),
          oneStep(resize(9, 4, false)), oneStep(run(doc_command::kRotateClockwise)),
          oneStep(run(doc_command::kFlipAnimationVertically)), oneStep(halfSize),
          oneStep(run(doc_command::kRotateHalf)), oneStep(resize(12, 7, true)),
          oneStep(run(doc_command::kRotateCounterClockwise)),
          oneStep(run(doc_command::kFlipAnimationHorizontally))}},
        {"delays", {delay(0, 40), delay(2, 0), delay(0, 41)}},
        {"time-line delays",
         {oneStep(timeLine(time_line::kLengthenCommand)), delay(1, 3),
          oneStep(timeLine(time_line::kShortenCommand)),
          oneStep(timeLine(time_line::kEqualiseCommand))}},
        {"palette loaded, then reduced by count and by tolerance",
         {oneStep(loadPalette), oneStep(reduceByCount), onLine(1, doc_command::kDuplicateImage),
          oneStep(reduceByTolerance)}},
        {"filled and written in",
         {oneStep(click(kToolFill, 9, 1, 1)), text(0, 0), onLine(2, doc_command::kDeleteBlock),
          oneStep(click(kToolFill, 11, 7, 5))}},
        {"blocks",
         {onLine(2, doc_command::kDeleteBlock), onLine(1, doc_command::kDuplicateImage),
          onLine(1, doc_command::kMoveBlockDown)}},
        {"merged file grows the canvas",
         {merge, delay(3, 12), onLine(4, doc_command::kDeleteBlock)}},
        {"mixed",
         {onLine(3, doc_command::kMoveBlockDown), delay(1, 99),
          onLine(2, doc_command::kDuplicateImage), onLine(1, doc_command::kDeleteBlock), merge}},
        {"selection flipped, cut, pasted in the canvas and as a new image",
         {select(1, 1, 4, 3), run(doc_command::kFlipVertically), run(doc_command::kCutSelection),
          select(4, 2, 3, 3), run(doc_command::kFlipBothWays), placePicture(3, 0, 2, 2),
          onLine(2, doc_command::kPasteImage), onLine(3, doc_command::kCutImage)}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot =
            open(WriteAnimation("u" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}, {4, 7}}));
        CanvasTick(slot); // the first tick shows the first frame
        const DocumentState opened = CaptureDocument(*slot.document);
        for (const Step& step : c.steps) {
            step(slot);
        }
        const DocumentState edited = CaptureDocument(*slot.document);
        // Without a difference here the comparison after the undo loop would prove nothing.
        ASSERT_NE(edited, opened);
        // The number of entries varies with the case, so the loop asks the history when to stop.
        // Going through the command tests its own condition as well.
        while (slot.history.CanUndo()) {
            command(slot, doc_command::kUndo);
        }
        EXPECT_EQ(CaptureDocument(*slot.document), opened)
            << Difference(opened, CaptureDocument(*slot.document));
        // Nothing was saved in between, so the opened state is also the unmodified one.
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
        // The history holds one change, so there is something to redo exactly when it has been
        // undone. The keys go undo, redo, undo, redo, with Ctrl+Y and Ctrl+Shift+Z as two ways to
        // redo.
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
        // Refers to the row of this round, so it is removed before the next one begins.
        SetDialogScript([&c](Dialog& dialog) {
            if (c.kind == kCommentBlock) {
                SetControlText(&dialog, comment_dialog::kTextMle, QStringLiteral("hello"));
            }
            dialog.command(c.button);
        });
        command(slot, c.command);
        SetDialogScript(nullptr);
        // A cancelled dialog must leave no trace: the same document, no history entry and no
        // modified mark. With nothing to undo, the rest of the round is skipped.
        if (c.button == kDidCancel) {
            EXPECT_EQ(CaptureDocument(*slot.document), opened);
            EXPECT_FALSE(slot.history.CanUndo());
            EXPECT_FALSE(slot.flags & kModified);
            continue;
        }
        // After the first image, listed, and gone again with one undo.
        ASSERT_EQ(list(slot)->count(), 4);
        // Entry 0 is the header and 1 the first image, so the new block is entry 2 and the second
        // image moves to 3. The kind is asserted because the cast to CommentBlock below relies on
        // it.
        ASSERT_EQ(slot.blockTable[2]->kind, c.kind);
        EXPECT_TRUE(slot.flags & kModified);
        if (c.kind == kCommentBlock) {
            const DataBuffer& text = static_cast<const CommentBlock*>(slot.blockTable[2])->text;
            // Built from the stored length, so no terminator is assumed and surplus characters
            // would show.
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
    // The header line stands for the animation as a whole, so Properties opens the dialog with the
    // canvas size.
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
    // The captured state covers the document alone, so the window is checked separately: it grows
    // as the canvas goes from 8 to 400 wide, and undo has to shrink it again.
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
        // Snapping comes first and the dots second, so {false, true} is a grid that is drawn
        // without snapping.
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
        // Both grid flags are off at this point; confirming the dialog stores the steps and also
        // turns snapping on.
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

TEST_F(DocumentCommandsTest, ToolPenMaskAndRangeCommandsSetTheSlotAndTheToolsMenuMarks) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("t.gif", {{2, 5}, {3, 6}}));
    ASSERT_TRUE(slot.flags & kEditMode);
    // Compared as a group, so a flag left on from an earlier row fails just like a missing one. No
    // row expects kEraseMask.
    constexpr uint32_t kMaskBits = kMaskActive | kMaskEditing | kEraseMask;
    struct Case {
        // Tool commands are 100 plus the tool, so 104 is tool 4. Pen sizes and ranges count from
        // their own bases: 66 gives size 1 and 73 size 8, 87 gives range 0 and 90 range 3.
        std::vector<int> commands;
        int tool;
        int penSize;
        // kMaskSwitch turns the mask on and, from active, off again. kMaskEdit goes from active to
        // editing, which replaces the active flag instead of joining it, and a second time returns
        // to active. kMaskClear after kMaskEdit leaves no flag.
        uint32_t mask;
        int range;
    };
    // Each case goes on from the state the one before it left.
    const Case cases[] = {
        {{102}, kToolLine, 1, 0, 0},
        {{108, 73}, kToolPicker, 8, 0, 0},
        {{104, 66, 89}, kToolEllipse, 1, 0, 2},
        {{doc_command::kMaskSwitch}, kToolEllipse, 1, kMaskActive, 2},
        {{doc_command::kMaskEdit}, kToolEllipse, 1, kMaskEditing, 2},
        {{doc_command::kMaskEdit, 90}, kToolEllipse, 1, kMaskActive, 3},
        {{doc_command::kMaskSwitch, 87}, kToolEllipse, 1, 0, 0},
        {{doc_command::kMaskEdit, doc_command::kMaskClear, 106}, kToolText, 1, 0, 0},
    };
    // The first row expects size 1 without a pen command, so the size is fixed here.
    slot.penSize = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.commands));
        slot.flags |= kSelectionActive;
        for (int id : c.commands) {
            command(slot, id);
        }
        EXPECT_EQ(slot.tool, c.tool);
        EXPECT_EQ(slot.chosenTool, c.tool);
        EXPECT_EQ(slot.penSize, c.penSize);
        EXPECT_EQ(slot.flags & kMaskBits, c.mask);
        EXPECT_EQ(slot.frameRange, c.range);
        if (c.commands.front() > 100) {
            EXPECT_FALSE(slot.flags & kSelectionActive); // a new tool drops the selection
        }
        // Qt emits this just before a menu opens; emitting it by hand lets the menu bring its
        // marks up to date without being shown.
        emit slot.menu->submenu(kDocToolsMenu)->aboutToShow();
        // The unchosen items are checked too, so an old mark left in place fails.
        for (int tool : {1, 2, 3, 4, 5, 6, 8}) {
            EXPECT_EQ(slot.menu->itemChecked(100 + tool), tool == c.tool) << tool;
        }
        for (int size = 1; size <= 9; ++size) {
            EXPECT_EQ(slot.menu->itemChecked(doc_command::kPenSizeBase + size), size == c.penSize)
                << size;
        }
        for (int range = 0; range <= 3; ++range) {
            EXPECT_EQ(slot.menu->itemChecked(doc_command::kRangeBase + range), range == c.range)
                << range;
        }
        // The item names what it would do next: off while the mask is active, on otherwise, which
        // includes the time it is being edited.
        EXPECT_EQ(slot.menu->itemText(doc_command::kMaskSwitch),
                  QString::fromUtf8(
                      MessageText((c.mask & kMaskActive) ? MSG_MENU_MASK_OFF : MSG_MENU_MASK_ON)));
    }
}

TEST_F(DocumentCommandsTest, SelectionAndPasteItemsAreEnabledOnlyWhenTheyCanAct) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("s.gif", {{2, 5}, {3, 6}}));
    constexpr int kNeedSelection[] = {116, 119, 120, 121, 122, 123, 124};
    const auto tick = [&slot] {
        // The clipboard is looked at once in kClipboardPollTicks ticks, so this many are sure to
        // include one look.
        for (int n = 0; n < kClipboardPollTicks; ++n) {
            CanvasTick(slot);
        }
    };
    // The selection carries over from row to row: the third runs no command and still expects the
    // selection that Select all made in the second, and the fourth drops it by choosing a tool.
    struct Case {
        const char* name;
        int command;         // 0: none
        bool picture;        // on the clipboard
        uint32_t extraFlags; // set before the ticks
        bool selection;
        bool paste;
    };
    const Case cases[] = {
        {"nothing selected, empty clipboard", 0, false, 0, false, false},
        {"select all", 100, false, 0, true, false},
        {"a picture on the clipboard", 0, true, 0, true, true},
        {"a new tool drops the selection", 102, true, 0, false, true},
        {"no paste while the mask is edited", 0, true, kMaskEditing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.picture) {
            scripted_.services.clipboard = QImage(3, 2, QImage::Format_RGB32);
        } else {
            scripted_.services.clipboard.reset();
        }
        if (c.command != 0) {
            command(slot, c.command);
        }
        // The flags are changed here without a command, so a menu refresh is asked for by hand and
        // carried out by the ticks.
        slot.flags |= c.extraFlags | kMenuUpdatePending;
        tick();
        for (int id : kNeedSelection) {
            EXPECT_EQ(slot.menu->itemEnabled(id), c.selection) << id;
        }
        EXPECT_EQ(slot.menu->itemEnabled(doc_command::kPasteInCanvas), c.paste);
        // Only the extra flags are taken back, so kMaskEditing does not reach a later row while
        // the selection stays.
        slot.flags &= ~c.extraFlags;
    }
}

// A command whose condition does not hold is refused, whoever sends it (a key
// or an option window as well as the menu), and its item stays disabled even
// when the window would enable it. Each state would let the handler act.
TEST_F(DocumentCommandsTest, CommandsWhoseConditionFailsAreNotRunAndStayDisabled) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("c.gif", {{2, 5}, {3, 6}}));
    CanvasTick(slot);
    ASSERT_TRUE(slot.flags & kEditMode);
    // A size that no row asks for: the pen row sends 5, so a command that ran would show.
    slot.penSize = 2;
    // A box left over from a dropped selection, and a picture the clipboard
    // has but the window has not yet seen.
    slot.anchorX = 1;
    slot.anchorY = 1;
    slot.extentX = 4;
    slot.extentY = 3;
    slot.flags &= ~(kSelectionActive | kClipboardHasBitmap);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(200, 17, 90));
    // Set after the last tick, so no poll sees it and kClipboardHasBitmap stays clear through all
    // the rows.
    scripted_.services.clipboard = picture;
    struct Case {
        const char* name;
        int command;
        uint32_t clearFlags; // cleared before the command, set again after it
        int line;            // the block list's selected line
    };
    const Case cases[] = {
        {"flip without a selection", doc_command::kFlipVertically, 0, 1},
        {"copy without a selection", doc_command::kCopySelection, 0, 1},
        {"cut without a selection", doc_command::kCutSelection, 0, 1},
        {"rotation handle without a selection", doc_command::kRotationHandle, 0, 1},
        {"pen size outside edit mode", doc_command::kPenSizeBase + 5, kEditMode, 1},
        {"paste in the canvas, clipboard not seen", doc_command::kPasteInCanvas, 0, 1},
        {"paste an image, clipboard not seen", doc_command::kPasteImage, 0, 1},
        {"copy the header line as an image", doc_command::kCopyImage, 0, 0},
        {"undo with nothing done", doc_command::kUndo, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectLine(slot, c.line);
        slot.flags &= ~c.clearFlags;
        const DocumentState before = CaptureDocument(*slot.document);
        // Kept apart because some of these commands would change the slot and not the document,
        // which the captured state cannot show.
        const int tool = slot.tool;
        const uint32_t track = slot.trackState;
        const int lines = list(slot)->count();
        EXPECT_FALSE(DocumentCommandAvailable(slot, c.command));
        // Called directly, not through the command helper, for its result: false says the command
        // was refused.
        EXPECT_FALSE(RunDocumentCommand(slot, c.command));
        EXPECT_EQ(CaptureDocument(*slot.document), before);
        // A copy or cut that ran would have replaced the picture.
        EXPECT_EQ(scripted_.services.clipboard, picture);
        EXPECT_EQ(slot.penSize, 2);
        EXPECT_EQ(slot.tool, tool);
        EXPECT_EQ(slot.trackState, track);
        EXPECT_EQ(list(slot)->count(), lines);
        EnableDocumentMenuItem(slot, c.command, true);
        EXPECT_FALSE(slot.menu->itemEnabled(c.command));
        // Put back so that the next row begins in edit mode.
        slot.flags |= c.clearFlags;
    }
}

TEST_F(DocumentCommandsTest, NoMenuItemWithoutAHandlerIsShown) {
    DocumentSlot& slot = open(WriteAnimation("m.gif", {{2, 5}, {3, 6}}));
    for (const MenuItemSpec& item : DocumentMenuItems()) {
        if (item.kind == MenuItemKind::Item) {
            // Works both ways: an item with no handler must be absent, and one with a handler must
            // be there.
            EXPECT_EQ(slot.menu->hasItem(item.id), HasDocumentCommand(item.id)) << item.id;
        }
    }
    // The Tools menu ends with Optimise after the selection's items, none of
    // them empty.
    const QList<QAction*> tools = slot.menu->submenu(kDocToolsMenu)->actions();
    ASSERT_FALSE(tools.isEmpty());
    EXPECT_EQ(tools.back(), slot.menu->action(doc_command::kOptimise));
    EXPECT_TRUE(tools.contains(slot.menu->action(doc_command::kRotationHandle)));
    for (const QAction* action : tools) {
        EXPECT_NE(action->text(), text(MSG_DOC_MENU_SELECTION_EMPTY_1));
    }
    // The Drawing tool menu's Selection item (key S) chooses the selection tool.
    ASSERT_TRUE(RunDocumentCommand(slot, 101));
    // Tool command 101 came first, so this one has to make a change instead of finding its tool
    // chosen already.
    ASSERT_TRUE(RunDocumentCommand(slot, 107));
    EXPECT_EQ(slot.tool, kToolSelection);
    EXPECT_EQ(slot.chosenTool, kToolSelection);
}

} // namespace
} // namespace kv::test
