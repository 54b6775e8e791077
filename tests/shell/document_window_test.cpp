// Document windows: the geometry of a window with every panel, the block
// list after structural changes, the menu items of a one-image animation and
// the title that follows the change history.

#include "block_list.h"
#include "canvas_coordinates.h"
#include "canvas_timer.h"
#include "document_layout.h"
#include "document_menus.h"
#include "document_window.h"
#include "editor_test.h"
#include "frame_window.h"
#include "menu.h"
#include "qt_input.h"
#include "system_metrics.h"
#include "tivala_messages.h"

#include <QLabel>

namespace kv::test {
namespace {

using DocumentWindowTest = EditorTest;

TEST_F(DocumentWindowTest, WindowWithEveryPanelAtZoomOneIsCentredAroundTheImage) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("a.gif", {{2, 10}, {3, 20}}, 32, 32));
    ASSERT_EQ(slot.zoom, 1);
    ASSERT_EQ(slot.panelFlags, uint32_t(kPanelAll & ~kPanelHints));
    const SystemMetrics& m = CurrentSystemMetrics();

    // Column of the left windows: 90 + 90 + 30 + 30 + 30 + 90.
    const int column = 360;
    const int innerHeight = column + m.titleBarHeight + 48 + 14 + 110;
    const int innerWidth = 190 + 120;
    EXPECT_EQ(slot.minWidth, innerWidth + 2 * m.sizeBorderWidth);
    EXPECT_EQ(slot.minHeight,
              innerHeight + 2 * m.sizeBorderHeight + m.titleBarHeight + m.menuHeight);
    const int width = 32 + slot.minWidth - 100 + m.borderWidth + m.vScrollWidth;
    const int height =
        32 + slot.minHeight - column + m.titleBarHeight + m.hScrollHeight + m.borderHeight;
    const int expectedWidth = std::max(std::min(width, m.screenWidth), slot.minWidth);
    const int expectedHeight = std::max(std::min(height, m.screenHeight), slot.minHeight);
    EXPECT_EQ(slot.frameWindow->frameGeometry(),
              (PmRect{(m.screenWidth - expectedWidth) / 2, (m.screenHeight - expectedHeight) / 2,
                      expectedWidth, expectedHeight}));

    const int cx = slot.clientWindow->width();
    const int cy = slot.clientWindow->height();
    const ClientLayout layout = ComputeClientLayout(slot, cx, cy);
    const int editor = 48 + m.titleBarHeight;
    EXPECT_EQ(layout.statusText, (PmRect{0, 0, cx, 14}));
    EXPECT_EQ(layout.paletteEditor, (PmRect{0, 14, cx, editor}));
    EXPECT_EQ(layout.timeLine, (PmRect{0, 14 + editor, cx, 110}));
    const int bottom = 14 + editor + 110;
    EXPECT_EQ(layout.blockList, (PmRect{cx - 120, bottom, 120, cy - bottom}));
    // The column from the top down.
    EXPECT_EQ(layout.columnWidth, 90);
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
    EXPECT_EQ(canvas.top(), 0);
    EXPECT_TRUE(slot.statusText->isVisible());
    EXPECT_TRUE(list(slot)->isVisible());
}

TEST_F(DocumentWindowTest, ToolWindowsAndPalettePanelTakeTheirPlacesAndFollowThePanelBits) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("w.gif", {{2, 10}, {3, 20}}, 32, 32));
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
                EXPECT_EQ(w.window->geometry(),
                          QRect(place.x, cy - place.y - place.cy, place.cx, place.cy));
            }
            command(slot, w.command);
        }
        command(slot, w.command);
        EXPECT_TRUE(w.window->isVisible());
    }
    ASSERT_NE(slot.editorView, nullptr);
    EXPECT_EQ(slot.editorView->objectName(), QStringLiteral("GEdit"));
}

TEST_F(DocumentWindowTest, LineChosenByCommandIsDrawnWithTheMouseAndUndoneWithControlZ) {
    settings_.initialZoom = 1;
    DocumentSlot& slot = open(WriteAnimation("l.gif", {{2, 10}, {3, 20}}, 12, 8));
    ASSERT_TRUE(slot.flags & kEditMode);
    CanvasTick(slot); // the first tick shows the first frame
    ASSERT_NE(slot.currentImage, nullptr);
    slot.frameWindow->activateWindow();
    for (int round = 0; round < 100 && !slot.frameWindow->isActiveWindow(); ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_TRUE(slot.flags & kDocumentActive); // the canvas follows the pointer only then
    command(slot, 102);
    slot.colour1 = 9;
    QWidget* view = slot.canvasView;
    const auto at = [&slot](int column, int row) { return WindowFromPixel(slot, column, row); };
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
    ClickAt(view, start.x, start.y);
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, end.x, end.y);
    ClickAt(view, end.x, end.y);

    std::string drawn = before3;
    drawn.replace(2, 7, "9999999");
    EXPECT_EQ(row(3), drawn);
    EXPECT_EQ(row(2), before2);
    EXPECT_TRUE(slot.flags & kModified);

    view->setFocus();
    PressKey(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(row(3), before3);
    EXPECT_FALSE(slot.flags & kModified);
}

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
        EXPECT_TRUE(shown.endsWith(c.expected)) << shown.toStdString();
    }
}

