// The Frames menu of the document window: several lines of the block list
// chosen with Shift and Ctrl clicks, the frames its commands act on (the
// selection, the frame range, or the whole animation), when its items can
// act, and what its commands leave in every view.

#include "block_list.h"
#include "canvas_timer.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_commands.h"
#include "document_menus.h"
#include "document_state.h"
#include "editor_test.h"
#include "frame_range.h"
#include "menu.h"
#include "speed_dialog.h"
#include "tivala_messages.h"

#include <QMenu>
#include <QMouseEvent>
#include <set>

namespace kv::test {
namespace {

using FramesMenuTest = EditorTest;
using namespace doc_command;

// A left click on a line of the block list with modifier keys held.
void ClickLine(DocumentSlot& slot, int line, Qt::KeyboardModifiers modifiers) {
    // The cast is unchecked, so slot.blockList must really hold a QListWidget. Rows count from 0
    // with the header line first, and the row must exist, or there is no rectangle to click in.
    QListWidget* box = static_cast<QListWidget*>(slot.blockList);
    QWidget* viewport = box->viewport();
    const QPointF at = box->visualItemRect(box->item(line)).center();
    const QPointF global = viewport->mapToGlobal(at);
    // The events go to the viewport, which receives an item view's mouse input, and sendEvent
    // returns only when each is handled. As in real Qt input, the button counts as held on the
    // press and no longer on the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        modifiers);
    QCoreApplication::sendEvent(viewport, &release);
}

std::set<int> SelectedLines(DocumentSlot& slot) {
    std::set<int> lines;
    const QListWidget* box = static_cast<QListWidget*>(slot.blockList);
    for (int line = 0; line < box->count(); ++line) {
        if (box->item(line)->isSelected()) {
            lines.insert(line);
        }
    }
    return lines;
}

// The positions (from 0) of frames among the document's images.
std::vector<int> FrameIndexes(const DocumentSlot& slot, const std::vector<ImageBlock*>& frames) {
    // The result follows the order of frames, not of the document, so a comparison also checks the
    // order in which ChosenFrames hands them out. A frame that is not among the images adds
    // nothing, which shows as a shorter vector.
    std::vector<int> indexes;
    for (const ImageBlock* frame : frames) {
        int index = 0;
        for (const ImageBlock* image : Images(*slot.document)) {
            if (image == frame) {
                indexes.push_back(index);
                break;
            }
            ++index;
        }
    }
    return indexes;
}

// The test colour (1 to 15) of each image, in order.
std::vector<int> FrameColours(const DocumentSlot& slot) {
    std::vector<int> colours;
    for (const ImageBlock* image : Images(*slot.document)) {
        // The first pixel stands for the whole image, so this suits test frames of one colour that
        // use the global table. The division drops the low four bits: red values 80 to 95 all give
        // 5.
        colours.push_back(slot.document->globalColours[image->pixels[0]].red / 16);
    }
    return colours;
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;

TEST_F(FramesMenuTest, ShiftClickExtendsAndCtrlClickTogglesWhileTheClickedLineIsShown) {
    struct Click {
        int line;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::set<int> selected;
        int current; // the line shown by the canvas and the time line
    };
    // Shift runs from the last line clicked without it. After 2 and Shift 5, Shift 3 still starts
    // at 2 and leaves {2, 3}; after 1 and Ctrl 3, Ctrl with Shift at 5 adds 3 to 5 and keeps 1.
    const Case cases[] = {
        {"a click selects one line", {{2, kNone}}, {2}, 2},
        {"shift extends down", {{2, kNone}, {4, kShift}}, {2, 3, 4}, 4},
        {"shift extends up", {{4, kNone}, {1, kShift}}, {1, 2, 3, 4}, 1},
        {"shift again moves the end", {{2, kNone}, {5, kShift}, {3, kShift}}, {2, 3}, 3},
        {"ctrl adds lines", {{1, kNone}, {3, kCtrl}, {5, kCtrl}}, {1, 3, 5}, 5},
        {"ctrl takes a line out", {{2, kNone}, {4, kShift}, {3, kCtrl}}, {2, 4}, 3},
        {"ctrl and shift add a run",
         {{1, kNone}, {3, kCtrl}, {5, kCtrl | kShift}},
         {1, 3, 4, 5},
         5},
        {"a plain click starts over", {{2, kNone}, {4, kShift}, {5, kNone}}, {5}, 5},
    };
    DocumentSlot& slot = open(WriteAnimation("sel.gif", {{2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain click on the header drops the selection and the starting line left by the case
        // before, since all cases share one document.
        ClickLine(slot, 0, kNone);
        for (const Click& click : c.clicks) {
            ClickLine(slot, click.line, click.modifiers);
        }
        EXPECT_EQ(SelectedLines(slot), c.selected);
        EXPECT_EQ(list(slot)->currentRow(), c.current);
        EXPECT_EQ(slot.listSelection, c.current);
        EXPECT_EQ(slot.selectedBlock, slot.blockTable[size_t(c.current)]);
        // The canvas gets its tick before the frame is compared; the list row and the selected
        // block must already be right without one.
        CanvasTick(slot);
        EXPECT_EQ(slot.currentFrame, c.current - 1);
        // Several lines are the frames chosen; one line stands for none.
        std::vector<int> chosen;
        if (c.selected.size() > 1) {
            for (int line : c.selected) {
                chosen.push_back(line - 1);
            }
        }
        EXPECT_EQ(FrameIndexes(slot, ChosenFrames(slot)), chosen);
    }
}

TEST_F(FramesMenuTest, WithoutSeveralLinesTheFrameRangeOrNothingIsChosen) {
    struct Case {
        const char* name;
        std::vector<int> lines; // selected, the first one current
        uint8_t range;
        std::vector<int> chosen; // frame positions, in document order
    };
    const Case cases[] = {
        {"one line, current frame only: the whole animation", {3}, kRangeCurrent, {}},
        {"no line but the header", {0}, kRangeCurrent, {}},
        {"one line, frames following", {3}, kRangeFollowing, {2, 3}},
        {"one line, frames preceding", {3}, kRangePreceding, {0, 1, 2}},
        {"one line, every frame", {2}, kRangeAll, {0, 1, 2, 3}},
        {"several lines before the range", {4, 2}, kRangeFollowing, {1, 3}},
        {"the header line among them is no frame", {0, 2, 3}, kRangeCurrent, {1, 2}},
    };
    DocumentSlot& slot = open(WriteAnimation("range.gif", {{2, 5}, {3, 6}, {4, 7}, {5, 8}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // selectLine makes the first line current; setSelected then adds the others without moving
        // the current line, which the ranges are measured from.
        selectLine(slot, c.lines.front());
        for (int line : c.lines) {
            list(slot)->item(line)->setSelected(true);
        }
        slot.frameRange = c.range;
        EXPECT_EQ(FrameIndexes(slot, ChosenFrames(slot)), c.chosen);
    }
}

TEST_F(FramesMenuTest, ItemsAreEnabledOnlyWhenTheyCanActAndRefusedOtherwise) {
    settings_.initialZoom = 2;
    struct Case {
        const char* name;
        std::vector<TestFrame> frames;
        std::vector<int> lines; // selected
        bool selectionBox;
        std::set<int> enabled; // among the items below
    };
    constexpr int kItems[] = {kDeleteFrames,
                              kKeepFrames,
                              kReverseFrames,
                              kYoyoFrames,
                              kSpeedFrames,
                              kSetFrameDelays,
                              kRemoveDuplicateFrames,
                              kResizeAnimation,
                              kCropToSelection,
                              kCropToContent,
                              kRotateHalf,
                              kFlipAnimationVertically};
    const std::set<int> always = {kSpeedFrames,   kSetFrameDelays, kResizeAnimation,
                                  kCropToContent, kRotateHalf,     kFlipAnimationVertically};
    const auto with = [&always](std::set<int> more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    const std::vector<TestFrame> three = {{2, 5}, {3, 6}, {4, 7}};
    // Delete and Keep need a real part of the animation: two of three will do, one line or all
    // three will not. Yoyo is the other way round here, offered for the whole animation but not
    // for two of three.
    const Case cases[] = {
        {"nothing chosen",
         three,
         {1},
         false,
         with({kReverseFrames, kYoyoFrames, kRemoveDuplicateFrames})},
        {"two of three chosen",
         three,
         {1, 2},
         false,
         with({kDeleteFrames, kKeepFrames, kReverseFrames, kRemoveDuplicateFrames})},
        {"every frame chosen",
         three,
         {1, 2, 3},
         false,
         with({kReverseFrames, kYoyoFrames, kRemoveDuplicateFrames})},
        {"one frame", {{2, 5}}, {1}, false, always},
        {"a selection box", {{2, 5}}, {1}, true, with({kCropToSelection})},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot = open(WriteAnimation("e" + std::to_string(n++) + ".gif", c.frames));
        CanvasTick(slot);
        selectLine(slot, c.lines.front());
        for (int line : c.lines) {
            list(slot)->item(line)->setSelected(true);
        }
        if (c.selectionBox) {
            command(slot, kSelectAll);
        }
        // The menu as it opens.
        QMenu* menu = slot.menu->submenu(kDocFramesMenu);
        ASSERT_NE(menu, nullptr);
        // Emitting the signal runs what opening the menu would, without a popup that waits for the
        // user; the item states are read only after it.
        emit menu->aboutToShow();
        EXPECT_EQ(slot.owner->hintNumber, MSG_HINT_FRAMES_MENU);
        const DocumentState before = CaptureDocument(*slot.document);
        for (int id : kItems) {
            const bool enabled = c.enabled.count(id) != 0;
            EXPECT_EQ(slot.menu->itemEnabled(id), enabled) << id;
            if (!enabled) {
                // The command is run directly, past the disabled item, so the refusal must come
                // from RunDocumentCommand itself. It has to return false and leave document and
                // history as they were.
                EXPECT_FALSE(RunDocumentCommand(slot, id)) << id;
            }
        }
        EXPECT_EQ(CaptureDocument(*slot.document), before);
        EXPECT_FALSE(slot.history.CanUndo());
        // Each item has a hint of its own while the pointer is on it.
        emit menu->hovered(slot.menu->action(kYoyoFrames));
        EXPECT_EQ(slot.owner->hintNumber, MSG_HINT_YOYO_FRAMES);
        menu->hide();
    }
}

TEST_F(FramesMenuTest, ChosenFramesAreActedOnAndStayChosenForTheNextCommand) {
    DocumentSlot& slot = open(WriteAnimation("act.gif", {{2, 5}, {3, 6}, {4, 7}, {5, 8}}));
    ClickLine(slot, 1, kNone);
    ClickLine(slot, 3, kShift);
    command(slot, kReverseFrames);
    EXPECT_EQ(FrameColours(slot), (std::vector<int>{4, 3, 2, 5}));
    // The speed command below relies on these lines staying selected, as no line is clicked again
    // before it.
    EXPECT_EQ(SelectedLines(slot), (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(slot.flags & kModified);
    EXPECT_EQ(slot.history.UndoCount(), 1u);
    // The same frames, twice as fast: the fourth keeps its delay.
    SetDialogScript([](Dialog& dialog) {
        EXPECT_TRUE(IsChecked(&dialog, speed_dialog::kFactorRadio));
        SetControlText(&dialog, speed_dialog::kFactorEntry, QStringLiteral("2"));
        dialog.command(kDidOk);
    });
    // The script must be set before the command, since the dialog is answered while the command
    // runs, and is cleared afterwards so that it answers no later dialog.
    command(slot, kSpeedFrames);
    SetDialogScript(nullptr);
    std::vector<int> delays;
    for (const ImageBlock* image : Images(*slot.document)) {
        delays.push_back(image->delay);
    }
    ASSERT_EQ(delays.size(), 4u);
    // 7, 6 and 5 halved with the rounding carried keep their total of 9.
    EXPECT_EQ(delays[0] + delays[1] + delays[2], 9);
    // The exact halves are 3.5, 3 and 2.5, so where the carried rounding falls is left open and
    // only the total is fixed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(delays[i] == 3 || delays[i] == 4 || delays[i] == 2) << i;
    }
    EXPECT_EQ(delays[3], 8);
    EXPECT_EQ(slot.history.UndoCount(), 2u);
    // Crop to content finds nothing to cut from opaque frames: it says so.
    const size_t boxes = shownTexts().size();
    command(slot, kCropToContent);
    ASSERT_EQ(shownTexts().size(), boxes + 1);
    EXPECT_EQ(shownTexts().back(), text(MSG_ERR_NOTHING_TO_CROP));
    EXPECT_EQ(slot.history.UndoCount(), 2u);
}

} // namespace
} // namespace kv::test
