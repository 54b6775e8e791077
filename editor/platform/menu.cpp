/*
 * Builds Qt menus from flat tables and keeps their items addressable by integer id. build walks
 * the rows and addItem creates each action, entering it in the maps that the getters, setters and
 * deleteItem look up. Choosing an item reaches the command target through a captured this, so the
 * Menu must outlive its actions. The maps hold QPointers, which turn null when Qt deletes an
 * action or submenu, so lookups treat a dead entry like a missing one.
 */
#include "menu.h"

#include "mnemonic.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <vector>

namespace kv {

std::unique_ptr<Menu> Menu::CreateBar(QWidget* parent, std::span<const MenuItemSpec> items,
                                      CommandTarget* target) {
    std::unique_ptr<Menu> menu(new Menu);
    menu->target_ = target;
    menu->bar_ = new QMenuBar(parent);
    menu->bar_->setNativeMenuBar(false); // the frame places it, at the height it expects
    menu->build(menu->bar_, items);
    return menu;
}

std::unique_ptr<Menu> Menu::CreatePopup(std::span<const MenuItemSpec> items,
                                        CommandTarget* target) {
    std::unique_ptr<Menu> menu(new Menu);
    menu->target_ = target;
    menu->popupRoot_ = std::make_unique<QMenu>();
    // Registering the root as submenu 0 lets container(0) find it when there is no bar.
    menu->submenus_[0] = menu->popupRoot_.get();
    menu->watchOpening(menu->popupRoot_.get(), 0);
    menu->build(menu->popupRoot_.get(), items);
    return menu;
}

// bar_ is a QPointer: if the parent widget has already deleted the bar, this deletes null, which
// does nothing.
Menu::~Menu() {
    // The bar belongs to its frame as a widget, but its actions call back
    // into this object: it goes with it.
    delete bar_.data();
}

void Menu::setOpenHandler(std::function<void(int)> handler) {
    openHandler_ = std::move(handler);
}

void Menu::setHoverHandler(std::function<void(int)> handler) {
    hoverHandler_ = std::move(handler);
}

void Menu::watchOpening(QMenu* menu, int submenuId) {
    // The handler is looked up when the signal fires, so one set after the menu was built still
    // takes effect.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, submenuId] {
        if (openHandler_) {
            openHandler_(submenuId);
        }
    });
    QObject::connect(menu, &QMenu::hovered, menu, [this](QAction* hovered) {
        if (!hoverHandler_) {
            return;
        }
        // Qt reports only the action, so its id is found by searching the map; an action that is
        // not in the map reports nothing.
        for (const auto& [id, action] : actions_) {
            if (action == hovered) {
                hoverHandler_(id);
                return;
            }
        }
    });
}

QAction* Menu::addItem(QWidget* container, int id, MenuItemKind kind, const QString& text) {
    QAction* action = nullptr;
    auto* menu = qobject_cast<QMenu*>(container);
    auto* bar = qobject_cast<QMenuBar*>(container);
    switch (kind) {
    case MenuItemKind::Submenu: {
        // One of the two casts succeeds, because build and container hand over only bars and
        // menus.
        auto* sub =
            menu != nullptr ? menu->addMenu(MnemonicToQt(text)) : bar->addMenu(MnemonicToQt(text));
        submenus_[id] = sub;
        watchOpening(sub, id);
        action = sub->menuAction();
        break;
    }
    case MenuItemKind::Separator:
        action = menu != nullptr ? menu->addSeparator() : bar->addSeparator();
        break;
    case MenuItemKind::Item:
    case MenuItemKind::Static:
        action = new QAction(MnemonicToQt(text), container);
        container->addAction(action);
        if (kind == MenuItemKind::Static) {
            action->setEnabled(false); // a section title, never chosen
            // The property lets setItemEnabled recognise a title and leave it disabled.
            action->setProperty("kvStatic", true);
        } else {
            QObject::connect(action, &QAction::triggered, action, [this, action, id] {
                // The check mark belongs to the program, not to the click.
                if (action->isCheckable()) {
                    // Qt has already toggled a checkable action when triggered arrives. The stored
                    // state is put back before the command runs, so that a setItemChecked made by
                    // the command is what stays.
                    action->setChecked(action->property("kvChecked").toBool());
                }
                if (target_ != nullptr) {
                    target_->command(id);
                }
            });
        }
        break;
    }
    action->setData(id);
    // Separators with id 0 stay out of the maps, where they would overwrite one another; a
    // separator with another id can be addressed, for example to delete it.
    if (kind != MenuItemKind::Separator || id != 0) {
        actions_[id] = action;
        texts_[id] = text;
    }
    return action;
}

