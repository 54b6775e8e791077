#pragma once
// The menu bar and the accelerator table of every document frame, as id
// tables, with the ids of its menus and commands.

#include "accelerator_table.h"
#include "command_ids.h"
#include "menu.h"

#include <span>

namespace kv {

// Menu 8 and its submenus.
enum DocumentMenuId : int {
    kDocumentMenu = 8,
    kDocFileMenu = 10,
    kDocPaletteMenu = 11,
    kDocToolsMenu = 12,
    kDocViewMenu = 42,
    kDocReduceMenu = 126,
    kDocGridMenu = 132,
    kDocRangeMenu = 133,
    kDocMaskMenu = 128,
    kDocDrawingToolMenu = 129,
    kDocPenSizeMenu = 130,
    kDocFramesMenu = 134,  // the animation as a sequence of frames
    kBlockInsertMenu = 25, // in the block list pop-up
};

std::span<const MenuItemSpec> DocumentMenuItems();
// The hint of a document menu item while the pointer or a key is on it, or 0
// for the items whose menu's hint stands for them.
int DocumentItemHint(int id);
AcceleratorTable DocumentAccelerators();

} // namespace kv
