// Document windows: the geometry of a window with every panel, the block
// list's gestures and what every view shows after structural changes, keys
// typed into the time line, playback, the menu items of a one-image
// animation and the title that follows the change history.

#include "block_list.h"
#include "canvas_coordinates.h"
#include "canvas_timer.h"
#include "control_ids.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_layout.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_state.h"
#include "document_window.h"
#include "editor_test.h"
#include "frame_window.h"
#include "image_properties_dialog.h"
#include "menu.h"
#include "qt_input.h"
#include "system_metrics.h"
#include "time_line.h"
#include "tivala_messages.h"

#include <QAbstractSpinBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

namespace kv::test {
namespace {

using DocumentWindowTest = EditorTest;

// Opens a 32 by 32 image at zoom 1 with the panels SetUp asked for and derives the window's size
// by hand, so a changed panel height, border or clamp in the layout shows up as a wrong number
// here.
TEST_F(DocumentWindowTest, WindowWithEveryPanelAtZoomOneIsCentredAroundTheImage) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("a.gif", {{2, 10}, {3, 20}}, 32, 32));
    ASSERT_EQ(slot.zoom, 1);
    ASSERT_EQ(slot.panelFlags, uint32_t(kPanelAll & ~kPanelHints));
    const SystemMetrics& m = CurrentSystemMetrics();

    // Column of the left windows: 90 + 90 + 30 + 30 + 30 + 90.
    const int column = 360;
    // Minimum height inside the frame: the whole column of 360 above the editor's title bar and
    // 48, the status text's 14 and the time line's 110. With less, the tools window at the
    // column's foot would reach down into the time line.
    const int innerHeight = column + m.titleBarHeight + 48 + 14 + 110;
    const int innerWidth = 190 + 120;
    EXPECT_EQ(slot.minWidth, innerWidth + 2 * m.sizeBorderWidth);
    EXPECT_EQ(slot.minHeight,
              innerHeight + 2 * m.sizeBorderHeight + m.titleBarHeight + m.menuHeight);
    // Comes to minWidth - 68 + borderWidth + vScrollWidth, so for an image this small the minimum
    // width decides unless the border and scroll bar together exceed 68. The height works the same
    // way, with 32 - 360 = -328 in place of -68.
    const int width = 32 + slot.minWidth - 100 + m.borderWidth + m.vScrollWidth;
    const int height =
        32 + slot.minHeight - column + m.titleBarHeight + m.hScrollHeight + m.borderHeight;
    // The order of the clamps matters: the screen limits the wanted size first, then the minimum
    // is applied, so on a screen smaller than the minimum the window keeps its minimum size.
    const int expectedWidth = std::max(std::min(width, m.screenWidth), slot.minWidth);
    const int expectedHeight = std::max(std::min(height, m.screenHeight), slot.minHeight);
    EXPECT_EQ(slot.frameWindow->frameGeometry(),
              (PmRect{(m.screenWidth - expectedWidth) / 2, (m.screenHeight - expectedHeight) / 2,
                      expectedWidth, expectedHeight}));

