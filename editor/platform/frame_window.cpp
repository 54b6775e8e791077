/*
 * Arranges a client window inside a border, title strip, menu bar and scroll bars, and routes
 * commands to that client. Geometry changes, a new client, a new menu and parking the scroll bars
 * all end in layoutParts, which carves each part off the frame's rectangle and gives the client
 * the rest. A frame without a parent leaves title and border to the desktop, so its outer
 * rectangle is computed from system metrics; a child frame paints them itself. Accelerators work
 * through an event filter on the application, since keys go to the focused widget and not to the
 * frame.
 */
#include "frame_window.h"

#include "system_metrics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>

namespace kv {

namespace {

// What the window system draws around a top-level frame's widget.
struct Decorations {
    // Width of the left and of the right border; borderY is the height of the top and of the
    // bottom one.
    int border;
    int borderY;
    int title;
};

Decorations NativeDecorations(uint32_t flags) {
    const SystemMetrics& metrics = CurrentSystemMetrics();
    Decorations d{0, 0, 0};
    // A sizing border takes precedence when a plain or dialog border flag is set too.
    if (flags & frame::kSizeBorder) {
        d = {metrics.sizeBorderWidth, metrics.sizeBorderHeight, 0};
    } else if (flags & (frame::kBorder | frame::kDlgBorder)) {
        d = {metrics.borderWidth, metrics.borderHeight, 0};
    }
    d.title = (flags & frame::kTitleBar) ? metrics.titleBarHeight : 0;
    return d;
}

// A focused text field keeps the keys it edits with: typed characters, the
// editing keys and its own clipboard and undo chords. The field says which
// keys those are when asked before a shortcut, as the window system asks it.
bool TextFieldKeepsKey(QWidget* widget, const QKeyEvent& key) {
    // Qt sets this attribute on widgets that take text input, so other controls are ruled out
    // without being probed.
    if (!widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false; // not a text field
    }
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(),
                    key.isAutoRepeat(), ushort(key.count()));
    // Qt events start out accepted. Cleared first, the flag tells afterwards whether the field
    // claimed the key.
    probe.ignore();
    // Straight to the field: the application's filters must not see the probe.
    static_cast<QObject*>(widget)->event(&probe);
    return probe.isAccepted();
}

} // namespace

