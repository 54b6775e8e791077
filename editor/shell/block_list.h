#pragma once
// The block list of a document window: a header line for the animation,
// then one line per block of the document in stream order. Selecting a line
// makes its block the selected block (and an image the current frame); a
// right click, a double click, Enter or the Menu key on a line opens the
// block pop-up menu (a double click or Enter on the header line opens the
// animation's properties); GIF and BMP files dropped on it are added at the
// end of the document. Several lines can be selected for the Frames menu
// (Shift+click extends, Ctrl+click toggles); the current line is still the
// one the canvas and the time line show.

#include "document_slot.h"

#include <QListWidget>
#include <vector>

namespace kv {

class NotificationTarget;

// Colours of the list.
constexpr uint32_t kBlockListBackground = 0x008000;
constexpr uint32_t kBlockListForeground = 0xFFFFFF;

class BlockListBox : public QListWidget {
  public:
    // Selections, Enter and the menu gestures go to owner as list
    // notifications.
    BlockListBox(DocumentSlot* slot, QWidget* parent, NotificationTarget* owner);

    // Where a menu opened by the last gesture goes (global): at the pointer
    // for a mouse gesture, under the current line for a key.
    QPoint menuPosition() const { return menuPosition_; }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The line at a gesture becomes the current one, then owner hears of it.
    void gesture(int row, const QPoint& at, int notification);
    // Just under the current line, or the list's corner without one.
    QPoint currentLinePosition() const;

    DocumentSlot* slot_;
    NotificationTarget* owner_;
    QPoint menuPosition_;
};

// Lines from the document: the block table, the frame count, the header line
// selected. Returns 0, or 1 when memory ran out (reported).
int RefreshBlockList(DocumentSlot& slot, GifDocument* document);

// The text of line `line` as the list shows it.
QString BlockListLine(const DocumentSlot& slot, int line);

// The list's selection becomes the selected line and block (ignored while
// busy); a selected image becomes the current frame.
void TakeBlockListSelection(DocumentSlot& slot);

// The frames the Frames menu acts on, in document order:
// - with several lines selected, the images among them;
// - otherwise (one line or none, or several without an image among them),
//   the frames of the frame range when the user chose one other than the
//   current frame alone;
// - otherwise none, which the commands take as the whole animation.
std::vector<ImageBlock*> ChosenFrames(const DocumentSlot& slot);
// Whether the frames come from the block list's selection or the range
// rather than standing for the whole animation.
inline bool FramesChosen(const DocumentSlot& slot) {
    return !ChosenFrames(slot).empty();
}

// Selects the lines of these blocks that are still in the list, besides the
// current line, without telling the owner.
void MarkBlockListFrames(DocumentSlot& slot, const std::vector<ImageBlock*>& frames);

// Selects a line without telling the owner (the time line and the canvas
// follow the current frame with it); the lines chosen with it stay chosen
// while it is already the current line.
void MarkBlockListLine(DocumentSlot& slot, int32_t line);

// The block pop-up menu at a global position, with the items that act on
// the selected line enabled.
void ShowBlockMenu(DocumentSlot& slot, const QPoint& at);
// Enables the block menu's items for the selected line (and the clipboard).
void PrepareBlockMenu(DocumentSlot& slot);

} // namespace kv
