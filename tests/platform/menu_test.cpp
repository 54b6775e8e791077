/*
 * Checks menus built from a flat table: their nesting, item states, changes at run time and the
 * calls they make. Items are reached by id through the Menu object whatever their depth, and
 * chosen ones arrive at a CommandTarget. The tests share one constant table, but each builds its
 * own menu from it, so changes in one do not reach another.
 */
#include "menu.h"
#include "qt_test_application.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

// Keeps the chosen ids in order, so the tests can also see that a disabled item sent nothing.
struct RecordingTarget : CommandTarget {
    std::vector<int> commands;
    void command(int id) override { commands.push_back(id); }
};

// The first column is the depth: a row belongs to the nearest submenu row above it that is one
// level higher. Items 44 and 45 thus go into 126, and 125 at depth 1 falls back to 10. The two
// optional flags at the end are checked, then disabled.
const MenuItemSpec kTable[] = {
    {0, MenuItemKind::Submenu, 10, "~File"},
    {1, MenuItemKind::Item, 13, "~New"},
    {1, MenuItemKind::Separator, 0, ""},
    {1, MenuItemKind::Submenu, 126, "~Reduce"},
    {2, MenuItemKind::Item, 44, "By ~tolerance", false, true},
    {2, MenuItemKind::Item, 45, "By count", true},
    {1, MenuItemKind::Static, 125, "Panels"},
    {0, MenuItemKind::Submenu, 11, "~Window"},
    {0, MenuItemKind::Item, 23, "~?"},
};

TEST(Menu, BuildsNestedItemsFromTheTable) {
    QWidget parent;
    RecordingTarget target;
    auto menu = Menu::CreateBar(&parent, kTable, &target);

    ASSERT_NE(menu->submenu(10), nullptr);
    ASSERT_NE(menu->submenu(126), nullptr);
    // Id 0 stands for the bar itself; other ids name a submenu. Separators count as items.
    EXPECT_EQ(menu->itemCount(0), 3);  // File, Window, ?
    EXPECT_EQ(menu->itemCount(10), 4); // New, separator, Reduce, Panels
    EXPECT_EQ(menu->itemCount(126), 2);
    EXPECT_EQ(menu->submenu(126)->actions()[1], menu->action(45));
    EXPECT_EQ(menu->action(13)->text(), QString("&New"));
    EXPECT_TRUE(menu->submenu(10)->actions()[1]->isSeparator());

    EXPECT_FALSE(menu->itemEnabled(44));  // disabled in the table
    EXPECT_TRUE(menu->itemChecked(45));   // checked in the table
    EXPECT_FALSE(menu->itemEnabled(125)); // a static title cannot be chosen...
    // The request is ignored for a static title, so code that enables items by id cannot make it
    // choosable.
    menu->setItemEnabled(125, true);
    EXPECT_FALSE(menu->itemEnabled(125)); // ...even when asked to enable it
}

TEST(Menu, StatesReachIntoSubmenusAndChoosingKeepsTheProgramsCheckMark) {
    QWidget parent;
    RecordingTarget target;
    auto menu = Menu::CreateBar(&parent, kTable, &target);

    menu->setItemEnabled(44, true);
    menu->setItemChecked(13, true);
    menu->setItemChecked(45, false);
    EXPECT_TRUE(menu->itemEnabled(44));
    EXPECT_TRUE(menu->itemChecked(13));
    EXPECT_FALSE(menu->itemChecked(45));

    // Item 13 is checked and 45 is not, so the two choices would reveal a toggle in either
    // direction. The check marks belong to the program, which sets them with setItemChecked.
    menu->trigger(13);
    menu->trigger(45);
    EXPECT_EQ(target.commands, (std::vector<int>{13, 45}));
    EXPECT_TRUE(menu->itemChecked(13)); // a click does not toggle it
    EXPECT_FALSE(menu->itemChecked(45));

    menu->setItemEnabled(13, false);
    menu->trigger(13);
    EXPECT_EQ(target.commands.size(), 2u); // disabled items send nothing

    menu->setItemEnabled(10, false); // a submenu item itself
    EXPECT_FALSE(menu->itemEnabled(10));
}

TEST(Menu, ItemsAreAddedAndRemovedAtRunTime) {
    QWidget parent;
    RecordingTarget target;
    auto menu = Menu::CreateBar(&parent, kTable, &target);

    // The Window menu: one item per open document.
    menu->appendItem(11, 2000, "one.gif");
    menu->appendItem(11, 2012, "two.gif");
    EXPECT_EQ(menu->itemIdFromPosition(11, 0), 2000);
    EXPECT_EQ(menu->itemIdFromPosition(11, 1), 2012);
    // Two items fill positions 0 and 1; a position past the end gives the error value.
    EXPECT_EQ(menu->itemIdFromPosition(11, 2), kMenuItemError);
    menu->trigger(2012);
    EXPECT_EQ(target.commands, (std::vector<int>{2012}));

    menu->deleteItem(2000);
    menu->deleteItem(2000); // absent: nothing happens
    EXPECT_FALSE(menu->hasItem(2000));
    EXPECT_EQ(menu->itemCount(11), 1);
    // Positions close up after a deletion: 2012 moves from 1 to 0.
    EXPECT_EQ(menu->itemIdFromPosition(11, 0), 2012);

    menu->setItemText(2012, "~two & more");
    EXPECT_EQ(menu->itemText(2012), QString("~two & more"));
    // The action holds Qt's form, with the tilde turned into an ampersand and the literal
    // ampersand doubled, while itemText gives back the text as it was set.
    EXPECT_EQ(menu->action(2012)->text(), QString("&two && more"));
}

// The parent widget outlives the menu here, so the bar has to go when the Menu object goes and not
// wait for its parent.
TEST(Menu, AReplacedMenuTakesItsBarAlong) {
    QWidget parent;
    RecordingTarget target;
    auto first = Menu::CreateBar(&parent, kTable, &target);
    first.reset(); // its actions would call back into a destroyed menu
    EXPECT_TRUE(parent.findChildren<QMenuBar*>().isEmpty());
}

TEST(Menu, OpeningASubmenuCallsTheHandlerWithItsId) {
    QWidget parent;
    auto menu = Menu::CreateBar(&parent, kTable, nullptr);
    std::vector<int> opened;
    menu->setOpenHandler([&](int id) { opened.push_back(id); });
    // The signal is emitted by hand, so no menu has to open on screen. One handler set on the bar
    // serves nested submenus too: 126 lies inside 10.
    emit menu->submenu(11)->aboutToShow();
    emit menu->submenu(126)->aboutToShow();
    EXPECT_EQ(opened, (std::vector<int>{11, 126}));

    const MenuItemSpec popupTable[] = {{0, MenuItemKind::Item, 26, "De~lete"}};
    auto popup = Menu::CreatePopup(popupTable, nullptr);
    popup->setOpenHandler([&](int id) { opened.push_back(id); });
    // A popup's top level has no id from the table and goes by 0, as the bar does.
    emit popup->submenu(0)->aboutToShow();
    EXPECT_EQ(opened.back(), 0);
}

} // namespace
} // namespace kv
