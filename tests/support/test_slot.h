#pragma once
// A document slot as a document window fills it, over a small painting
// document (paint_canvas.h): the main window's record as its owner, a fake
// document window as its host, hints switched on and the window active.

#include "fake_document_host.h"
#include "main_window_state.h"
#include "menu.h" // the record owns a menu
#include "paint_canvas.h"

#include <memory>

namespace kv::test {

class TestSlot {
  public:
    TestSlot(uint32_t width, uint32_t height, int frameCount = 1, uint8_t fill = 0)
        : canvas(width, height, frameCount, fill), state(std::make_unique<MainWindowState>()),
          slot(state->documentSlots[0]), host(slot) {
        state->hintsOn = kPanelHints;
        slot.owner = state.get();
        slot.host = &host;
        slot.document = canvas.Document();
        slot.currentImage = canvas.Frame(0);
        slot.maskCells = canvas.Mask();
        slot.flags = kDocumentActive | kEditMode;
        slot.zoom = 1;
        slot.colour1 = 1;
        slot.colour2 = 0;
        slot.penSize = 1;
        slot.polygonSides = 4;
    }

    // A selection from anchor (column, row) with the given extents.
    void Select(int32_t column, int32_t row, int32_t extentX, int32_t extentY) {
        slot.anchorX = column;
        slot.anchorY = row;
        slot.extentX = extentX;
        slot.extentY = extentY;
        slot.flags |= kSelectionActive;
    }

    PaintCanvas canvas; // the document outlives the history that refers to it
    std::unique_ptr<MainWindowState> state;
    DocumentSlot& slot;
    FakeDocumentHost host;
};

} // namespace kv::test