    // The layout is computed from the client window's real size, not from the sums above, so the
    // rectangles below hold even where the screen limited the window.
    const int cx = slot.clientWindow->width();
    const int cy = slot.clientWindow->height();
    const ClientLayout layout = ComputeClientLayout(slot, cx, cy);
    const int editor = 48 + m.titleBarHeight;
    // A PmRect counts y upwards from the bottom edge. The status text therefore lies at the very
    // bottom, with the palette editor, the time line and then the block list and canvas area
    // stacked above it.
    EXPECT_EQ(layout.statusText, (PmRect{0, 0, cx, 14}));
    EXPECT_EQ(layout.paletteEditor, (PmRect{0, 14, cx, editor}));
    EXPECT_EQ(layout.timeLine, (PmRect{0, 14 + editor, cx, 110}));
    const int bottom = 14 + editor + 110;
    EXPECT_EQ(layout.blockList, (PmRect{cx - 120, bottom, 120, cy - bottom}));
    // The column from the top down.
    EXPECT_EQ(layout.columnWidth, 90);
    // The y values fall by the height of each window: 90, then 30 three times, then 90 twice,
    // which ends at cy - 360 for the tools window.
    EXPECT_EQ(layout.magnifier, (PmRect{0, cy - 90, 90, 90}));
    EXPECT_EQ(layout.maskWindow, (PmRect{0, cy - 120, 90, 30}));
    EXPECT_EQ(layout.rangeWindow, (PmRect{0, cy - 150, 90, 30}));
    EXPECT_EQ(layout.gridWindow, (PmRect{0, cy - 180, 90, 30}));
    EXPECT_EQ(layout.selectionWindow, (PmRect{0, cy - 270, 90, 90}));
    EXPECT_EQ(layout.toolsWindow, (PmRect{0, cy - 360, 90, 90}));
    EXPECT_EQ(layout.canvasAreaWidth, cx - 90 - 120);
    EXPECT_EQ(layout.canvasAreaHeight, cy - bottom);
    // The canvas frame sits against the column, at the top.
    const QRect canvas = slot.canvasFrame->geometry();
    EXPECT_EQ(canvas.left(), 90);
    // Qt geometry counts from the top, unlike the layout's rectangles, so 0 is the upper edge
    // here.
    EXPECT_EQ(canvas.top(), 0);
    EXPECT_TRUE(slot.statusText->isVisible());
    EXPECT_TRUE(list(slot)->isVisible());
}

// Toggles one window at a time and puts it back before the next, so each is checked against a
// layout in which all the others are in place.
TEST_F(DocumentWindowTest, ToolWindowsAndPalettePanelTakeTheirPlacesAndFollowThePanelBits) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("w.gif", {{2, 10}, {3, 20}}, 32, 32));
    // Computes the layout afresh at each call, because the panel bits in the slot change between
    // the checks.
    const auto placeOf = [&slot](int command) {
        const ClientLayout layout =
            ComputeClientLayout(slot, slot.clientWindow->width(), slot.clientWindow->height());
        switch (command) {
        case doc_command::kToggleTools:
            return layout.toolsWindow;
        case doc_command::kToggleSelectionWindow:
            return layout.selectionWindow;
        case doc_command::kToggleMaskWindow:
            return layout.maskWindow;
        case doc_command::kToggleGridWindow:
            return layout.gridWindow;
        case doc_command::kToggleRangeWindow:
            return layout.rangeWindow;
        case doc_command::kToggleMagnifier:
            return layout.magnifier;
        default:
            // Reached by kTogglePalette, the one command in the table without a case of its own.
            return layout.paletteEditor;
        }
    };
    const struct {
        int command;
        QWidget* window;
        const char* className;
    } windows[] = {
        {doc_command::kToggleTools, slot.toolsWindow, "Goutils"},
        {doc_command::kToggleSelectionWindow, slot.selectionWindow, "Gsel"},
        {doc_command::kToggleMaskWindow, slot.maskWindow, "Gmasque"},
        {doc_command::kToggleGridWindow, slot.gridWindow, "Ggrille"},
        {doc_command::kToggleRangeWindow, slot.rangeWindow, "Gportee"},
        {doc_command::kToggleMagnifier, slot.magnifierWindow, "GLoupe"},
        {doc_command::kTogglePalette, slot.editorFrame, nullptr},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.command);
        ASSERT_NE(w.window, nullptr);
        EXPECT_EQ(w.window->parentWidget(), slot.clientWindow);
        // The palette's frame has no name to compare. The view inside it is checked by name after
        // the loop.
        if (w.className != nullptr) {
            EXPECT_EQ(w.window->objectName(), QString::fromLatin1(w.className));
        }
        // Shown where the layout reserves it; hidden and shown again by its
        // View command.
        for (const bool shown : {true, false, true}) {
            EXPECT_EQ(w.window->isVisible(), shown);
            if (shown) {
                const PmRect place = placeOf(w.command);
                const int cy = slot.clientWindow->height();
                // Turns the layout's bottom-up y into Qt's top-down one: the magnifier, at y = cy
                // - 90 and 90 high, gets cy - (cy - 90) - 90 = 0, the top edge.
                EXPECT_EQ(w.window->geometry(),
                          QRect(place.x, cy - place.y - place.cy, place.cx, place.cy));
            }
            command(slot, w.command);
        }
        // The loop toggles three times from shown, so it ends with the window hidden. This fourth
        // toggle shows it again for the next round.
        command(slot, w.command);
        EXPECT_TRUE(w.window->isVisible());
    }
    ASSERT_NE(slot.editorView, nullptr);
    EXPECT_EQ(slot.editorView->objectName(), QStringLiteral("GEdit"));
}

