#include "main_menus.h"

namespace kv {

namespace {

using enum MenuItemKind;

// Texts are set from the catalogue when the menu is built; only About keeps
// the text of its template. Separators cannot be chosen.
const MenuItemSpec kMainMenuItems[] = {
    {0, Submenu, kFileMenu},        {1, Item, kCommandNew},
    {1, Item, kCommandOpen},        {1, Separator, 0, "", false, true},
    {1, Item, kCommandCloseAll},    {1, Separator, 0, "", false, true},
    {1, Item, kCommandExit},        {1, Separator, 0, "", false, true},
    {0, Item, kCommandPreferences}, {0, Submenu, kWindowMenu},
    {0, Item, kCommandAbout, "~?"},
};

const MenuItemSpec kBlockMenuItems[] = {
    {0, Submenu, 25}, {1, Item, 31}, {1, Item, 35}, {1, Item, 34}, {1, Item, 33}, {1, Item, 32},
    {1, Item, 28},    {1, Item, 29}, {1, Item, 30}, {0, Item, 26}, {0, Item, 36}, {0, Item, 37},
    {0, Item, 38},    {0, Item, 24}, {0, Item, 40}, {0, Item, 39},
};

} // namespace

std::span<const MenuItemSpec> MainMenuItems() {
    return kMainMenuItems;
}

std::span<const MenuItemSpec> BlockMenuItems() {
    return kBlockMenuItems;
}

AcceleratorTable MainAccelerators() {
    return AcceleratorTable{
        {AccelKind::Char, 'X', Qt::AltModifier, kCommandExit},
        {AccelKind::Char, 'x', Qt::AltModifier, kCommandExit},
        {AccelKind::Key, Qt::Key_F4, Qt::AltModifier, kCommandExit},
    };
}

} // namespace kv
