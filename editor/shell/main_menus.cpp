/*
 * Holds the main menu bar, the block list pop-up and the main frame's accelerators as constant
 * tables. The first number of a menu row is its level, so a row with 1 belongs to the submenu row
 * above it. The recent files and the open windows have no rows here, because main_window.cpp adds
 * them when their menu opens.
 */
#include "main_menus.h"

#include "document_menus.h"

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

// The eight rows of level 1 form the insert submenu; the rows after them belong to the pop-up
// itself.
const MenuItemSpec kBlockMenuItems[] = {
    {0, Submenu, kBlockInsertMenu},
    {1, Item, doc_command::kDuplicateImage},
    {1, Item, doc_command::kPasteImage},
    {1, Item, doc_command::kPasteImageAfter},
    {1, Item, doc_command::kInsertFileRescaled},
    {1, Item, doc_command::kInsertFile},
    {1, Item, doc_command::kInsertComment},
    {1, Item, doc_command::kInsertPlainText},
    {1, Item, doc_command::kInsertApplication},
    {0, Item, doc_command::kDeleteBlock},
    {0, Item, doc_command::kCutImage},
    {0, Item, doc_command::kCopyImage},
    {0, Item, doc_command::kExportImage},
    {0, Item, doc_command::kProperties},
    {0, Item, doc_command::kMoveBlockUp},
    {0, Item, doc_command::kMoveBlockDown},
};

} // namespace

std::span<const MenuItemSpec> MainMenuItems() {
    return kMainMenuItems;
}

std::span<const MenuItemSpec> BlockMenuItems() {
    return kBlockMenuItems;
}

AcceleratorTable MainAccelerators() {
    // Both cases of the letter are listed, so Alt+X does not depend on Caps Lock.
    return AcceleratorTable{
        {AccelKind::Char, 'X', Qt::AltModifier, kCommandExit},
        {AccelKind::Char, 'x', Qt::AltModifier, kCommandExit},
        {AccelKind::Key, Qt::Key_F4, Qt::AltModifier, kCommandExit},
    };
}

} // namespace kv
