#pragma once
// What the windows inside a document window (the canvas, the time line, the
// tool and option windows, the palette panel) may ask of the document window
// that holds them. They see this and their slot, never the main window: the
// document window implements it, and tests give the windows a fake.

#include <cstdint>

namespace kv {

struct ImageBlock;

class DocumentHost {
  public:
    virtual ~DocumentHost() = default;

    // Sends a command to the document window, as a menu item or an
    // accelerator would (the document window's command table).
    virtual void Command(int id) = 0;
    // Lays the client's children out again for its present size.
    virtual void LayOut() = 0;
    // Sizes and centres the frame around the zoomed image and the panels.
    virtual void FitWindowToContents() = 0;
    // Grows (or shrinks) the frame by the given amounts, keeping it on screen.
    virtual void ResizeBy(int32_t widthChange, int32_t heightChange) = 0;
    // Enables and disables the document menu's items from the slot's state.
    virtual void UpdateDocumentMenu() = 0;
    virtual void SetMenuItemEnabled(int id, bool enabled) = 0;
    virtual void SetMenuItemChecked(int id, bool checked) = 0;
    // Selects a line of the block list, which makes its block the selected
    // block (line 0 is the header line).
    virtual void SelectBlockListLine(int32_t line) = 0;
    // Gives the keyboard focus to the canvas view.
    virtual void FocusCanvas() = 0;
    // Makes image number index (from 0) the current frame, as the time line
    // does: sets currentImage and frameDelay and marks it in the time line and
    // the block list. Returns the image, or none when there are fewer images.
    virtual ImageBlock* SelectFrameByIndex(int32_t index) = 0;
    // A change to the document was recorded in its history (or undone or
    // redone): the window brings its modified mark, title and menus up to date.
    virtual void DocumentChanged() = 0;
};

} // namespace kv