// Drives the line tool through real mouse events, then takes the line back with the keyboard,
// which covers the path from the pointer to the pixels and from the accelerator to the change
// history.
TEST_F(DocumentWindowTest, LineChosenByCommandIsDrawnWithTheMouseAndUndoneWithControlZ) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("l.gif", {{2, 10}, {3, 20}}, 12, 8));
    ASSERT_TRUE(slot.flags & kEditMode);
    CanvasTick(slot); // the first tick shows the first frame
    ASSERT_NE(slot.currentImage, nullptr);
    slot.frameWindow->activateWindow();
    // Activation arrives through the event queue, so the test pumps events until the window
    // reports it, for at most 100 rounds of up to 50 ms, about five seconds. The assertion after
    // the loop fails if it never came.
    for (int round = 0; round < 100 && !slot.frameWindow->isActiveWindow(); ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(slot.flags & kDocumentActive); // the canvas follows the pointer only then
    command(slot, 102);
    slot.colour1 = 9;
    QWidget* view = slot.canvasView;
    const auto at = [&slot](int column, int row) { return WindowFromPixel(slot, column, row); };
    // Writes a row of pixels as text, one character for each colour index from '0' up, so a
    // mismatch prints as a readable row. It reads slot.currentImage at each call and so needs a
    // tick to have set one.
    const auto row = [&slot](int r) {
        std::string pixels;
        for (uint32_t x = 0; x < slot.document->canvasWidth; ++x) {
            pixels += char('0' + slot.currentImage->pixels[r * slot.document->canvasWidth + x]);
        }
        return pixels;
    };
    const std::string before3 = row(3);
    const std::string before2 = row(2);
    const CanvasPoint start = at(2, 3);
    const CanvasPoint end = at(8, 3);
    // The line takes two clicks, one at each end, with a move between them and no button held.
    ClickAt(view, start.x, start.y);
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, end.x, end.y);
    ClickAt(view, end.x, end.y);

    std::string drawn = before3;
    // Both end points belong to the line: columns 2 to 8 are seven pixels, so row 3 goes from
    // 222222222222 to 229999999222.
    drawn.replace(2, 7, "9999999");
    EXPECT_EQ(row(3), drawn);
    // The row next to the line must stay as it was, which shows that the pen is one pixel thick.
    EXPECT_EQ(row(2), before2);
    EXPECT_TRUE(slot.flags & kModified);

    view->setFocus();
    PressKey(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(row(3), before3);
    // Undoing the only change brings the document back to what the file holds, so the modified
    // flag must go too.
    EXPECT_FALSE(slot.flags & kModified);
}

// Goes through the other mode before each case, so the expected ending cannot be a text left from
// opening the window: it must be written again after the change of zoom.
TEST_F(DocumentWindowTest, StatusLineIsWrittenAtTheFirstTickInEitherMode) {
    struct Case {
        int zoom;
        QString expected; // how the text ends
    };
    const Case cases[] = {
        {0, QStringLiteral("1/2 8:6")}, // frame of frames, preview size
        {2, QStringLiteral("  0/0")},   // the pointer's pixel
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // Each case gets a file and a window of its own, s0.gif and s1.gif, so neither starts from
        // the other's zoom.
        DocumentSlot& slot =
            open(WriteAnimation("s" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}}));
        // First the other mode's text.
        command(slot, doc_command::kZoomFirst + (c.zoom == 0 ? 2 : 0));
        slot.canvasView->grab();
        CanvasTick(slot);
        command(slot, doc_command::kZoomFirst + c.zoom);
        ASSERT_EQ(slot.zoom, c.zoom);
        slot.canvasView->grab(); // a paint, as the screen would ask
        CanvasTick(slot);
        const QString shown = static_cast<QLabel*>(slot.statusText)->text();
        // Only the end is compared. For zoom 0 that is frame 1 of 2 and the default 8 by 6 canvas,
        // for zoom 2 the pixel 0/0.
        EXPECT_TRUE(shown.endsWith(c.expected)) << shown.toStdString();
    }
}

