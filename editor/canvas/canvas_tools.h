#pragma once
// The mouse on the canvas in edit mode: what each tool does with a button
// pressed or released and with the pointer moving. Shapes are drawn by
// clicks: the first click fixes the anchor, the shape follows the pointer
// with no button held, button 2 switches between sizing from the corner,
// from the centre and moving, and the second click draws it. A shape may also
// be dragged: pressed at one end and released at the other, it is drawn as
// the two clicks would draw it. Every change to
// the document goes into its history: a pencil stroke from press to release
// is one step, every other drawing one step of its own.

#include "canvas_coordinates.h"
#include "change_step.h"
#include "document_slot.h"

#include <memory>

class QWidget;

namespace kv {

class CanvasTools {
  public:
    explicit CanvasTools(DocumentSlot& slot) : slot_(slot) {}
    ~CanvasTools();
    CanvasTools(const CanvasTools&) = delete;
    CanvasTools& operator=(const CanvasTools&) = delete;

    // The pointer over pixel (as PixelFromWindow gives it); shift: Shift held
    // (square shapes, lines at 45°).
    void PointerMoved(CanvasPoint pixel, bool shift);
    // button: 1 or 2. owner: the window the tools' dialogs and errors belong to.
    // dragged: the pointer went further than a click's jitter since the press.
    void ButtonPressed(int button, CanvasPoint pixel);
    void ButtonReleased(int button, CanvasPoint pixel, QWidget* owner, bool dragged);

    // Ends the pencil stroke under way, if any: what it painted becomes one
    // step of the history. Called before anything else may use the history.
    void FinishStroke();

  private:
    bool OnImage(CanvasPoint pixel) const;
    void SnapCursor();
    void StartStroke(int button);
    void PaintStroke(int64_t fromX, int64_t fromY, int64_t toX, int64_t toY);
    void StartShape(int button);
    void DrawShape(QWidget* owner);
    void Fill(int button, QWidget* owner);
    void StartText(int button, QWidget* owner);
    void PickColour(int32_t& colour);
    void SelectionReleased();
    void SwitchTrackingMode();
    void Changed();

    DocumentSlot& slot_;
    std::unique_ptr<ChangeStep> stroke_;
    // The shape being tracked was started by the last press, not by a click:
    // its release either draws it (a drag) or leaves it following the pointer.
    bool shapeFromPress_ = false;
};

} // namespace kv
