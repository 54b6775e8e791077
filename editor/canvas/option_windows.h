#pragma once
// The picture-button windows in the left column of a document window: the
// tools ("Goutils"), the selection commands ("Gsel"), the mask ("Gmasque"),
// the grid ("Ggrille") and the range of frames ("Gportee"). Each shows its
// shared bitmap with marks for the state in force; a click on a cell chooses
// the tool or sends the cell's command to the document window, and the
// pointer over a cell publishes its hint.

#include "document_slot.h"
#include "option_cells.h"
#include "window.h"

namespace kv {

class PmPainter;

class OptionButtonsWindow : public RecordWindow<DocumentSlot> {
  public:
    OptionButtonsWindow(OptionWindow which, DocumentSlot* slot, QWidget* parent);
    OptionWindow which() const { return which_; }

  protected:
    bool event(QEvent* event) override; // tooltips: what each cell does
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void drawMarks(PmPainter& painter) const;
    void toolCellReleased(int cell, bool button2);

    OptionWindow which_;
};

// Each creates its window, sized to its bitmap, as a child of parent (the
// document window's client) and stores it in the slot; the document
// window's layout places, shows and hides it.
Window* CreateToolsWindow(DocumentSlot* slot, QWidget* parent);
Window* CreateSelectionWindow(DocumentSlot* slot, QWidget* parent);
Window* CreateMaskWindow(DocumentSlot* slot, QWidget* parent);
Window* CreateGridWindow(DocumentSlot* slot, QWidget* parent);
Window* CreateRangeWindow(DocumentSlot* slot, QWidget* parent);

// Makes tool (0 to 8) the tool in force and the chosen one: abandons any
// shape and the selection, asks for a repaint and a menu update, gives the
// focus to the canvas and redraws the tools window.
void ChooseTool(DocumentSlot& slot, int tool);

} // namespace kv