// The last image cannot be removed: the delete command leaves the block where it is and clears its
// pixels instead.
TEST_F(DocumentWindowTest, OneImageAnimationHasNoTimeLineNorSteppingAndKeepsItsOnlyImage) {
    DocumentSlot& slot = open(WriteAnimation("one.gif", {{5, 0}}));
    EXPECT_EQ(slot.frameCount, 1);
    EXPECT_FALSE(slot.panelFlags & kPanelTimeLine);
    // Relies on the stepping commands having consecutive ids from kFirstFrame to kLastFrame.
    for (int id = doc_command::kFirstFrame; id <= doc_command::kLastFrame; ++id) {
        EXPECT_FALSE(slot.menu->itemEnabled(id)) << id;
    }
    selectLine(slot, 1);
    command(slot, doc_command::kDeleteBlock);
    ASSERT_EQ(slot.frameCount, 1);
    const GifDocument& doc = *slot.document;
    const auto* image = static_cast<const ImageBlock*>(slot.blockTable[1]);
    ASSERT_EQ(image->kind, kImageBlock);
    // The image was filled with colour 5 and one pixel of 6, so a zero everywhere can only come
    // from the delete command.
    for (size_t i = 0; i < size_t(doc.canvasWidth) * doc.canvasHeight; ++i) {
        ASSERT_EQ(image->pixels[i], 0) << i;
    }
}

// The test colour (1 to 15) an image of a test animation is filled with.
int ColourOf(const DocumentSlot& slot, const Block* block) {
    const auto* image = static_cast<const ImageBlock*>(block);
    // Goes through the palette's red, which FillTestColours sets to 16 times the colour: colour 3
    // has red 48, and 48 / 16 = 3. The answer thus does not depend on which index the colour has
    // in the opened file. Pixel 0 is a sound sample because the odd pixel of a frame in an 8 by 6
    // animation never falls there.
    return slot.document->globalColours[image->pixels[0]].red / 16;
}

// The list's line, the time line's mark and fields and the canvas's frame
// all stand for the image of `line`.
void ExpectViewsShowLine(DocumentSlot& slot, int line) {
    // A failed ASSERT leaves only this helper, not the test that called it, but it keeps the lines
    // below from indexing past the table.
    ASSERT_LT(size_t(line), slot.blockTable.size());
    EXPECT_EQ(static_cast<QListWidget*>(slot.blockList)->currentRow(), line);
    EXPECT_EQ(slot.listSelection, line);
    Block* block = slot.blockTable[size_t(line)];
    EXPECT_EQ(slot.selectedBlock, block);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->kind, kImageBlock);
    // Finds the frame number by counting the images before the block, instead of taking line - 1,
    // so it would also hold with other kinds of block in the list.
    int frame = 0;
    for (const ImageBlock* image : Images(*slot.document)) {
        if (image == block) {
            break;
        }
        ++frame;
    }
    EXPECT_EQ(slot.timeLineSelection, frame);
    // Frames count from 0 in the slot but from 1 in the time line's field.
    EXPECT_EQ(SpinValue(slot.timeLineView, time_line::kImageSpin), frame + 1);
    EXPECT_EQ(SpinValue(slot.timeLineView, time_line::kDelaySpin),
              static_cast<ImageBlock*>(block)->delay);
    EXPECT_EQ(slot.currentFrame, frame);
    CanvasTick(slot); // the canvas shows its frame
    EXPECT_EQ(slot.currentImage, block);
    // Checked a second time because the tick has run since, and drawing the frame must not move
    // the selection.
    EXPECT_EQ(slot.listSelection, line);
}

