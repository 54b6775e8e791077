#pragma once
// The menu text table: which catalogue message (or fixed text) names each
// item of the editor's menus, by menu resource number and item id.

#include <cstdint>
#include <span>

namespace kv {

struct MenuTextRow {
    int16_t menu;    // 1 main menu bar, 4 block list pop-up, 8 document menu bar
    int16_t item;    // menu item id
    int16_t message; // message number; negative: a fixed text
};

// The rows in table order, ended by a row whose menu is 0.
std::span<const MenuTextRow> MenuTextTable();

} // namespace kv