FrameWindow::FrameWindow(uint32_t frameFlags, QWidget* parent, const char* className)
    : Window(className, parent), flags_(frameFlags) {
    // Only a top-level frame asks the desktop for buttons; a child frame keeps its default window
    // flags and stays embedded.
    if (parent == nullptr) {
        Qt::WindowFlags windowFlags = Qt::Window | Qt::WindowTitleHint;
        if (flags_ & frame::kSysMenu) {
            windowFlags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (flags_ & frame::kMinButton) {
            windowFlags |= Qt::WindowMinimizeButtonHint;
        }
        if (flags_ & frame::kMaxButton) {
            windowFlags |= Qt::WindowMaximizeButtonHint;
        }
        setWindowFlags(windowFlags);
    }
    if (flags_ & frame::kVertScroll) {
        // The bars exist from the start but get their target only in setClient.
        vertical_ = new ScrollBar(Qt::Vertical, this);
    }
    if (flags_ & frame::kHorzScroll) {
        horizontal_ = new ScrollBar(Qt::Horizontal, this);
    }
    if (flags_ & frame::kAccelTable) {
        // Installed on the application because key events are delivered to whichever widget has
        // the focus. The flag records the installation, and the destructor relies on it.
        qApp->installEventFilter(this);
    }
}

FrameWindow::~FrameWindow() {
    if (flags_ & frame::kAccelTable) {
        qApp->removeEventFilter(this);
    }
}

void FrameWindow::setTitle(const QString& title) {
    title_ = title;
    setWindowTitle(title);
    // A child frame paints the title itself, so it must be redrawn; the window title alone would
    // not do that.
    update();
}

// Client and menu can be set in either order: whichever comes second connects the menu to the
// client.
void FrameWindow::setClient(Window* client) {
    client_ = client;
    if (client_ != nullptr) {
        client_->setParent(this);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        client_->show();
        // The scroll bars report to the client, as frame controls report to it.
        if (vertical_ != nullptr) {
            vertical_->setTarget(client_, 0x8007); // FID_VERTSCROLL
        }
        if (horizontal_ != nullptr) {
            horizontal_->setTarget(client_, 0x8008); // FID_HORZSCROLL
        }
        if (menu_ != nullptr) {
            menu_->setTarget(client_);
        }
    }
    layoutParts();
}

void FrameWindow::setScrollBarsParked(bool parked) {
    scrollBarsParked_ = parked;
    for (ScrollBar* bar : {vertical_, horizontal_}) {
        if (bar != nullptr) {
            bar->setVisible(!parked);
        }
    }
    layoutParts();
}

void FrameWindow::setMenu(std::unique_ptr<Menu> menu) {
    menu_ = std::move(menu);
    if (menu_ != nullptr && client_ != nullptr) {
        menu_->setTarget(client_);
    }
    layoutParts();
}

void FrameWindow::setAcceleratorTable(AcceleratorTable table) {
    accelerators_ = std::move(table);
    // The flag guards against a second installation and makes the destructor remove the filter,
    // even for a frame created without kAccelTable.
    if (!(flags_ & frame::kAccelTable)) {
        flags_ |= frame::kAccelTable;
        qApp->installEventFilter(this);
    }
}

bool FrameWindow::translateAccelerator(int key, Qt::KeyboardModifiers modifiers,
                                       const QString& text) {
    const int command = accelerators_.commandFor(key, modifiers, text);
    // 0 stands for no matching accelerator, so it cannot be used as a command number in the table.
    if (command == 0) {
        return false;
    }
    if (client_ != nullptr) {
        client_->command(command);
    } else {
        this->command(command);
    }
    return true;
}

// Every frame with accelerators sees the same key event here, so exactly one must act on it. Qt
// sends a ShortcutOverride before the KeyPress: the first is only claimed, the second runs the
// command. Returning true stops the event, false passes it on to the other filters and the widget.
bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool keyPress = event->type() == QEvent::KeyPress;
    if ((!keyPress && event->type() != QEvent::ShortcutOverride) || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    if (TextFieldKeepsKey(widget, *static_cast<QKeyEvent*>(event))) {
        return false;
    }
    // The nearest frame around the focus that knows the key translates it,
    // before the control sees it.
    for (QWidget* w = widget; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* frame = qobject_cast<FrameWindow*>(w);
        if (frame == nullptr || frame->accelerators_.empty()) {
            continue;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (frame->accelerators_.commandFor(*key) == 0) {
            continue;
        }
        if (frame != this) {
            return false; // that frame's own filter handles it
        }
        if (!keyPress) {
            // Claim the key from menu mnemonics and shortcuts: accelerators
            // come first, as the window system translates them first.
            event->accept();
            return true;
        }
        return translateAccelerator(key->key(), key->modifiers(), key->text());
    }
    return false;
}

int FrameWindow::drawnTitleHeight() const {
    return !topLevel() && (flags_ & frame::kTitleBar) ? CurrentSystemMetrics().titleBarHeight : 0;
}

int FrameWindow::drawnBorder() const {
    if (topLevel()) {
        return 0;
    }
    const SystemMetrics& metrics = CurrentSystemMetrics();
    if (flags_ & frame::kSizeBorder) {
        return metrics.sizeBorderWidth;
    }
    if (flags_ & (frame::kBorder | frame::kDlgBorder)) {
        return metrics.borderWidth;
    }
    return 0;
}

// Takes the parts off in a fixed order: border, title, menu, horizontal bar, vertical bar. Each
// step shrinks area, so the next part sees only what is left.
void FrameWindow::layoutParts() {
    const SystemMetrics& metrics = CurrentSystemMetrics();
    const int border = drawnBorder();
    QRect area = rect().adjusted(border, border, -border, -border);
    area.setTop(area.top() + drawnTitleHeight());
    if (menu_ != nullptr && menu_->bar() != nullptr) {
        menu_->bar()->setGeometry(area.left(), area.top(), area.width(), metrics.menuHeight);
        menu_->bar()->show();
        area.setTop(area.top() + metrics.menuHeight);
    }
    ScrollBar* vertical = scrollBarsParked_ ? nullptr : vertical_;
    if (horizontal_ != nullptr && !scrollBarsParked_) {
        // The horizontal bar stops short of the vertical one, leaving the corner free.
        // QRect::right() is the last pixel inside, hence the +1 in widths: in an area from 0 to
        // 399 with a bar 16 wide, right is 383 and the width 384.
        const int right = area.right() - (vertical != nullptr ? metrics.vScrollWidth : 0);
        horizontal_->setGeometry(area.left(), area.bottom() - metrics.hScrollHeight + 1,
                                 right - area.left() + 1, metrics.hScrollHeight);
        area.setBottom(area.bottom() - metrics.hScrollHeight);
    }
    // Placed after the horizontal bar has shortened area, so the vertical bar ends above it.
    if (vertical != nullptr) {
        vertical_->setGeometry(area.right() - metrics.vScrollWidth + 1, area.top(),
                               metrics.vScrollWidth, area.height());
        area.setRight(area.right() - metrics.vScrollWidth);
    }
    if (client_ != nullptr) {
        // When the decorations use up all the room, the client gets an empty rectangle instead of
        // a negative size.
        client_->setGeometry(area.width() > 0 && area.height() > 0 ? area : QRect());
    }
}

void FrameWindow::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void FrameWindow::paintEvent(QPaintEvent*) {
    const int title = drawnTitleHeight();
    const int border = drawnBorder();
    // A top-level frame leaves here, as both values are 0 for it.
    if (title == 0 && border == 0) {
        return;
    }
    QPainter painter(this);
    if (border > 0) {
        // Fills the whole frame; the title strip and the child widgets then cover all but the
        // edge.
        painter.fillRect(rect(), palette().color(QPalette::Mid));
    }
    if (title > 0) {
        const QRect strip(border, border, width() - 2 * border, title);
        painter.fillRect(strip, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
    }
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (closeHandler_) {
        event->ignore(); // the handler hides or destroys the frame itself
        // The handler may destroy the frame, so nothing of it is touched after this call.
        closeHandler_();
        return;
    }
    event->accept();
}

void FrameWindow::setPmGeometry(const PmRect& rect) {
    Window::setPmGeometry(rect);
    layoutParts(); // a hidden widget gets its resize event only when shown
}

void FrameWindow::setFrameGeometry(const PmRect& rect) {
    if (!topLevel()) {
        setPmGeometry(rect);
        return;
    }
    // On the desktop the window system draws title bar and border: the
    // widget gets what is inside them.
    const Decorations d = NativeDecorations(flags_);
    // The origin is bottom-left, so y moves up by the lower border only, while the title reduces
    // just the height. With borders of 4 and a title of 20, a 200 by 100 frame at 0, 0 leaves 192
    // by 72 at 4, 4.
    PmRect inner{rect.x + d.border, rect.y + d.borderY, std::max(rect.cx - 2 * d.border, 0),
                 std::max(rect.cy - 2 * d.borderY - d.title, 0)};
    setPmGeometry(inner);
}

// Adds back what setFrameGeometry took off, so the two agree unless the requested frame was too
// small for its decorations and the inner size stopped at 0.
PmRect FrameWindow::frameGeometry() const {
    if (!topLevel()) {
        return pmGeometry();
    }
    const Decorations d = NativeDecorations(flags_);
    const PmRect inner = pmGeometry();
    return PmRect{inner.x - d.border, inner.y - d.borderY, inner.cx + 2 * d.border,
                  inner.cy + 2 * d.borderY + d.title};
}

void FrameWindow::setMinimumTrackSize(int width, int height) {
    if (!topLevel()) {
        setMinimumSize(width, height);
        return;
    }
    // Qt limits the inner widget, so the decorations, found as outer minus inner size, come off
    // first: a minimum width of 300 with borders of 4 becomes 292.
    const PmRect outer = frameGeometry();
    const PmRect inner = pmGeometry();
    setMinimumSize(std::max(width - (outer.cx - inner.cx), 0),
                   std::max(height - (outer.cy - inner.cy), 0));
}

} // namespace kv
