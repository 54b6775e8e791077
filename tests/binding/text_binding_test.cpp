/*
 * Checks how formatted and catalogue texts reach windows, list boxes and menus. Formatted texts
 * are cut at a fixed length that depends on the target, and menu texts come from a table whose
 * rows join a menu number and an item to a message. InterfaceText decides by the sign of a number
 * whether the text is a fixed one or comes from the catalogue.
 */
#include "controls.h"
#include "fake_catalogue.h"
#include "fixed_texts.h"
#include "frame_window.h"
#include "menu.h"
#include "menu_texts.h"
#include "qt_test_application.h"
#include "text_binding.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

TEST(TextBinding, WindowAndOwnerTextsGoWhereTheyBelong) {
    FrameWindow frame(frame::kTitleBar, nullptr);
    auto* client = new Window("WKelva", nullptr);
    frame.setClient(client);
    auto* status = new QLabel(client);

    SetWindowTextF(status, "%d*%d", 32, 16);
    EXPECT_EQ(status->text(), QString("32*16"));
    SetOwnerTextF(client, "%s", "anim.gif"); // a client titles its frame
    EXPECT_EQ(frame.title(), QString("anim.gif"));
    EXPECT_EQ(frame.windowTitle(), QString("anim.gif"));
    // The frame was made without a parent, so there is no owner to title and its own title must
    // stay as it was.
    SetOwnerTextF(&frame, "%s", "desktop"); // a window on the desktop has no owner text
    EXPECT_EQ(frame.title(), QString("anim.gif"));

    const std::string longTitle(400, 't');
    SetWindowTextF(&frame, "%s", longTitle.c_str());
    // Titles are cut to 359 characters; the 400 given here must neither overflow nor be refused.
    EXPECT_EQ(frame.title().size(), 359);
}

TEST(TextBinding, ListLinesAreAppendedAndCutAtTheirBuffer) {
    QListWidget list;
    ListBoxAddF(&list, "%s %d", "Image", 1);
    const std::string longLine(2000, 'x');
    ListBoxAddF(&list, "%s", longLine.c_str());
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), QString("Image 1"));
    // List lines have a larger limit than titles: 2000 characters become 1023.
    EXPECT_EQ(list.item(1)->text().size(), 1023);
}

// Every item of every menu in the text table, each in its own submenu row.
std::vector<MenuItemSpec> AllItems() {
    std::vector<MenuItemSpec> items;
    for (const MenuTextRow& row : MenuTextTable()) {
        if (row.menu != 0) {
            // All items start with the same text, so one that still reads "template" after
            // SetMenuTexts was not touched.
            items.push_back({0, MenuItemKind::Item, row.item, "template"});
        }
    }
    return items;
}

TEST(TextBinding, MenuTextsChangeOnlyTheItemsOfTheirMenu) {
    test::FakeCatalogue catalogue;
    const MenuItemSpec blockMenu[] = {
        {0, MenuItemKind::Submenu, 25, ""}, {1, MenuItemKind::Item, 31, ""},
        {1, MenuItemKind::Item, 35, ""},    {1, MenuItemKind::Item, 34, ""},
        {1, MenuItemKind::Item, 33, ""},    {1, MenuItemKind::Item, 32, ""},
        {1, MenuItemKind::Item, 28, ""},    {1, MenuItemKind::Item, 29, ""},
        {1, MenuItemKind::Item, 30, ""},    {0, MenuItemKind::Item, 26, ""},
        {0, MenuItemKind::Item, 36, ""},    {0, MenuItemKind::Item, 37, ""},
        {0, MenuItemKind::Item, 38, ""},    {0, MenuItemKind::Item, 24, ""},
        {0, MenuItemKind::Item, 39, ""},    {0, MenuItemKind::Item, 16, "~Save"},
    };
    auto menu = Menu::CreatePopup(blockMenu, nullptr);
    // Selects the table rows of menu 4; item 16 is in the popup as well but has its row under
    // another menu number.
    SetMenuTexts(*menu, 4);
    EXPECT_EQ(menu->itemText(25), QString("message 141"));
    EXPECT_EQ(menu->itemText(35), QString("message 143"));
    EXPECT_EQ(menu->itemText(30), QString("message 149"));
    EXPECT_EQ(menu->itemText(26), QString("message 221"));
    EXPECT_EQ(menu->itemText(39), QString("message 220"));
    EXPECT_EQ(menu->itemText(16), QString("~Save")); // menu 8's item keeps its template text

    // Across the three menus every row finds its item, and the main and
    // document menus (both with items 10 and 11) keep to their own rows.
    const auto items = AllItems();
    for (int number : {1, 4, 8}) {
        // A new menu for each number, so texts set in an earlier round cannot satisfy the checks
        // of a later one.
        auto all = Menu::CreatePopup(items, nullptr);
        SetMenuTexts(*all, number);
        int rows = 0;
        for (const MenuTextRow& row : MenuTextTable()) {
            if (row.menu == number) {
                ++rows;
                EXPECT_EQ(all->itemText(row.item), QString::fromUtf8(InterfaceText(row.message)));
            }
        }
        // Without this count a menu number that has no rows would pass with nothing compared.
        EXPECT_GT(rows, 0);
    }
    auto main = Menu::CreatePopup(items, nullptr);
    SetMenuTexts(*main, 1);
    EXPECT_EQ(main->itemText(10), QString("message 133"));
    EXPECT_EQ(main->itemText(17), QString("template")); // a document menu item
}

// Positive numbers go to the catalogue, negative ones to the built-in texts, and 0 gives an empty
// text, as does -17.
TEST(TextBinding, NegativeNumbersSelectTheFixedTexts) {
    test::FakeCatalogue catalogue;
    const struct {
        int number;
        const char* text;
    } cases[] = {{-1, "1"},   {-4, "4"}, {-6, "Netscape"}, {-7, ">"},           {-10, "<<"},
                 {-14, "vv"}, {-17, ""}, {0, ""},          {222, "message 222"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(InterfaceText(c.number), c.text) << c.number;
    }
    // These three texts are required to be non-empty, without fixing their wording.
    EXPECT_STRNE(FixedText(5), "");
    EXPECT_STRNE(FixedText(15), "");
    EXPECT_STRNE(FixedText(16), "");
}

} // namespace
} // namespace kv
