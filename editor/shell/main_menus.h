#pragma once
// The menus and the accelerator table of the main frame, and the block list
// pop-up menu that every document window shows, as id tables.

#include "accelerator_table.h"
#include "menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <span>

namespace kv {

// Menu and item ids of the main menu bar (menu 1).
enum MainMenuId : int {
    kMainMenu = 1,
    kFileMenu = 10,
    kWindowMenu = 11,
    kCommandNew = 13,
    kCommandOpen = 14,
    kCommandCloseAll = 16,
    kCommandFirstRecent = 18, // 18, 19, 20: recentFiles[0..2]
    kCommandExit = 21,
    kCommandAbout = 23,
    kCommandPreferences = 79,
    kFirstWindowItem = 2000, // 2000 + 4 x slot index
};

// The block list pop-up menu.
constexpr int kBlockMenu = 4;

std::span<const MenuItemSpec> MainMenuItems();
std::span<const MenuItemSpec> BlockMenuItems();
AcceleratorTable MainAccelerators();

} // namespace kv