TEST_F(DocumentWindowTest, OneImageAnimationHasNoTimeLineNorSteppingAndKeepsItsOnlyImage) {
    DocumentSlot& slot = open(WriteAnimation("one.gif", {{5, 0}}));
    EXPECT_EQ(slot.frameCount, 1);
    EXPECT_FALSE(slot.panelFlags & kPanelTimeLine);
    for (int id = doc_command::kFirstFrame; id <= doc_command::kLastFrame; ++id) {
        EXPECT_FALSE(slot.menu->itemEnabled(id)) << id;
    }
    selectLine(slot, 1);
    command(slot, doc_command::kDeleteBlock);
    ASSERT_EQ(slot.frameCount, 1);
    const GifDocument& doc = *slot.document;
    const auto* image = static_cast<const ImageBlock*>(slot.blockTable[1]);
    ASSERT_EQ(image->kind, kImageBlock);
    for (size_t i = 0; i < size_t(doc.canvasWidth) * doc.canvasHeight; ++i) {
        ASSERT_EQ(image->pixels[i], 0) << i;
    }
}

TEST_F(DocumentWindowTest, BlockListIsRebuiltAfterEachStructuralChange) {
    struct Case {
        const char* name;
        int line; // selected before the command
        int command;
        std::vector<int> colours; // test colours of the images afterwards, in order
        int lineAfter;            // a rebuild selects the header line
    };
    const Case cases[] = {
        {"delete the second", 2, doc_command::kDeleteBlock, {2, 4}, 0},
        {"duplicate the first", 1, doc_command::kDuplicateImage, {2, 2, 3, 4}, 0},
        {"move the first down", 1, doc_command::kMoveBlockDown, {3, 2, 4}, 0},
        {"move the last down: nothing", 3, doc_command::kMoveBlockDown, {2, 3, 4}, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentSlot& slot =
            open(WriteAnimation("b" + std::to_string(n++) + ".gif", {{2, 5}, {3, 6}, {4, 7}}));
        selectLine(slot, c.line);
        ASSERT_EQ(slot.listSelection, c.line);
        command(slot, c.command);
        EXPECT_EQ(slot.listSelection, c.lineAfter);
        EXPECT_EQ(slot.selectedBlock == nullptr, c.lineAfter == 0);
        ASSERT_EQ(list(slot)->count(), int(c.colours.size()) + 1);
        EXPECT_EQ(slot.frameCount, int(c.colours.size()));
        EXPECT_EQ(list(slot)->currentRow(), c.lineAfter);
        for (size_t i = 0; i < c.colours.size(); ++i) {
            const auto* image = static_cast<const ImageBlock*>(slot.blockTable[i + 1]);
            // The file's palette order is the writer's: compare the colours.
            EXPECT_EQ(slot.document->globalColours[image->pixels[0]].red, 16 * c.colours[i]) << i;
            EXPECT_EQ(list(slot)->item(int(i) + 1)->text(),
                      text(MSG_BLOCK_LINE_IMAGE) + " " + QString::number(i + 1));
        }
    }
}

TEST_F(DocumentWindowTest, TitleIsMarkedExactlyWhileTheAnimationDiffersFromItsFile) {
    DocumentSlot& slot = open(WriteAnimation("t.gif", {{2, 5}, {3, 6}}));
    // The file's name comes first, its folder after it.
    const QString name = QString::fromUtf8(slot.displayName);
    ASSERT_EQ(name, "t.gif");
    const QString title = slot.frameWindow->title();
    EXPECT_TRUE(title.startsWith(name + QString::fromUtf8(" — "))) << title.toStdString();
    const QString marked = text(MSG_TITLE_MODIFIED_MARK) + title;
    EXPECT_EQ(slot.frameWindow->title(), title);
    EXPECT_FALSE(slot.menu->itemEnabled(doc_command::kUndo));
    selectLine(slot, 1);
    command(slot, doc_command::kMoveBlockDown);
    EXPECT_EQ(slot.frameWindow->title(), marked);
    EXPECT_TRUE(slot.flags & kModified);
    EXPECT_TRUE(slot.menu->itemEnabled(doc_command::kUndo));
    command(slot, doc_command::kUndo);
    EXPECT_EQ(slot.frameWindow->title(), title);
    EXPECT_FALSE(slot.flags & kModified);
    EXPECT_TRUE(slot.menu->itemEnabled(doc_command::kRedo));
    command(slot, doc_command::kRedo);
    EXPECT_EQ(slot.frameWindow->title(), marked);
}

} // namespace
} // namespace kv::test
