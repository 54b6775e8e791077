/*
 * Shows the palette of a slot's document and turns clicks into colour choices and palette edits.
 * The grid lives in the slot: a method takes a copy with grid(), changes it and puts it back with
 * storeGrid(). Painting recounts the colours first, because the title and the crosses on unused
 * cells depend on the counts. Edits of the document run inside a ChangeStep, then set
 * kRebuildPending and tell the host, while a mere choice of colour only changes the slot and
 * repaints.
 */
#include "palette_panel.h"

#include "change_step.h"
#include "colour.h"
#include "colour_swap.h"
#include "controls.h"
#include "document_edits.h"
#include "document_host.h"
#include "frame_window.h"
#include "main_window_state.h"
#include "outline_marks.h"
#include "paint_target_of.h"
#include "palette_colour_dialog.h"
#include "pixel_change_scope.h"
#include "pm_painter.h"
#include "scroll_bar.h"
#include "slot_hints.h"
#include "tivala_messages.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <cstring>
#include <optional>

namespace kv {

namespace {

constexpr uint32_t kPanelFrameFlags = frame::kTitleBar | frame::kNoByteAlign | frame::kIcon;
constexpr int kHorzScrollId = 0x8009; // the frame control id of a horizontal scroll bar

constexpr Rgb24 kRed = MakeRgb24(255, 0, 0);
constexpr Rgb24 kGreen = MakeRgb24(0, 255, 0);

Rgb24 ColourOf(const GifDocument& document, int index) {
    const Rgb& rgb = document.globalColours[index & 0xFF];
    return MakeRgb24(rgb.red, rgb.green, rgb.blue);
}

MarkBox MarkOf(const PmRect& rect) {
    return {rect.x, rect.y, rect.x + rect.cx, rect.y + rect.cy};
}

// A shape being tracked keeps the colour of the button that started it.
bool TrackingWithButton(const DocumentSlot& slot, bool button2) {
    return slot.trackState != 0 && ((slot.trackState & kTrackButton2) != 0) == button2;
}

} // namespace

PaletteEditorView::PaletteEditorView(DocumentSlot* slot, QWidget* parent)
    : RecordWindow<DocumentSlot>("GEdit", slot, parent) {
    // The slot needs a valid grid before placeScrollBar, which divides by the number of rows.
    storeGrid(PaletteGrid{});
    auto* bar = new ScrollBar(Qt::Horizontal, this);
    bar->setTarget(this, kHorzScrollId);
    slot->paletteScroll = bar;
    placeScrollBar();
}

PaletteGrid PaletteEditorView::grid() const {
    const DocumentSlot& slot = *record();
    PaletteGrid grid;
    grid.cellWidth = slot.cellWidth;
    grid.cellHeight = slot.cellHeight;
    grid.rows = slot.cellRows;
    grid.columns = slot.cellColumns;
    grid.firstColumn = slot.firstCellColumn;
    return grid;
}

void PaletteEditorView::storeGrid(const PaletteGrid& grid) {
    DocumentSlot& slot = *record();
    slot.cellWidth = grid.cellWidth;
    slot.cellHeight = grid.cellHeight;
    slot.cellRows = grid.rows;
    slot.cellColumns = grid.columns;
    slot.firstCellColumn = int16_t(grid.firstColumn);
}

void PaletteEditorView::placeScrollBar() {
    ScrollBar* bar = record()->paletteScroll;
    if (bar == nullptr)
        return;
    const PaletteGrid cells = grid();
    // The bar lies under the cells and starts where the swatch ends; the default grid makes it 240
    // units wide.
    bar->setGeometry(ToQtGeometry(
        {kSwatchWidth, 0, cells.cellWidth * cells.columns, kPaletteScrollHeight}, height()));
    bar->setScrollBar(cells.firstColumn, 0, cells.scrollMax());
    // The thumb stands for the columns shown out of all columns: 8 of 256 / 8 = 32 in the default
    // grid.
    bar->setThumbSize(cells.columns, kPaletteSize / cells.rows);
}

void PaletteEditorView::resizeEvent(QResizeEvent* event) {
    RecordWindow<DocumentSlot>::resizeEvent(event);
    // In preview mode the panel is away; the grid waits for edit mode.
    if (record()->zoom == 0)
        return;
    PaletteGrid cells = grid();
    // When no cell fits, the old grid stays in force, but the bar is still placed again because
    // its Qt position depends on the new height.
    if (FitPaletteGrid(cells, width(), height()))
        storeGrid(cells);
    placeScrollBar();
    if (record()->editorFrame != nullptr)
        record()->editorFrame->update();
}

void PaletteEditorView::scroll(int, bool, int scrollCommand, int position) {
    PaletteGrid cells = grid();
    // The bar's id and direction are ignored, as the panel has a single bar. The column is already
    // clamped here, so the bar is set to what is really shown.
    cells.firstColumn = ScrolledFirstColumn(cells, scrollCommand, position);
    storeGrid(cells);
    if (record()->paletteScroll != nullptr)
        record()->paletteScroll->setScrollBar(cells.firstColumn, 0, cells.scrollMax());
    update();
}

void PaletteEditorView::updateTitle() {
    const DocumentSlot& slot = *record();
    // The title belongs to the frame around this view, which CreatePaletteEditor passes as the
    // parent.
    QWidget* frame = parentWidget();
    if (frame == nullptr || slot.document == nullptr)
        return;
    const QString title =
        QString::fromStdString(PaletteTitle(*slot.document, slot.colour1, slot.colour2));
    // Setting the same title again would only repaint the panel again.
    if (WindowText(frame) != title)
        SetWindowText(frame, title);
}

void PaletteEditorView::paintEvent(QPaintEvent*) {
    DocumentSlot& slot = *record();
    PmPainter painter(this);
    painter.setColour(colours::kWhite);
    painter.fillBox({kSwatchWidth, 0, width() - kSwatchWidth, height()});
    if (slot.document == nullptr)
        return;
    const GifDocument& document = *slot.document;
    // Must come before updateTitle and the loop, which both read globalHistogram.
    RecountColours(slot.document);
    updateTitle();

    const PaletteGrid cells = grid();
    for (int k = 0; k < cells.rows * cells.columns; ++k) {
        const int index = cells.indexOfCell(k);
        // Indices rise with k, so the first one past the palette ends the loop; 30 rows by 10
        // columns from column 0 stop at cell 256.
        if (index >= kPaletteSize)
            break;
        const PmRect interior = CellInterior(cells, k);
        painter.setColour(ColourOf(document, index));
        painter.fillBox(interior);
        const bool first = index == (slot.colour1 & 0xFF);
        const bool second = index == (slot.colour2 & 0xFF);
        // Red marks a colour chosen for both buttons, yellow colour1 alone and green colour2
        // alone; any other cell gets a white frame.
        painter.setColour(first && second ? kRed
                          : first         ? colours::kYellow
                          : second        ? kGreen
                                          : colours::kWhite);
        DrawBoxOutline(painter, MarkOf(interior), 3);
        // A crossed cell is a colour with a use count of 0. Inverting keeps the cross visible on
        // dark and light cells alike.
        if (document.globalHistogram[index] == 0) {
            painter.setMix(Mix::Invert);
            DrawCross(painter, MarkOf(interior));
        }
        if (slot.protectedColours[index] != 0)
            DrawPlus(painter, MarkOf(interior));
    }

    painter.setColour(ColourOf(document, slot.colour1));
    painter.fillBox({0, 0, kSwatchWidth, 48});
    // Colour2 is painted second, inside colour1, which stays visible as a border 10 units wide.
    painter.setColour(ColourOf(document, slot.colour2));
    painter.fillBox({10, 10, 70, 28});
}

void PaletteEditorView::mouseMoveEvent(QMouseEvent* event) {
    const PmPoint at = FromQtPoint(event->position().toPoint(), height());
    PublishHint(*record(), OnSwatch(at.x, at.y) ? MSG_HINT_PALETTE_SWATCH : MSG_HINT_PALETTE);
    RecordWindow<DocumentSlot>::mouseMoveEvent(event);
}

void PaletteEditorView::mousePressEvent(QMouseEvent* event) {
    DocumentSlot& slot = *record();
    const PmPoint at = FromQtPoint(event->position().toPoint(), height());
    const bool button2 = event->button() == Qt::RightButton;
    event->accept();
    if (!button2 && event->button() != Qt::LeftButton)
        return;
    // The swatch is tested first and ends the click, so such a point never reaches the cell
    // lookup.
    if (OnSwatch(at.x, at.y)) {
        if (!button2) {
            std::swap(slot.colour1, slot.colour2);
            // Only the roles of the two colours change here; the document is not touched.
            update();
        } else if (slot.tool == kToolSelection && (slot.flags & kSelectionActive) != 0 &&
                   (slot.flags & kMaskEditing) == 0) {
            SwapColoursOfSelection(slot);
            update();
        }
        return;
    }
    const int index = PaletteIndexAt(grid(), at.x, at.y);
    if (index >= 0)
        chooseColour(index, button2);
}

// Stores the colour for the button used. While the mask is edited, button 1 also protects the
// colour and button 2 frees it.
void PaletteEditorView::chooseColour(int index, bool button2) {
    DocumentSlot& slot = *record();
    (button2 ? slot.colour2 : slot.colour1) = index;
    if ((slot.flags & kMaskEditing) != 0) {
        slot.protectedColours[index] = button2 ? 0 : 1;
        slot.flags |= kRefreshPending;
    }
    update();
    // A shape in progress takes the new colour at once, but only if the same button started it:
    // choosing colour2 leaves a button-1 shape as it is.
    if (TrackingWithButton(slot, button2)) {
        slot.drawColour = index;
        slot.flags |= kRepaintPending;
    }
}

// Qt sends the first press of a double click to mousePressEvent, so the cell has normally become
// colour1 before the dialog opens for it.
void PaletteEditorView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    DocumentSlot& slot = *record();
    const PmPoint at = FromQtPoint(event->position().toPoint(), height());
    const int index = PaletteIndexAt(grid(), at.x, at.y);
    if (index < 0 || slot.document == nullptr)
        return;
    slot.editedColour = index;
    if (slot.owner != nullptr)
        slot.owner->hintNumber = MSG_HINT_COLOUR_DIALOG;
    const std::optional<Rgb> chosen = RunPaletteColourDialog(this, *slot.document, index);
    // A cancelled dialog leaves the document and the history as they were.
    if (!chosen)
        return;
    // The gesture records the new colour; the display is rebuilt in it.
    GifDocument& doc = *slot.document;
    // Choosing the same colour again adds no step to the history, though the rebuild below still
    // follows.
    if (std::memcmp(&*chosen, &doc.globalColours[index], sizeof(Rgb)) != 0) {
        // EditPalette takes a whole palette, so the current one is copied and a single entry
        // replaced.
        Rgb colours[256];
        std::memcpy(colours, doc.globalColours, sizeof colours);
        colours[index] = *chosen;
        // The step lives until the end of this block and is thus closed before the host hears of
        // the change.
        ChangeStep step(slot.history, doc);
        EditPalette(step, colours);
    }
    slot.flags |= kRebuildPending;
    if (slot.host != nullptr)
        slot.host->DocumentChanged();
    update();
}

