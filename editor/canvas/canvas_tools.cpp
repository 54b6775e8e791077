/*
 * Turns button and pointer events on the canvas into strokes, shapes, fills, text, picked colours
 * and selections. The state lives mostly in the slot: tool says what a click means, trackState
 * what is under way and in which mode, and the anchor, extent and cursor describe the shape. A
 * press starts a stroke or shape, PointerMoved extends it, and ButtonReleased finishes it or
 * starts the next stage. Pixel changes to strokes, shapes and fills are wrapped in a ChangeStep
 * with a PixelChangeScope naming the frames and the box that may be written. The display catches
 * up later through pending flags.
 */
#include "canvas_tools.h"

#include "busy_state.h"
#include "document_host.h"
#include "ellipse_shape.h"
#include "error_report.h"
#include "flood_fill.h"
#include "frame_access.h"
#include "line_drawing.h"
#include "main_window_state.h"
#include "paint_target_of.h"
#include "pen_spans.h"
#include "pixel_change_scope.h"
#include "polygon_shape.h"
#include "rotation_handle.h"
#include "selection_clipboard.h"
#include "system_services.h"
#include "text_tool.h"
#include "tivala_messages.h"
#include "window.h"
#include "zoom_levels.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kv {

namespace {

// The hint each tool shows while no shape is tracked, by tool number.
constexpr int kIdleHints[] = {
    MSG_HINT_CANVAS,       MSG_HINT_PENCIL_IDLE, MSG_HINT_LINE_IDLE, MSG_HINT_POLYGON_IDLE,
    MSG_HINT_ELLIPSE_IDLE, MSG_HINT_FILL_IDLE,   MSG_HINT_TEXT_IDLE, MSG_HINT_CANVAS,
    MSG_HINT_PICKER_IDLE,  MSG_HINT_CANVAS,      MSG_HINT_CANVAS,
};

void SetHint(DocumentSlot& slot, int number) {
    if (slot.owner != nullptr)
        slot.owner->hintNumber = number;
}

bool Tracking(const DocumentSlot& slot) {
    return (slot.trackState & kTrackShapeModes) != 0;
}

ShapeTrack ShapeOf(const DocumentSlot& slot) {
    // The braces fill the members by position, so this order has to follow ShapeTrack's
    // declaration.
    return ShapeTrack{slot.anchorX, slot.anchorY, slot.extentX,
                      slot.extentY, slot.cursorX, slot.cursorY};
}

void SetShape(DocumentSlot& slot, const ShapeTrack& shape) {
    slot.anchorX = shape.anchorX;
    slot.anchorY = shape.anchorY;
    slot.extentX = shape.extentX;
    slot.extentY = shape.extentY;
    slot.cursorX = shape.cursorX;
    slot.cursorY = shape.cursorY;
}

// Puts the pointer on the pixel even where it lies outside the visible part:
// a square shape's corner may lie beyond the pointer's reach.
void PutPointerOn(DocumentSlot& slot, int32_t column, int32_t row) {
    if (slot.canvasView == nullptr)
        return;
    const CanvasPoint point = WindowFromPixel(slot, column, row);
    // Canvas points count from the bottom and Qt's from the top: in a view 200 high, y 0 becomes
    // 199.
    const QPoint local(point.x, slot.canvasView->height() - 1 - point.y);
    Services().setPointerPosition(slot.canvasView->mapToGlobal(local));
}

// The pixels a stroke or shape from (x0, y0) to (x1, y1) may write with the
// pen: its box widened by the pen on every side.
PixelRect PenBox(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int32_t penSize) {
    // The box is computed in 64 bits so that adding the margin cannot overflow. For x from 10 to
    // 14 and a pen of 3 it starts at 7 and is 11 wide, up to and including 17. A pen below 1 still
    // gets a margin of 1.
    const int64_t margin = std::max(penSize, 1);
    const int64_t left = std::min(x0, x1) - margin;
    const int64_t bottom = std::min(y0, y1) - margin;
    const int64_t right = std::max(x0, x1) + margin;
    const int64_t top = std::max(y0, y1) + margin;
    const auto clamp = [](int64_t v) {
        // Half the 32-bit range for each value means that a start plus a size still fits in 32
        // bits.
        return int32_t(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };
    return PixelRect{clamp(left), clamp(bottom), clamp(right - left + 1), clamp(top - bottom + 1)};
}

PixelRect WholeCanvas(const GifDocument* doc) {
    return PixelRect{0, 0, int32_t(doc->canvasWidth), int32_t(doc->canvasHeight)};
}

// In mask editing, button 2 clears mask cells and button 1 sets them; the
// choice is made when an operation starts and holds until it ends.
void ChooseMaskValue(DocumentSlot& slot, int button) {
    if (!(slot.flags & kMaskEditing))
        return;
    if (button == 2)
        slot.flags |= kEraseMask;
    else
        slot.flags &= ~uint32_t(kEraseMask);
}

} // namespace

// The window goes with its document window: the stroke is kept, without
// telling a document window that may be going too.
CanvasTools::~CanvasTools() {
    if (stroke_ != nullptr)
        stroke_->Commit();
}

bool CanvasTools::OnImage(CanvasPoint pixel) const {
    // The ends are exclusive: with endColumn 40, column 39 is on the image and 40 is not.
    return pixel.x < slot_.endColumn && pixel.y < slot_.endRow;
}

void CanvasTools::SnapCursor() {
    if (slot_.flags & kSnapToGrid) {
        slot_.cursorX = SnapToGrid(slot_.cursorX, slot_.gridStepX);
        slot_.cursorY = SnapToGrid(slot_.cursorY, slot_.gridStepY);
    }
}

void CanvasTools::Changed() {
    // CanvasTick repaints the palette panel when it finds the colours stale, and the refresh bit
    // brings the new pixels to the display. PaintStroke sets both by itself for each segment and
    // leaves telling the host to FinishStroke.
    if (slot_.document != nullptr)
        slot_.document->coloursStale = 1;
    slot_.flags |= kRefreshPending;
    if (slot_.host != nullptr)
        slot_.host->DocumentChanged();
}

void CanvasTools::PointerMoved(CanvasPoint pixel, bool shift) {
    // Comes before the image test, so the handle can be followed beyond the image's edge.
    if (slot_.trackState & kTrackRotation) {
        TrackRotationHandle(slot_, pixel);
        return;
    }
    if (!OnImage(pixel))
        return;
    // Snapped before the comparison below, so that moves which end on the same grid point are
    // dropped there. Outside shape tracking the cursor follows every pixel, and the pencil is not
    // snapped.
    if (Tracking(slot_) && (slot_.flags & kSnapToGrid)) {
        pixel.x = SnapToGrid(pixel.x, slot_.gridStepX);
        pixel.y = SnapToGrid(pixel.y, slot_.gridStepY);
    }
    if (pixel.x == slot_.cursorX && pixel.y == slot_.cursorY)
        return;
    slot_.flags |= kStatusPending;
    if (slot_.trackState & kTrackIgnoreMove) {
        // The move the pointer made when the program put it on the cursor.
        slot_.cursorX = pixel.x;
        slot_.cursorY = pixel.y;
        slot_.trackState &= ~uint32_t(kTrackIgnoreMove);
        return;
    }
    if (Tracking(slot_)) {
        // The tracking functions work on a copy, which goes back to the slot before PutPointerOn
        // reads the cursor from it.
        ShapeTrack shape = ShapeOf(slot_);
        bool pointerOff = false;
        if (slot_.trackState & kTrackCorner) {
            SetHint(slot_, MSG_HINT_CORNER_MODE);
            pointerOff = TrackCorner(shape, pixel.x, pixel.y, shift);
        } else if (slot_.trackState & kTrackCentre) {
            SetHint(slot_, MSG_HINT_CENTRE_MODE);
            pointerOff = TrackCentre(shape, pixel.x, pixel.y, shift);
        } else {
            SetHint(slot_, MSG_HINT_MOVE_MODE);
            TrackMove(shape, pixel.x, pixel.y);
        }
        SetShape(slot_, shape);
        if (pointerOff)
            PutPointerOn(slot_, slot_.cursorX, slot_.cursorY);
        slot_.flags |= kRepaintPending;
        return;
    }
    slot_.cursorX = pixel.x;
    slot_.cursorY = pixel.y;
    // The tool number is the index into the hints, hence the range check.
    if (slot_.tool >= 0 && slot_.tool < int32_t(std::size(kIdleHints)))
        SetHint(slot_, kIdleHints[slot_.tool]);
    if (slot_.tool != kToolPencil)
        return;
    // Each segment starts where the last one ended, so a fast pointer that skips pixels still
    // leaves an unbroken line. The anchor serves as that last point during a stroke.
    if (slot_.trackState == kTrackPencil &&
        (slot_.cursorX != slot_.anchorX || slot_.cursorY != slot_.anchorY)) {
        PaintStroke(slot_.anchorX, slot_.anchorY, slot_.cursorX, slot_.cursorY);
        slot_.anchorX = slot_.cursorX;
        slot_.anchorY = slot_.cursorY;
    }
    if (PelsFromPixels(slot_, slot_.penSize) > 3)
        slot_.flags |= kRepaintPending; // the brush outline moves
}

void CanvasTools::ButtonPressed(int button, CanvasPoint pixel) {
    // A press outside the image starts nothing, while ButtonReleased has cases of its own for a
    // release out there.
    if ((slot_.trackState & kTrackRotation) || !(slot_.flags & kEditMode) || !OnImage(pixel))
        return;
    slot_.cursorX = pixel.x;
    slot_.cursorY = pixel.y;
    if (button == 1 && slot_.tool == kToolSelection) {
        // Drops the old selection. With no tracking and no active selection, the release that
        // follows reaches SelectionReleased, which sets the new anchor and starts sizing.
        slot_.trackState = 0;
        slot_.tool = kToolSelecting;
        slot_.flags &= ~uint32_t(kSelectionActive);
        slot_.flags |= kRepaintPending | kMenuUpdatePending;
    } else if (slot_.tool == kToolPencil) {
        // The pencil paints on the press, so a click without a move leaves a dot.
        StartStroke(button);
    } else if ((slot_.tool == kToolLine || slot_.tool == kToolPolygon ||
                slot_.tool == kToolEllipse) &&
               !Tracking(slot_)) {
        // The anchor is where the button went down, so that a drag and two
        // clicks start the same shape.
        StartShape(button);
        shapeFromPress_ = true;
    }
}

void CanvasTools::StartStroke(int button) {
    // A stroke still open, for instance when the second button goes down during the first one's
    // stroke, is committed as its own step before the colour changes.
    FinishStroke();
    ChooseMaskValue(slot_, button);
    slot_.anchorX = slot_.cursorX;
    slot_.anchorY = slot_.cursorY;
    slot_.drawColour = button == 1 ? slot_.colour1 : slot_.colour2;
    slot_.trackState = kTrackPencil;
    // Equal ends make PaintStroke plot a single brush mark.
    PaintStroke(slot_.cursorX, slot_.cursorY, slot_.cursorX, slot_.cursorY);
}

void CanvasTools::PaintStroke(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY) {
    if (slot_.document == nullptr || slot_.currentImage == nullptr)
        return;
    // A stroke handed to the history early (a shortcut, the focus gone)
    // goes on as a step of its own.
    if (stroke_ == nullptr)
        stroke_ = std::make_unique<ChangeStep>(slot_.history, *slot_.document);
    const PaintTarget target = PaintTargetOf(slot_);
    {
        // The scope covers just this segment's box and closes at the brace, while stroke_ stays
        // open across segments and so gathers them into one step.
        PixelChangeScope scope(*stroke_,
                               FramesInRange(slot_.document, slot_.currentImage, slot_.frameRange),
                               PenBox(fromX, fromY, toX, toY, slot_.penSize));
        // PlotBrush is given y before x, unlike DrawLineShape.
        if (fromX == toX && fromY == toY)
            PlotBrush(target, fromY, fromX, target.drawColour);
        else
            DrawLineShape(target, fromX, fromY, toX, toY);
    }
    slot_.document->coloursStale = 1;
    slot_.flags |= kRefreshPending;
}

void CanvasTools::FinishStroke() {
    // Without an open stroke this does nothing, so callers need not check first. The host hears of
    // the change once per stroke, not once per segment.
    if (stroke_ == nullptr)
        return;
    stroke_->Commit();
    stroke_.reset();
    if (slot_.host != nullptr)
        slot_.host->DocumentChanged();
}

void CanvasTools::ButtonReleased(int button, CanvasPoint pixel, QWidget* owner, bool dragged) {
    // Taken and cleared before any return, so that a release beyond the image cannot leave the
    // flag set for a later click. The shape itself then goes on following the pointer.
    const bool shapeFromPress = std::exchange(shapeFromPress_, false) && Tracking(slot_);
    if (!(slot_.flags & kEditMode))
        return;
    if (slot_.trackState & kTrackRotation) {
        // Other buttons are ignored until button 1 lets the handle go.
        if (button == 1)
            ReleaseRotationHandle(slot_, owner);
        return;
    }
    if (!OnImage(pixel)) {
        // Released beyond the image: a stroke still ends there.
        if (slot_.trackState == kTrackPencil) {
            slot_.trackState = 0;
            FinishStroke();
        }
        return;
    }
    slot_.cursorX = pixel.x;
    slot_.cursorY = pixel.y;
    // Handled before the tool switch, which would take this release for the second click and draw
    // the shape at once. After a drag with no extent, DrawShape returns and the tracking goes on.
    if (shapeFromPress) {
        // A click leaves the shape following the pointer; a drag ends it.
        if (dragged)
            DrawShape(owner);
        return;
    }
    // Applies to every tracked shape, pasted bitmaps and selections included, and comes before the
    // switch. From there on, button 2 reaches a tool only when no shape is tracked.
    if (button == 2 && Tracking(slot_)) {
        SwitchTrackingMode();
        return;
    }
    if (button == 2 && (slot_.flags & kMaskEditing))
        slot_.flags |= kEraseMask;
    switch (slot_.tool) {
    case kToolSelection:
        if (button == 2 && (slot_.flags & kSelectionActive)) {
            // Picks the selection up by its middle: anchor 10 and extent 20 put the cursor at 20,
            // and an extent of -6 puts it at 7. As kToolSelecting, the next release of button 1
            // sets it down in SelectionReleased.
            slot_.trackState |= kTrackMove;
            slot_.flags |= kRepaintPending | kMenuUpdatePending;
            slot_.cursorX = slot_.anchorX + slot_.extentX / 2;
            slot_.cursorY = slot_.anchorY + slot_.extentY / 2;
            slot_.tool = kToolSelecting;
            MovePointerToPixel(slot_, slot_.cursorX, slot_.cursorY);
        }
        break;
    case kToolPencil:
        slot_.trackState = 0;
        FinishStroke();
        break;
    case kToolLine:
    case kToolPolygon:
    case kToolEllipse:
        if (Tracking(slot_))
            DrawShape(owner);
        else
            StartShape(button); // a press outside edit mode or the image started nothing
        break;
    // A release without tracking does nothing here, as this class does not start a paste.
    case kToolPaste:
        if (Tracking(slot_))
            DrawShape(owner);
        break;
    case kToolFill:
        Fill(button, owner);
        break;
    case kToolText:
        // The kind bits tell a placed text that follows the pointer from a first click. Button 1
        // stamps the former, and anything else opens the text tool anew.
        if (button == 1 && (slot_.trackState & kTrackKindMask) == kToolText) {
            BeginBusy(slot_);
            slot_.drawColour = slot_.colour1;
            StampText(slot_);
            slot_.trackState = 0;
            slot_.flags |= kRefreshPending;
            EndBusy(slot_);
        } else {
            StartText(button, owner);
        }
        break;
    case kToolPicker:
        if (button == 2)
            slot_.trackState = 0;
        // The conditional yields the slot's own field, which PickColour receives by reference and
        // overwrites.
        PickColour(button == 1 ? slot_.colour1 : slot_.colour2);
        break;
    case kToolSelecting:
        if (button == 1)
            SelectionReleased();
        break;
    default:
        break;
    }
}

void CanvasTools::SwitchTrackingMode() {
    // Snapped first, so that the next mode starts from a grid point.
    SnapCursor();
    ShapeTrack shape = ShapeOf(slot_);
    slot_.trackState = NextTrackingMode(slot_.trackState, shape);
    // Written back before the pointer is moved, as the move goes to the cursor the slot then
    // holds.
    SetShape(slot_, shape);
    MovePointerToPixel(slot_, slot_.cursorX, slot_.cursorY);
    slot_.flags |= kRepaintPending | kStatusPending;
}

void CanvasTools::StartShape(int button) {
    ChooseMaskValue(slot_, button);
    // Has to come before the anchor is copied from the cursor, or the shape would start off the
    // grid.
    SnapCursor();
    slot_.anchorX = slot_.cursorX;
    slot_.anchorY = slot_.cursorY;
    slot_.extentX = 0;
    slot_.extentY = 0;
    // The tool number sits in the kind bits, where DrawShape reads it back. The starting button is
    // kept too, because the click that ends the shape is a separate event and DrawShape needs to
    // know which button began it.
    slot_.trackState = uint32_t(slot_.tool) | kTrackCorner | (button == 2 ? kTrackButton2 : 0u);
    slot_.drawColour = button == 1 ? slot_.colour1 : slot_.colour2;
    slot_.flags |= kRepaintPending;
}

void CanvasTools::DrawShape(QWidget* owner) {
    const uint32_t kind = slot_.trackState & kTrackKindMask;
    // A line needs an extent in one direction, the other shapes in both: 5 by 0 is a horizontal
    // line but an empty polygon or ellipse.
    const bool empty = kind == kToolLine ? slot_.extentX == 0 && slot_.extentY == 0
                                         : slot_.extentX == 0 || slot_.extentY == 0;
    if (empty || slot_.document == nullptr || slot_.currentImage == nullptr)
        return; // the tracking goes on
    if (kind == kToolPaste) {
        BeginBusy(slot_);
        PlaceClipboardBitmap(slot_);
        // Pasting is over after one placement, and the tool goes back to the one in chosenTool.
        slot_.tool = slot_.chosenTool;
        slot_.trackState = 0;
        slot_.flags |= kRefreshPending;
        EndBusy(slot_);
        return;
    }
    BeginBusy(slot_);
    const bool button2 = (slot_.trackState & kTrackButton2) != 0;
    const PaintTarget target = PaintTargetOf(slot_);
    // Extents are signed, so the end may lie left of or below the anchor: 10 with -4 gives 6.
    // PenBox sorts the two ends itself.
    const int64_t endX = int64_t(slot_.anchorX) + slot_.extentX;
    const int64_t endY = int64_t(slot_.anchorY) + slot_.extentY;
    ErrorCode result = kErrNone;
    {
        // The scope is declared after the step it refers to and so is destroyed before it. Both
        // are gone before the document is reported as changed.
        ChangeStep step(slot_.history, *slot_.document);
        PixelChangeScope scope(step,
                               FramesInRange(slot_.document, slot_.currentImage, slot_.frameRange),
                               PenBox(slot_.anchorX, slot_.anchorY, endX, endY, slot_.penSize));
        switch (kind) {
        case kToolLine:
            DrawLineShape(target, slot_.anchorX, slot_.anchorY, endX, endY);
            break;
        case kToolPolygon:
            // Button 2 fills the polygon and button 1 draws its outline. While a mask is edited
            // both fill, and the button has already chosen between setting and clearing cells.
            result = button2 || (slot_.flags & kMaskEditing) ? FillPolygonShape(target)
                                                             : DrawPolygonOutline(target);
            break;
        case kToolEllipse:
            result = DrawEllipseShape(target, button2);
            break;
        default:
            break;
        }
    }
    // Tracking ends even when drawing failed. The error is reported last, after the busy state has
    // ended and the host knows of the change.
    slot_.trackState = 0;
    EndBusy(slot_);
    Changed();
    if (result != 0)
        ReportError(owner, result);
}

void CanvasTools::Fill(int button, QWidget* owner) {
    if (slot_.document == nullptr || slot_.currentImage == nullptr)
        return;
    ChooseMaskValue(slot_, button);
    BeginBusy(slot_);
    slot_.drawColour = button == 1 ? slot_.colour1 : slot_.colour2;
    slot_.trackState = 0;
    ErrorCode result;
    {
        ChangeStep step(slot_.history, *slot_.document);
        // How far a fill spreads is not known beforehand, so the scope takes in the whole canvas.
        PixelChangeScope scope(step,
                               FramesInRange(slot_.document, slot_.currentImage, slot_.frameRange),
                               WholeCanvas(slot_.document));
        result = FloodFill(PaintTargetOf(slot_));
    }
    EndBusy(slot_);
    Changed();
    if (result != 0)
        ReportError(owner, result);
}

void CanvasTools::StartText(int button, QWidget* owner) {
    ChooseMaskValue(slot_, button);
    slot_.extentX = 0;
    slot_.extentY = 0;
    slot_.trackState = 0;
    slot_.anchorX = slot_.cursorX;
    slot_.anchorY = slot_.cursorY;
    slot_.drawColour = button == 1 ? slot_.colour1 : slot_.colour2;
    // The anchor, colour and cleared tracking are in place before the tool starts. The pointer is
    // moved only if it reports success.
    if (StartTextTool(owner, slot_, slot_.cursorX, slot_.cursorY))
        MovePointerToPixel(slot_, slot_.cursorX, slot_.cursorY);
}

void CanvasTools::PickColour(int32_t& colour) {
    const FrameReader frame = ReadFrame(slot_.currentImage);
    // With no frame, or a cursor at or past the canvas size, the colour keeps its value. The tests
    // also have to come before the unsigned conversions and the read below.
    if (slot_.document == nullptr || !frame.Present() ||
        slot_.cursorX >= int64_t(slot_.document->canvasWidth) ||
        slot_.cursorY >= int64_t(slot_.document->canvasHeight))
        return;
    colour = frame.At(uint32_t(slot_.cursorX), uint32_t(slot_.cursorY));
    if (slot_.editorView != nullptr)
        slot_.editorView->update();
}

void CanvasTools::SelectionReleased() {
    if (Tracking(slot_)) {
        // The click that ends sizing or moving. The selection stays active, and kToolSelection
        // comes back, so button 1 can start a new one and button 2 can pick this one up.
        slot_.trackState = 0;
        slot_.tool = kToolSelection;
    } else {
        // An active selection keeps its anchor and extent and goes back to being sized from its
        // corner. Otherwise an empty one starts at the cursor.
        if (!(slot_.flags & kSelectionActive)) {
            SnapCursor();
            slot_.anchorX = slot_.cursorX;
            slot_.anchorY = slot_.cursorY;
            slot_.extentX = 0;
            slot_.extentY = 0;
            slot_.flags |= kSelectionActive | kMenuUpdatePending;
        }
        slot_.trackState = uint32_t(kTrackCorner) | uint32_t(kToolSelecting);
    }
    slot_.flags |= kRepaintPending;
}

} // namespace kv
