/*
 * Shows a document's blocks as lines and turns gestures on them into notifications, menus and
 * merged files. RefreshBlockList fills the list and slot.blockTable in one pass, so row n of the
 * list is blockTable[n], with a null entry in row 0 for the document itself; the other functions
 * rely on that match. Gestures go through BlockListBox to its owner, and TakeBlockListSelection
 * copies the current row into slot.listSelection and slot.selectedBlock. RefreshBlockList and the
 * Mark functions change the list with its signals blocked and set the slot themselves where
 * needed.
 */
#include "block_list.h"

#include "control_ids.h"
#include "document_commands.h"
#include "document_files.h"
#include "document_host.h"
#include "document_menus.h"
#include "frame_range.h"
#include "image_index.h"
#include "main_window_state.h"
#include "menu.h"
#include "message_catalogue.h"
#include "notification_target.h"
#include "notifications.h"
#include "system_services.h"
#include "text_binding.h"
#include "time_line.h"
#include "tivala_messages.h"
#include "window.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>

namespace kv {

namespace {

// Local files of a drop; names of anything else as given.
QStringList DroppedPaths(const QMimeData* data) {
    // Missing data gives an empty list.
    QStringList paths;
    if (data == nullptr) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    return paths;
}

// The line becomes the current one and the only one selected, as a plain
// click makes it (setCurrentRow would keep the other lines selected).
void SelectOnlyLine(QListWidget* list, int row) {
    list->setCurrentItem(list->item(row), QItemSelectionModel::ClearAndSelect);
}

// The block pop-up's items that act on the selected line.
constexpr int kBlockMenuCommands[] = {31, 35, 34, 33, 32, 28, 29, 30, 26, 36, 37, 38, 24, 40, 39};

} // namespace

// A null owner is allowed and hears nothing. The slot is kept as a pointer and used by later
// events, so it must outlive the list.
BlockListBox::BlockListBox(DocumentSlot* slot, QWidget* parent, NotificationTarget* owner)
    : QListWidget(parent), slot_(slot), owner_(owner) {
    setObjectName(QStringLiteral("BlockList"));
    // As in desktop list views: a click selects one line, Shift+click a run,
    // Ctrl+click adds or removes one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Moves without a button held are wanted too, for the hint in mouseMoveEvent.
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // dropEvent passes on no position, so a mark between two lines would promise a place the files
    // do not get.
    setDropIndicatorShown(false);
    // The row is -1 when there is no current line, which is not reported. A click on the line
    // already current changes no row and so sends nothing from here.
    QObject::connect(this, &QListWidget::currentRowChanged, this, [owner](int row) {
        if (row >= 0 && owner != nullptr) {
            owner->control(kNoControlId, notify::kListSelect);
        }
    });
}

// Moves the current line first and notifies afterwards, so that owner finds the list as the
// gesture left it. If the row changes, owner hears kListSelect from the constructor's connection
// before the gesture's own notification.
void BlockListBox::gesture(int row, const QPoint& at, int notification) {
    if (row < 0) {
        return;
    }
    // A gesture on one of several chosen lines keeps them chosen.
    if (row != currentRow()) {
        if (item(row) != nullptr && item(row)->isSelected()) {
            setCurrentItem(item(row), QItemSelectionModel::NoUpdate);
        } else {
            SelectOnlyLine(this, row);
        }
    }
    // Stored before the call, as owner can ask for menuPosition() while handling it.
    menuPosition_ = at;
    if (owner_ != nullptr) {
        owner_->control(kNoControlId, notification);
    }
}

QPoint BlockListBox::currentLinePosition() const {
    const QRect line = currentItem() != nullptr ? visualItemRect(currentItem()) : QRect();
    return viewport()->mapToGlobal(
        line.isValid() ? QPoint(line.left() + line.height(), line.bottom()) : QPoint(0, 0));
}

// The gestures are handled here rather than through item activation, which
// some styles give to a single click.
void BlockListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The base class is not called, so the list's own double-click and activation signals stay
    // silent and the gesture is reported once.
    event->accept();
    gesture(index.row(), event->globalPosition().toPoint(), notify::kListEnter);
}

void BlockListBox::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is masked out, because the Enter key of the keypad carries it and would
    // otherwise not count as plain Enter.
    const Qt::KeyboardModifiers chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       chord == Qt::NoModifier;
    // Shift+F10 is the Menu key of keyboards without one.
    const bool menuKey = event->key() == Qt::Key_F10 && chord == Qt::ShiftModifier;
    // Without a current line, and for Ctrl+Enter and the like, the key goes to the base class.
    if ((enter || menuKey) && currentRow() >= 0) {
        event->accept();
        gesture(currentRow(), currentLinePosition(),
                enter ? notify::kListEnter : notify::kListContextMenu);
        return;
    }
    QListWidget::keyPressEvent(event);
}