FrameWindow* CreatePaletteEditor(DocumentSlot* slot, QWidget* parent) {
    auto* frame = new FrameWindow(kPanelFrameFlags, parent);
    SetFontNameSize(frame, QStringLiteral("8.Helv"));
    slot->editorFrame = frame;
    // The frame has to exist first, since it becomes the view's parent and updateTitle sets its
    // title through parentWidget().
    auto* view = new PaletteEditorView(slot, frame);
    frame->setClient(view);
    slot->editorView = view;
    return frame;
}

// The colours are compared by their low bytes, so 0x105 and 5 count as equal and nothing is done.
void SwapColoursOfSelection(DocumentSlot& slot) {
    if (slot.document == nullptr || (slot.flags & kSelectionActive) == 0 ||
        (slot.colour1 & 0xFF) == (slot.colour2 & 0xFF))
        return;
    // Taken before the edit, so it holds the selection, the mask switches and the frame range the
    // exchange works with.
    const PaintTarget target = PaintTargetOf(slot);
    {
        ChangeStep step(slot.history, *slot.document);
        // Covers the frames of the range and the selection's rectangle. It refers to step and is
        // declared after it, so it is destroyed first; both are gone before the host is told.
        PixelChangeScope scope(
            step, FramesInRange(slot.document, slot.currentImage, slot.frameRange),
            ShapeRectangle(slot.anchorX, slot.anchorY, slot.extentX, slot.extentY));
        SwapColoursInSelection(target, uint8_t(slot.colour1), uint8_t(slot.colour2));
    }
    slot.flags |= kRebuildPending;
    if (slot.host != nullptr)
        slot.host->DocumentChanged();
}

} // namespace kv