// After each operation on a block, the list, the time line and the canvas
// show the block acted on, or the image next to one removed; undo and redo
// give each document back.
TEST_F(DocumentWindowTest, AfterEachBlockOperationEveryViewShowsTheFrameActedOn) {
    using namespace doc_command;
    struct Case {
        const char* name;
        int copyLine; // a line copied to the clipboard first, or 0
        int line;     // selected before the command
        int command;
        std::vector<int> colours; // test colours of the images afterwards, in order
        int lineAfter;            // the line of the frame shown then
    };
    const Case cases[] = {
        {"delete the second", 0, 2, kDeleteBlock, {2, 4}, 2},
        {"delete the last", 0, 3, kDeleteBlock, {2, 3}, 2},
        {"cut the second", 0, 2, kCutImage, {2, 4}, 2},
        {"duplicate the second", 0, 2, kDuplicateImage, {2, 3, 3, 4}, 3},
        {"paste the third after the first", 3, 1, kPasteImage, {2, 4, 3, 4}, 2},
        {"move the first down", 0, 1, kMoveBlockDown, {3, 2, 4}, 2},
        {"move the last up", 0, 3, kMoveBlockUp, {2, 4, 3}, 2},
        {"move the second up", 0, 2, kMoveBlockUp, {3, 2, 4}, 1},
        {"move the first up: nothing", 0, 1, kMoveBlockUp, {2, 3, 4}, 1},
        {"move the last down: nothing", 0, 3, kMoveBlockDown, {2, 3, 4}, 3},
        {"properties of the third", 0, 3, kProperties, {2, 3, 4}, 3},
    };
    // Answers the dialog of the properties case: the third image's delay goes from 7 to 9, which
    // leaves the colours alone but gives undo something to take back.
    SetDialogScript([](Dialog& dialog) {
        SetControlText(&dialog, image_properties_dialog::kDelayEntry, QStringLiteral("9"));
        dialog.command(kDidOk);
    });
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot =
            open(WriteAnimation("b" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}, {4, 7}}));
        if (c.copyLine != 0) {
            selectLine(slot, c.copyLine);
            command(slot, kCopyImage);
            PrepareBlockMenu(slot); // the menu looks at the clipboard as it opens
        }
        // Taken after the copy and before the command, so it is the state that undo has to
        // restore.
        const DocumentState opened = CaptureDocument(*slot.document);
        selectLine(slot, c.line);
        ASSERT_EQ(slot.listSelection, c.line);
        command(slot, c.command);
        // One line more than there are images, for the header.
        ASSERT_EQ(list(slot)->count(), int(c.colours.size()) + 1);
        EXPECT_EQ(slot.frameCount, int(c.colours.size()));
        for (size_t i = 0; i < c.colours.size(); ++i) {
            EXPECT_EQ(ColourOf(slot, slot.blockTable[i + 1]), c.colours[i]) << i;
            // The labels number the images from 1 in their present order, so a moved or inserted
            // image must renumber those behind it.
            EXPECT_EQ(list(slot)->item(int(i) + 1)->text(),
                      text(MSG_BLOCK_LINE_IMAGE) + " " + QString::number(i + 1));
        }
        ExpectViewsShowLine(slot, c.lineAfter);
        // Moving the first image up or the last one down changes nothing and must leave no step in
        // the history, so there is nothing to undo.
        if (!slot.history.CanUndo()) {
            continue; // nothing was done
        }
        const DocumentState edited = CaptureDocument(*slot.document);
        command(slot, kUndo);
        EXPECT_EQ(CaptureDocument(*slot.document), opened);
        // Which line undo selects is left open. Whichever it is, the time line and the canvas must
        // agree with the list.
        ExpectViewsShowLine(slot, slot.listSelection);
        command(slot, kRedo);
        EXPECT_EQ(CaptureDocument(*slot.document), edited);
        ExpectViewsShowLine(slot, slot.listSelection);
    }
    SetDialogScript(nullptr);
}

// The rectangle is in the viewport's coordinates, so the point suits events sent to
// list->viewport(), not to the list itself.
QPoint LineCentre(QListWidget* list, int line) {
    return list->visualItemRect(list->item(line)).center();
}