// A right click on a line, or the Menu key on the current line.
void BlockListBox::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted even off the lines, so the event does not go on to the parent widget.
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid()) {
            gesture(index.row(), event->globalPos(), notify::kListContextMenu);
        }
    } else {
        // Without a current line the row is -1, which gesture ignores.
        gesture(currentRow(), currentLinePosition(), notify::kListContextMenu);
    }
}

// In a document that is not active the base class does not see the move either, so it neither sets
// the hint nor drags a selection.
void BlockListBox::mouseMoveEvent(QMouseEvent* event) {
    if (slot_->flags & kDocumentActive) {
        slot_->owner->hintNumber = MSG_HINT_BLOCK_LIST;
        QListWidget::mouseMoveEvent(event);
    }
}

void BlockListBox::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDroppedFiles(DroppedPaths(event->mimeData()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BlockListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDroppedFiles(DroppedPaths(event->mimeData()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void BlockListBox::dropEvent(QDropEvent* event) {
    // Copied out first, because the mime data belongs to the drag and not to this list.
    const QStringList paths = DroppedPaths(event->mimeData());
    event->acceptProposedAction();
    MergeDroppedFiles(*slot_, paths);
}

// Rebuilds everything and falls back to the header line; a caller that wants another line selected
// calls MarkBlockListLine afterwards. The table points at the document's blocks without owning
// them, so it has to be rebuilt when blocks come or go.
int RefreshBlockList(DocumentSlot& slot, GifDocument* document) {
    const int32_t oldFrameCount = slot.frameCount;
    slot.frameCount = 0;
    auto* list = static_cast<QListWidget*>(slot.blockList);
    // Clearing and refilling would otherwise report current rows while the table is half built.
    const QSignalBlocker blocker(list);
    list->clear();
    slot.blockTable.clear();
    slot.selectedBlock = nullptr;
    slot.blockTable.reserve(size_t(document->blockCount) + 1);
    slot.blockTable.push_back(nullptr); // the header line: the document itself
    ListBoxAddF(list, "%s %d*%d", MessageText(MSG_BLOCK_LINE_ANIMATION), int(document->canvasWidth),
                int(document->canvasHeight));
    int comments = 0;
    int applications = 0;
    int plainTexts = 0;
    // Lines are numbered from 1 within their kind: image, comment, image gives image 1, comment 1,
    // image 2, with frameCount 2 and four table entries.
    for (Block* block : Blocks(*document)) {
        slot.blockTable.push_back(block);
        switch (block->kind) {
        case kImageBlock:
            ListBoxAddF(list, "%s %d", MessageText(MSG_BLOCK_LINE_IMAGE), ++slot.frameCount);
            break;
        case kCommentBlock:
            ListBoxAddF(list, "%s %d", MessageText(MSG_BLOCK_LINE_COMMENT), ++comments);
            break;
        case kApplicationBlock:
            // The precision stops the read after eight characters: a GIF application identifier is
            // eight bytes with no terminating zero.
            ListBoxAddF(list, "%s %d %.8s", MessageText(MSG_BLOCK_LINE_APPLICATION), ++applications,
                        reinterpret_cast<const char*>(
                            static_cast<const ApplicationBlock*>(block)->identifier));
            break;
        case kPlainTextBlock:
            ListBoxAddF(list, "%s %d", MessageText(MSG_BLOCK_LINE_PLAIN_TEXT), ++plainTexts);
            break;
        default:
            // An unknown kind still gets a line, or the later rows would no longer match the
            // table.
            ListBoxAddF(list, "?");
            break;
        }
    }
    slot.listSelection = 0;
    // The menu is refreshed when the count before or after is at most one: going from 1 to 2 or
    // from 2 to 1 does it, from 5 to 6 does not.
    if ((slot.frameCount <= 1 || oldFrameCount <= 1) && slot.host != nullptr) {
        slot.host->UpdateDocumentMenu();
    }
    list->scrollToTop();
    SelectOnlyLine(list, 0);
    return 0;
}

// A line out of range, or a slot without a list, gives an empty string.
QString BlockListLine(const DocumentSlot& slot, int line) {
    const auto* list = static_cast<const QListWidget*>(slot.blockList);
    const QListWidgetItem* item = list != nullptr ? list->item(line) : nullptr;
    return item != nullptr ? item->text() : QString();
}

void TakeBlockListSelection(DocumentSlot& slot) {
    if (slot.flags & kBusy) {
        return;
    }
    const int row = static_cast<QListWidget*>(slot.blockList)->currentRow();
    if (row < 0 || size_t(row) >= slot.blockTable.size()) {
        return;
    }
    slot.listSelection = row;
    slot.selectedBlock = slot.blockTable[size_t(row)];
    // The header or a block of another kind leaves the current frame as it was.
    if (slot.selectedBlock != nullptr && slot.selectedBlock->kind == kImageBlock) {
        SelectFrame(slot, slot.selectedBlock);
    }
}

std::vector<ImageBlock*> ChosenFrames(const DocumentSlot& slot) {
    std::vector<ImageBlock*> frames;
    const auto* list = static_cast<const QListWidget*>(slot.blockList);
    // A single selected line is no choice of frames, since following the current frame selects one
    // as well.
    if (list != nullptr && list->selectionModel() != nullptr &&
        list->selectionModel()->selectedRows().size() > 1) {
        for (size_t line = 1; line < slot.blockTable.size(); ++line) {
            Block* block = slot.blockTable[line];
            const QListWidgetItem* item = list->item(int(line));
            if (block != nullptr && block->kind == kImageBlock && item != nullptr &&
                item->isSelected()) {
                frames.push_back(static_cast<ImageBlock*>(block));
            }
        }
        if (!frames.empty()) {
            return frames;
        }
    }
    if (slot.frameRange == kRangeCurrent || slot.document == nullptr) {
        return frames;
    }
    // The frame shown, as the list and the time line already have it.
    frames =
        FramesInRange(slot.document, NthImage(slot.document, slot.currentFrame), slot.frameRange);
    if (slot.frameRange == kRangePreceding) {
        std::reverse(frames.begin(), frames.end()); // visited backwards
    }
    return frames;
}

// Adds to the selection and clears nothing. The frames are compared by address and not read
// through, so a block that has left the document simply matches no line.
void MarkBlockListFrames(DocumentSlot& slot, const std::vector<ImageBlock*>& frames) {
    auto* list = static_cast<QListWidget*>(slot.blockList);
    if (list == nullptr) {
        return;
    }
    const QSignalBlocker blocker(list);
    for (size_t line = 1; line < slot.blockTable.size(); ++line) {
        const Block* block = slot.blockTable[line];
        if (std::find(frames.begin(), frames.end(), block) != frames.end()) {
            list->item(int(line))->setSelected(true);
        }
    }
}

void MarkBlockListLine(DocumentSlot& slot, int32_t line) {
    if (line < 0 || size_t(line) >= slot.blockTable.size()) {
        return;
    }
    auto* list = static_cast<QListWidget*>(slot.blockList);
    // The line already current keeps the lines chosen with it.
    if (list->currentRow() != line) {
        const QSignalBlocker blocker(list);
        SelectOnlyLine(list, line);
    }
    // With the signals blocked, owner does not hear of the new line, so the slot's fields are set
    // here. The current frame is left to the caller.
    slot.listSelection = line;
    slot.selectedBlock = slot.blockTable[size_t(line)];
}

// Reads the selection from the slot and not from the list, so the slot has to be up to date before
// the call.
void PrepareBlockMenu(DocumentSlot& slot) {
    MainWindowState& state = *slot.owner;
    Menu& menu = *state.blockMenu;
    const Block* block = slot.selectedBlock;
    // The menu belongs to the main window's state, so its items may still be set for an earlier
    // selection; this pass resets them before the narrower rules below.
    for (int id : kBlockMenuCommands) {
        menu.setItemEnabled(id, HasDocumentCommand(id));
    }
    const auto enable = [&](int id, bool enabled) {
        menu.setItemEnabled(id, enabled && HasDocumentCommand(id));
    };
    enable(doc_command::kDeleteBlock, slot.listSelection > 0);
    enable(doc_command::kMoveBlockDown, block != nullptr && block->next != nullptr);
    enable(doc_command::kMoveBlockUp, block != nullptr && block->prev != nullptr);
    enable(doc_command::kDuplicateImage, block != nullptr && block->kind == kImageBlock);
    // Asked once, so that both paste items and the slot's flag agree.
    const bool bitmap = Services().clipboardHasBitmap();
    enable(doc_command::kPasteImageAfter, bitmap);
    enable(doc_command::kPasteImage, bitmap);
    if (bitmap) {
        slot.flags |= kClipboardHasBitmap;
    } else {
        slot.flags &= ~kClipboardHasBitmap;
    }
}

// The selection is taken before the items are prepared from it. While the document is busy it is
// not taken, and the menu follows the slot's earlier selection.
void ShowBlockMenu(DocumentSlot& slot, const QPoint& at) {
    TakeBlockListSelection(slot);
    PrepareBlockMenu(slot);
    MainWindowState& state = *slot.owner;
    state.hintNumber = MSG_HINT_BLOCK_MENU;
    state.blockMenu->setTarget(slot.clientWindow);
    // Captures the main window's state, which holds the menu as well, and not the slot, because
    // the handler stays set after this call.
    state.blockMenu->setOpenHandler([&state](int submenuId) {
        if (submenuId == kBlockInsertMenu) {
            state.hintNumber = MSG_HINT_INSERT_MENU;
        }
    });
    state.blockMenu->popup(at);
}

} // namespace kv
