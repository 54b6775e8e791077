#pragma once
// The palette panel of a document window: a small frame whose client
// ("GEdit") shows the 256 colours of the document as cells, the two painting
// colours as a swatch, and both colours with their use counts in the title.
// Button 1 on a cell chooses colour1, button 2 colour2 (and protects or
// frees the colour while the mask is edited); button 1 on the swatch
// exchanges the two colours, button 2 there exchanges them in the picture
// inside the selection.

#include "document_slot.h"
#include "palette_cells.h"
#include "window.h"

namespace kv {

class FrameWindow;

class PaletteEditorView : public RecordWindow<DocumentSlot> {
  public:
    PaletteEditorView(DocumentSlot* slot, QWidget* parent);

    PaletteGrid grid() const;
    void scroll(int scrollBarId, bool vertical, int scrollCommand, int position) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void storeGrid(const PaletteGrid& grid);
    void placeScrollBar();
    void updateTitle();
    void chooseColour(int index, bool button2);
};

// Creates the panel frame (title bar, font "8.Helv") as a child of parent,
// the document window's client, with its "GEdit" client; stores both in
// the slot (editorFrame, editorView) and returns the frame, which the
// document window's layout places.
FrameWindow* CreatePaletteEditor(DocumentSlot* slot, QWidget* parent);

// Exchanges colour1 and colour2 in the selection box, in every frame of
// the slot's range (the mask applies while it is active), as one step of
// the history; asks for a rebuild and tells the document window. Nothing
// when the colours are equal or there is no selection.
void SwapColoursOfSelection(DocumentSlot& slot);

} // namespace kv