void Menu::build(QWidget* top, std::span<const MenuItemSpec> items) {
    // containers[d] is the menu that receives rows of depth d, with the top level at index 0.
    std::vector<QWidget*> containers{top};
    for (const MenuItemSpec& spec : items) {
        const size_t depth = static_cast<size_t>(std::max(spec.depth, 0));
        if (depth >= containers.size()) {
            continue; // a row deeper than any open submenu: a broken table, skip it
        }
        // Closes submenus deeper than this row. After a submenu at depth 0 and an item at depth 1,
        // a plain item at depth 0 leaves only the top level, so a depth 1 row straight after it
        // would be skipped.
        containers.resize(depth + 1);
        QAction* action =
            addItem(containers[depth], spec.id, spec.kind, QString::fromUtf8(spec.text));
        if (spec.kind == MenuItemKind::Submenu) {
            containers.push_back(submenus_[spec.id]);
        }
        if (spec.checked) {
            setItemChecked(spec.id, true);
        }
        if (spec.disabled) {
            action->setEnabled(false);
        }
    }
}

bool Menu::hasItem(int id) const {
    auto found = actions_.find(id);
    return found != actions_.end() && found->second != nullptr;
}

QAction* Menu::action(int id) const {
    auto found = actions_.find(id);
    return found != actions_.end() ? found->second.data() : nullptr;
}

QMenu* Menu::submenu(int submenuId) const {
    auto found = submenus_.find(submenuId);
    return found != submenus_.end() ? found->second.data() : nullptr;
}

QWidget* Menu::container(int submenuId) const {
    if (submenuId == 0 && bar_ != nullptr) {
        return bar_;
    }
    return submenu(submenuId);
}

void Menu::setItemText(int id, const QString& text) {
    if (QAction* item = action(id)) {
        item->setText(MnemonicToQt(text));
        texts_[id] = text;
    }
}

QString Menu::itemText(int id) const {
    auto found = texts_.find(id);
    // texts_ does not notice when Qt deletes an action, so hasItem decides whether the stored text
    // still counts.
    return found != texts_.end() && hasItem(id) ? found->second : QString();
}

void Menu::setItemEnabled(int id, bool enabled) {
    if (QAction* item = action(id); item != nullptr && !item->property("kvStatic").toBool()) {
        item->setEnabled(enabled);
    }
}

bool Menu::itemEnabled(int id) const {
    const QAction* item = action(id);
    return item != nullptr && item->isEnabled();
}

void Menu::setItemChecked(int id, bool checked) {
    if (QAction* item = action(id)) {
        // Passing false also makes the item checkable. kvChecked holds the program's state, which
        // the triggered handler restores after a click.
        item->setCheckable(true);
        item->setProperty("kvChecked", checked);
        item->setChecked(checked);
    }
}

bool Menu::itemChecked(int id) const {
    const QAction* item = action(id);
    return item != nullptr && item->isCheckable() && item->isChecked();
}

void Menu::appendItem(int submenuId, int id, const QString& text) {
    if (QWidget* where = container(submenuId)) {
        addItem(where, id, MenuItemKind::Item, text);
    }
}

void Menu::deleteItem(int id) {
    // Fetched before the erase, since the lookup goes through the entry about to be removed.
    QAction* item = action(id);
    actions_.erase(id);
    texts_.erase(id);
    if (item == nullptr) {
        return;
    }
    // A submenu's action belongs to its QMenu, so the menu is what gets deleted. Its items are its
    // children and go with it; their map entries turn null and read as absent.
    if (QMenu* sub = item->menu()) {
        submenus_.erase(id);
        delete sub; // removes its action from the parent menu
        return;
    }
    delete item; // removes it from every menu that shows it
}

int Menu::itemCount(int submenuId) const {
    const QWidget* where = container(submenuId);
    // Separators and submenus count too, and positions in itemIdFromPosition follow the same list.
    return where != nullptr ? static_cast<int>(where->actions().size()) : 0;
}

int Menu::itemIdFromPosition(int submenuId, int position) const {
    const QWidget* where = container(submenuId);
    if (where == nullptr || position < 0 || position >= where->actions().size()) {
        return kMenuItemError;
    }
    // A separator with id 0 yields 0, which stays distinct from kMenuItemError.
    return where->actions()[position]->data().toInt();
}

void Menu::popup(const QPoint& globalPosition) {
    if (popupRoot_ != nullptr) {
        popupRoot_->popup(globalPosition);
    }
}

void Menu::trigger(int id) {
    // Submenus and disabled items are ignored; the others run the same triggered handler as a
    // click, including the restoring of the check mark.
    if (QAction* item = action(id);
        item != nullptr && item->isEnabled() && item->menu() == nullptr) {
        item->trigger();
    }
}

} // namespace kv