// Right click, double click, Enter and the Menu key open the block menu on a
// block line; on the header line a double click or Enter opens the
// animation's properties, and the menu gestures its menu.
TEST_F(DocumentWindowTest, EveryMenuGestureOnALineOpensTheBlockMenuOrTheAnimationProperties) {
    struct Gesture {
        const char* name;
        bool menuOnHeader; // else the animation properties
        void (*perform)(QListWidget* list, int line);
    };
    const Gesture gestures[] = {
        {"right click", true,
         [](QListWidget* list, int line) {
             const QPoint at = LineCentre(list, line);
             // A mouse's menu event goes to the viewport under the pointer, while the keyboard's
             // below goes to the list, which has the current line to act on.
             QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                     list->viewport()->mapToGlobal(at));
             QCoreApplication::sendEvent(list->viewport(), &event);
         }},
        {"double click", false,
         [](QListWidget* list, int line) {
             Click(list->viewport(), LineCentre(list, line), true);
         }},
        {"Enter", false,
         [](QListWidget* list, int line) {
             // A key carries no position, so the line has to be made current first. The mouse
             // gestures choose it by where they land.
             list->setCurrentRow(line);
             PressKey(list, Qt::Key_Return);
         }},
        {"Menu key", true,
         [](QListWidget* list, int line) {
             list->setCurrentRow(line);
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(),
                                     list->mapToGlobal(QPoint()));
             QCoreApplication::sendEvent(list, &event);
         }},
        {"Shift+F10", true,
         [](QListWidget* list, int line) {
             list->setCurrentRow(line);
             PressKey(list, Qt::Key_F10, Qt::ShiftModifier);
         }},
    };
    bool propertiesShown = false;
    SetDialogScript([&propertiesShown](Dialog& dialog) {
        // Recognises the animation's properties by their width field, so another dialog opening by
        // mistake does not count.
        propertiesShown = dialog.item(document_properties_dialog::kWidthEntry) != nullptr;
    });
    // The block menu belongs to the main window and is shared by all documents, so it has to be
    // hidden after each gesture or the next check would see the old one still open.
    QMenu* menu = state().blockMenu->submenu(0);
    int n = 0;
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        DocumentSlot& slot =
            open(WriteAnimation("g" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}, {4, 7}}));
        QListWidget* lines = list(slot);
        lines->scrollToTop();

        gesture.perform(lines, 2);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(propertiesShown);
        EXPECT_EQ(slot.listSelection, 2);
        EXPECT_EQ(slot.currentFrame, 1);
        EXPECT_TRUE(state().blockMenu->itemEnabled(doc_command::kMoveBlockUp));
        EXPECT_TRUE(state().blockMenu->itemEnabled(doc_command::kMoveBlockDown));
        EXPECT_TRUE(state().blockMenu->itemEnabled(doc_command::kDeleteBlock));
        menu->hide();

        gesture.perform(lines, 0);
        EXPECT_EQ(slot.listSelection, 0);
        EXPECT_EQ(menu->isVisible(), gesture.menuOnHeader);
        EXPECT_EQ(propertiesShown, !gesture.menuOnHeader);
        // The items' states are checked only for gestures that opened the menu on the header. The
        // header can be neither moved nor deleted, but it has properties.
        if (gesture.menuOnHeader) {
            EXPECT_FALSE(state().blockMenu->itemEnabled(doc_command::kMoveBlockUp));
            EXPECT_FALSE(state().blockMenu->itemEnabled(doc_command::kMoveBlockDown));
            EXPECT_FALSE(state().blockMenu->itemEnabled(doc_command::kDeleteBlock));
            EXPECT_TRUE(state().blockMenu->itemEnabled(doc_command::kProperties));
        }
        menu->hide();
        propertiesShown = false;
    }
    // The script refers to the local propertiesShown, so it must not outlive this function.
    SetDialogScript(nullptr);
}

