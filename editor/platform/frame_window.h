#pragma once
// A frame: title bar, menu bar, border, optional scroll bars around one
// client window. On the desktop it is a top-level window (the title is the
// native one); inside another window it draws its own title bar and border.
// Menu commands and accelerators go to the client.

#include "accelerator_table.h"
#include "frame_flags.h"
#include "menu.h"
#include "scroll_bar.h"
#include "window.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class FrameWindow : public Window {
    Q_OBJECT

  public:
    // parent nullptr: a top-level frame on the desktop.
    FrameWindow(uint32_t frameFlags, QWidget* parent, const char* className = "Frame");
    ~FrameWindow() override;

    uint32_t frameFlags() const { return flags_; }
    void setTitle(const QString& title);
    QString title() const { return title_; }

    // The client fills what the decorations leave; the frame reparents it.
    void setClient(Window* client);
    Window* client() const { return client_; }

    void setMenu(std::unique_ptr<Menu> menu); // a bar made with Menu::CreateBar(this, ...)
    Menu* menu() const { return menu_.get(); }
    void setAcceleratorTable(AcceleratorTable table);
    const AcceleratorTable& acceleratorTable() const { return accelerators_; }
    // Runs the accelerator for a key on a widget inside this frame; true when
    // a command was sent.
    bool translateAccelerator(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    ScrollBar* verticalScrollBar() const { return vertical_; }
    ScrollBar* horizontalScrollBar() const { return horizontal_; }
    // Parked scroll bars are hidden and leave their room to the client, as
    // frame controls moved under the object window do; unparking gives it back.
    void setScrollBarsParked(bool parked);
    bool scrollBarsParked() const { return scrollBarsParked_; }

    // The widget's own rectangle; the parts inside are placed at once.
    void setPmGeometry(const PmRect& rect) override;
    // The frame rectangle, decorations included (screen coordinates with the
    // origin bottom-left for a top-level frame).
    void setFrameGeometry(const PmRect& rect);
    PmRect frameGeometry() const;
    // Smallest size interactive sizing allows, decorations included.
    void setMinimumTrackSize(int width, int height);

    // WM_CLOSE: the handler decides; without one the frame closes.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    // Height of the title strip this frame draws itself (0 on the desktop).
    int drawnTitleHeight() const;
    int drawnBorder() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutParts();
    bool topLevel() const { return parentWidget() == nullptr; }

    uint32_t flags_;
    QString title_;
    Window* client_ = nullptr;
    std::unique_ptr<Menu> menu_;
    AcceleratorTable accelerators_;
    ScrollBar* vertical_ = nullptr;
    ScrollBar* horizontal_ = nullptr;
    bool scrollBarsParked_ = false;
    std::function<void()> closeHandler_;
};

} // namespace kv
