#pragma once
// Menus built from id tables, addressed by item id like the window system's
// menus: texts (with '~' mnemonics and tab-separated key texts), enabled and
// checked states that reach into submenus, items inserted and deleted at run
// time, and a hook called when a menu opens (to rebuild it).

#include "command_target.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <span>

namespace kv {

enum class MenuItemKind { Item, Submenu, Separator, Static };

// One row of a menu table. depth 0 rows sit in the bar (or the pop-up
// itself); a row of depth d + 1 belongs to the nearest Submenu row of depth d
// above it.
struct MenuItemSpec {
    int depth = 0;
    MenuItemKind kind = MenuItemKind::Item;
    int id = 0;            // separators may use 0
    const char* text = ""; // UTF-8, '~' mnemonic, '\t' before the key text
    bool checked = false;
    bool disabled = false;
};

constexpr int kMenuItemError = -1; // MIT_ERROR

class Menu {
  public:
    // A menu bar inside parent (the frame places it).
    static std::unique_ptr<Menu> CreateBar(QWidget* parent, std::span<const MenuItemSpec> items,
                                           CommandTarget* target);
    // A pop-up menu shown with popup().
    static std::unique_ptr<Menu> CreatePopup(std::span<const MenuItemSpec> items,
                                             CommandTarget* target);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Commands go to target (the frame's client, or a document for a pop-up).
    void setTarget(CommandTarget* target) { target_ = target; }
    // Called with the submenu's id when a submenu opens (0 for the pop-up).
    void setOpenHandler(std::function<void(int submenuId)> handler);
    // Called with an item's id when the pointer or a key moves onto it (for
    // its hint).
    void setHoverHandler(std::function<void(int itemId)> handler);

    bool hasItem(int id) const;
    void setItemText(int id, const QString& text); // text in editor form ('~', '\t')
    QString itemText(int id) const;                // in editor form
    void setItemEnabled(int id, bool enabled);
    bool itemEnabled(int id) const;
    void setItemChecked(int id, bool checked);
    bool itemChecked(int id) const;

    // Appends a text item at the end of the submenu (0: the top level).
    void appendItem(int submenuId, int id, const QString& text);
    void deleteItem(int id); // nothing when absent
    int itemCount(int submenuId) const;
    int itemIdFromPosition(int submenuId, int position) const; // kMenuItemError when none

    QMenuBar* bar() const { return bar_; }
    QMenu* submenu(int submenuId) const; // 0: the pop-up root
    QAction* action(int id) const;

    void popup(const QPoint& globalPosition);
    // Runs the command of item id as if chosen (also used by tests).
    void trigger(int id);

  private:
    Menu() = default;
    void build(QWidget* top, std::span<const MenuItemSpec> items);
    QAction* addItem(QWidget* container, int id, MenuItemKind kind, const QString& text);
    void watchOpening(QMenu* menu, int submenuId);
    QWidget* container(int submenuId) const;

    QPointer<QMenuBar> bar_;
    std::unique_ptr<QMenu> popupRoot_;
    std::map<int, QPointer<QAction>> actions_;
    std::map<int, QPointer<QMenu>> submenus_;
    std::map<int, QString> texts_; // editor form of each text
    CommandTarget* target_ = nullptr;
    std::function<void(int)> openHandler_;
    std::function<void(int)> hoverHandler_;
};

} // namespace kv