// Digits typed into the time line's fields are theirs, not the pen size's
// accelerators; on the canvas the same digit sets the pen size.
TEST_F(DocumentWindowTest, DigitsTypedIntoTheTimeLineFieldsLandThereAndLeaveThePenAlone) {
    settings_.initialZoom = 1;
    struct Case {
        const char* name;
        int field;
        const char* typed;
        bool (*landed)(const DocumentSlot& slot);
    };
    // The cases run in order on one document. The first marks the third image by typing 3, which
    // is frame 2 counted from 0, and the second then changes that image's delay from 7 to 50.
    const Case cases[] = {
        {"image", time_line::kImageSpin, "3",
         [](const DocumentSlot& slot) {
             return slot.timeLineSelection == 2 && slot.currentFrame == 2;
         }},
        {"delay", time_line::kDelaySpin, "50",
         [](const DocumentSlot& slot) { // the marked image's
             return slot.frameTable[size_t(slot.timeLineSelection)]->delay == 50;
         }},
        {"scale", time_line::kScaleSpin, "2",
         [](const DocumentSlot& slot) { return slot.timeScaleIndex == 4; }}, // 0.1 ... 2
    };
    DocumentSlot& slot = open(WriteAnimation("d.gif", {{2, 5}, {3, 6}, {4, 7}}));
    ASSERT_TRUE(slot.flags & kEditMode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* field = static_cast<QAbstractSpinBox*>(ControlFromId(slot.timeLineView, c.field));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // With the old value selected, the first digit replaces it. Otherwise the digits would be
        // added to what the field already holds.
        field->selectAll();
        for (const char* digit = c.typed; *digit != '\0'; ++digit) {
            // Qt numbers its digit keys consecutively from Key_0, so '5' - '0' = 5 gives Key_5.
            // The text goes with the key because that is what a field inserts.
            TypeKey(field, Qt::Key_0 + (*digit - '0'), Qt::NoModifier, QString(QChar(*digit)));
        }
        TypeKey(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(c.landed(slot));
        // Had a digit reached the pen size's accelerators, the pen would no longer be at 1.
        EXPECT_EQ(slot.penSize, 1);
    }
    // The counterpart: the same kind of key event sent to the canvas does set the pen, so the
    // checks above did not pass merely because the accelerators were dead.
    TypeKey(slot.canvasView, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(slot.penSize, 5);
}

// While the animation plays, the time line marks the frame being played.
TEST_F(DocumentWindowTest, TheTimeLineFollowsPlayback) {
    DocumentSlot& slot = open(WriteAnimation("p.gif", {{2, 5}, {3, 6}, {4, 7}}));
    // Shows the first frame before playback starts, so the first tick after kPlay moves on to
    // frame 1.
    CanvasTick(slot);
    command(slot, doc_command::kPlay);
    ASSERT_TRUE(slot.flags & kPlaying);
    // Three frames, one step for each tick, wrapping from 2 to 0. The ticks are called directly,
    // so the frames' delays are not waited for.
    for (int expected : {1, 2, 0, 1}) {
        CanvasTick(slot);
        ASSERT_EQ(slot.currentFrame, expected);
        EXPECT_EQ(slot.timeLineSelection, expected);
        EXPECT_EQ(SpinValue(slot.timeLineView, time_line::kImageSpin), expected + 1);
        EXPECT_EQ(list(slot)->currentRow(), expected + 1);
    }
}

// Follows the mark through a change, its undo and its redo: it depends on whether the document
// matches the file, not on whether anything was ever done.
TEST_F(DocumentWindowTest, TitleIsMarkedExactlyWhileTheAnimationDiffersFromItsFile) {
    DocumentSlot& slot = open(WriteAnimation("t.gif", {{2, 5}, {3, 6}}));
    // The file's name comes first, its folder after it.
    const QString name = QString::fromUtf8(slot.displayName);
    ASSERT_EQ(name, "t.gif");
    const QString title = slot.frameWindow->title();
    EXPECT_TRUE(title.startsWith(name + QString::fromUtf8(" — "))) << title.toStdString();
    // The mark goes in front of the unchanged title, so the two forms differ in nothing else.
    const QString marked = text(MSG_TITLE_MODIFIED_MARK) + title;
    EXPECT_EQ(slot.frameWindow->title(), title);
    EXPECT_FALSE(slot.menu->itemEnabled(doc_command::kUndo));
    selectLine(slot, 1);
    // With two images, moving the first down swaps them, which is enough to make the document
    // differ from its file.
    command(slot, doc_command::kMoveBlockDown);
    EXPECT_EQ(slot.frameWindow->title(), marked);
    EXPECT_TRUE(slot.flags & kModified);
    EXPECT_TRUE(slot.menu->itemEnabled(doc_command::kUndo));
    command(slot, doc_command::kUndo);
    // Undo leads back to the state that was opened, so mark and flag both disappear without a
    // save.
    EXPECT_EQ(slot.frameWindow->title(), title);
    EXPECT_FALSE(slot.flags & kModified);
    EXPECT_TRUE(slot.menu->itemEnabled(doc_command::kRedo));
    command(slot, doc_command::kRedo);
    EXPECT_EQ(slot.frameWindow->title(), marked);
}

} // namespace
} // namespace kv::test
