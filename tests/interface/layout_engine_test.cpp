// The layout rules on small descriptions written for the test; expected values
// are worked out by hand. Text 1 ("sss") is 4 columns wide, text 2 (ten "s")
// 11 columns.

#include "dialog_entry.h"
#include "layout_engine.h"
#include "layout_script.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

std::string ShortTexts(int number) {
    switch (number) {
    case 1:
        return "sss";
    case 2:
        return "ssssssssss";
    case 3:
        return "a~b";
    case 253:
        return "10.Helv";
    default:
        return "";
    }
}

DialogTemplate Layout(std::vector<int16_t> words, const DialogTextLookup& texts = ShortTexts) {
    DialogEntry entry;
    entry.id = 999;
    entry.frameStyle = dialog_style::kVisible;
    entry.frameFlags = frame_flag::kTitleBar | frame_flag::kSysMenu;
    entry.description = words;
    return LayoutDialog(entry, texts);
}

struct Box {
    int x, y, cx, cy;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const DialogItem& item) {
    return {item.x, item.y, item.cx, item.cy};
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "{" << box.x << ", " << box.y << ", " << box.cx << ", " << box.cy << "}";
}

std::vector<Box> Boxes(const DialogTemplate& dialog) {
    std::vector<Box> boxes;
    for (const DialogItem& item : dialog.items) {
        boxes.push_back(BoxOf(item));
    }
    return boxes;
}

TEST(LayoutEngine, PlacementFlagsAndTheirPriorities) {
    // Parent at (10, 20) with a cell of 100 x 60; the previous child at
    // (30, 40) with a cell of 20 x 10; the child's cell is 16 x 12 unless
    // the case says otherwise.
    struct Case {
        uint16_t flags;
        int childWidth;
        int x, y;
        int childHeight = 12;
    };
    const Case cases[] = {
        {0x00, 16, 30, 40},     // same place as the previous node
        {0x01, 16, 50, 40},     // after: 30 + 20
        {0x02, 16, 14, 40},     // left margin: 10 + 4
        {0x04, 16, 92, 40},     // right: 10 + 100 - 16 - 2
        {0x08, 16, 52, 40},     // centred: 10 + 84 / 2
        {0x08, 105, 8, 40},     // centred, wider than the parent: -5 / 2 truncates to -2
        {0x07, 16, 92, 40},     // right wins over after and left
        {0x03, 16, 50, 40},     // after wins over left
        {0x0A, 16, 14, 40},     // left wins over centred
        {0x10, 16, 30, 50},     // below: 40 + 10
        {0x20, 16, 30, 22},     // top margin: 20 + 2
        {0x40, 16, 30, 66},     // bottom: 20 + 60 - 12 - 2
        {0x80, 16, 30, 44},     // centred: 20 + 48 / 2
        {0x80, 16, 30, 43, 13}, // centred: 20 + 47 / 2 truncates
        {0x80, 16, 30, 18, 65}, // centred, taller than the parent: -5 / 2 truncates to -2
        {0xF0, 16, 30, 50},     // below wins over everything
        {0xE0, 16, 30, 44},     // centred wins over bottom and top
        {0x60, 16, 30, 66},     // bottom wins over top
        {0x112, 16, 14, 50},    // the high byte is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::vector<LayoutNode> nodes(4);
        nodes[0].x = 10;
        nodes[0].y = 20;
        nodes[0].cellWidth = 100;
        nodes[0].cellHeight = 60;
        nodes[0].firstChild = 1;
        nodes[0].lastChild = 3;
        // The first child follows a node of size 0 at the parent's position.
        nodes[1].flags = place::kAfter | place::kBelow;
        nodes[1].cellWidth = 20;
        nodes[1].cellHeight = 20;
        nodes[1].nextSibling = 2;
        nodes[2].flags = place::kAfter | place::kBelow;
        nodes[2].cellWidth = 20;
        nodes[2].cellHeight = 10;
        nodes[2].nextSibling = 3;
        nodes[3].flags = c.flags;
        nodes[3].cellWidth = c.childWidth;
        nodes[3].cellHeight = c.childHeight;
        PlaceChildren(nodes, 0);
        ASSERT_EQ(nodes[1].x, 10);
        ASSERT_EQ(nodes[1].y, 20);
        ASSERT_EQ(nodes[2].x, 30);
        ASSERT_EQ(nodes[2].y, 40);
        EXPECT_EQ(nodes[3].x, c.x);
        EXPECT_EQ(nodes[3].y, c.y);
    }
}

TEST(LayoutEngine, HorizontalAlignmentInTheFlow) {
    // clang-format off
    const DialogTemplate dialog = Layout({
        kOpText, 0x12, 10, 2, // cell 56 x 12
        kOpPushButton, 0x14, 1, 11, // right, below: cell 28 x 14
        kOpPushButton, 0x18, 1, 12, // centred, below
        kOpEnd,
    });
    // clang-format on
    // Root cell 56 x 40.
    EXPECT_EQ(Boxes(dialog), (std::vector<Box>{
                                 {0, 0, 60, 48},
                                 {4, 32, 52, 8},   // static text: 2 lower
                                 {26, 20, 24, 10}, // 56 - 28 - 2
                                 {14, 6, 24, 10},  // (56 - 28) / 2
                             }));
}

TEST(LayoutEngine, VerticalAlignmentBesideATallControl) {
    // clang-format off
    const DialogTemplate dialog = Layout({
        kOpListBox, 0x12, 20, 9, 4, // 40 x 32, cell 44 x 36
        kOpPushButton, 0x21, 1, 21, // after, top
        kOpPushButton, 0x41, 1, 22, // after, bottom
        kOpPushButton, 0x81, 1, 23, // after, centred
        kOpEnd,
    });
    // clang-format on
    // Root cell 128 x 36; buttons' flow y 2, 20 and 11.
    EXPECT_EQ(Boxes(dialog), (std::vector<Box>{
                                 {0, 0, 132, 44},
                                 {4, 6, 40, 32},
                                 {48, 26, 24, 10},
                                 {76, 8, 24, 10},
                                 {104, 17, 24, 10},
                             }));
}

TEST(LayoutEngine, GroupIsLaidOutAsOneNodeWithItsOwnMargins) {
    // clang-format off
    const DialogTemplate dialog = Layout({
        kOpText, 0x12, 30, 2, // cell 56 x 12
        kOpGroup, 0x12,
            kOpPushButton, 0x12, 1, 31,
            kOpPushButton, 0x01, 1, 32,
        kOpEnd, // group cell 56 x 14
        kOpPushButton, 0x01, 1, 33, // after the group's cell
        kOpEnd,
    });
    // clang-format on
    // Root cell 84 x 26. The group sits at (4, 12); its first child adds its
    // own left margin.
    EXPECT_EQ(Boxes(dialog), (std::vector<Box>{
                                 {0, 0, 88, 34},
                                 {4, 18, 52, 8},
                                 {8, 6, 24, 10},
                                 {36, 6, 24, 10},
                                 {60, 6, 24, 10},
                             }));
    // Controls are direct children of the frame in creation order.
    ASSERT_EQ(dialog.items.size(), 5u);
    EXPECT_EQ(dialog.items[2].id, 31);
    EXPECT_EQ(dialog.items[3].id, 32);
    EXPECT_EQ(dialog.items[4].id, 33);
}

TEST(LayoutEngine, GroupNodeTakesTheSizeOfItsCell) {
    const std::vector<int16_t> words = {
        kOpGroup, 0x12, kOpPushButton, 0x12, 1, 31, kOpPushButton, 0x01, 1, 32, kOpEnd, kOpEnd,
    };
    DialogEntry entry;
    entry.description = words;
    std::vector<LayoutNode> nodes;
    LayoutDialog(entry, ShortTexts, nodes);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1].cx, 56);
    EXPECT_EQ(nodes[1].cy, 14);
    EXPECT_EQ(nodes[1].templateItem, -1);
    EXPECT_EQ(nodes[1].parent, 0);
    EXPECT_EQ(nodes[1].firstChild, 2);
    EXPECT_EQ(nodes[1].lastChild, 3);
    EXPECT_EQ(nodes[2].nextSibling, 3);
    EXPECT_EQ(nodes[3].nextSibling, -1);
    EXPECT_EQ(nodes[3].parent, 1);
    EXPECT_EQ(nodes[3].templateItem, 2);
}

TEST(LayoutEngine, SpacersTabsAndPendingSizes) {
    struct Case {
        const char* what;
        std::vector<int16_t> words;
        std::vector<Box> boxes; // frame, then controls
    };
    const Case cases[] = {
        {"an empty text still gets one column and two of margin",
         {kOpText, 0x12, -1, 0, kOpEnd},
         {{0, 0, 20, 20}, {4, 4, 12, 8}}},
        {"a pending width outlives a spacer and a tab; the tab clamps to 0",
         {kOpWidth, 5, kOpHSpace, 0x12, 3, kOpTab, 0x01, 1, kOpEntry, 0x01, 40, 9, kOpEnd},
         {{0, 0, 40, 22}, {16, 6, 20, 10}}},
        {"a tab with after moves the next control to its column",
         {kOpText, 0x12, -1, 1, kOpTab, 0x01, 10, kOpEntry, 0x01, 40, 2, kOpEnd},
         {{0, 0, 60, 22}, {4, 6, 24, 8}, {44, 6, 12, 10}}},
        {"a tab without after is simply n columns wide",
         {kOpText, 0x12, -1, 1, kOpTab, 0x12, 10, kOpEntry, 0x01, 40, 2, kOpEnd},
         {{0, 0, 60, 34}, {4, 18, 24, 8}, {44, 6, 12, 10}}},
        {"a vertical tab already passed takes no room",
         {kOpText, 0x12, -1, 1, kOpVTab, 0x12, 1, kOpPushButton, 0x12, 1, 7, kOpEnd},
         {{0, 0, 32, 34}, {4, 18, 24, 8}, {4, 6, 24, 10}}},
        {"a vertical tab reaches line n from the column extent",
         {kOpText, 0x12, -1, 1, kOpVTab, 0x12, 5, kOpPushButton, 0x12, 1, 7, kOpEnd},
         {{0, 0, 32, 62}, {4, 46, 24, 8}, {4, 6, 24, 10}}},
        {"a group box ignores and keeps a pending width; it is not lowered",
         {kOpWidth, 30, kOpGroupBox, 0x12, 99, 99, 1, kOpPushButton, 0x12, 1, 7, kOpEnd},
         {{0, 0, 128, 34}, {4, 16, 24, 12}, {4, 6, 120, 10}}},
        {"a pending height applies to the next control only",
         {kOpHeight, 3, kOpMle, 0x12, 50, 9, 1, kOpListBox, 0x12, 51, 9, 1, kOpEnd},
         {{0, 0, 48, 48}, {4, 18, 40, 24}, {4, 6, 40, 8}}},
        {"reserved opcodes make empty nodes and read their flags",
         {kOpPushButton, 0x12, 1, 1, 5, 0x01, 30, 0x01, kOpPushButton, 0x01, 1, 2, kOpEnd},
         {{0, 0, 60, 22}, {4, 6, 24, 10}, {32, 6, 24, 10}}},
        {"a description cut short ends where the words end",
         {kOpPushButton, 0x12, 1, 1},
         {{0, 0, 32, 22}, {4, 6, 24, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Boxes(Layout(c.words)), c.boxes);
    }
}

TEST(LayoutEngine, EachOpcodeMakesItsClassAndStyle) {
    // clang-format off
    const DialogTemplate dialog = Layout({
        kOpPushButton, 0x12, 1, 1,
        kOpCheckBox, 0x12, 1, 2,
        kOpRadioFirst, 0x12, 1, 3,
        kOpRadio, 0x12, 1, 4,
        kOpEntry, 0x12, 5, 3,
        kOpSpinButton, 0x12, 6, 3,
        kOpComboBox, 0x12, 7, 3, 2,
        kOpMle, 0x12, 8, 3, 2,
        kOpListBox, 0x12, 9, 3, 2,
        kOpText, 0x12, 10, 1,
        kOpGroupBox, 0x12, 0, 0, 1,
        kOpValueSet, 0x12, 12, 3, 2, 0,
        kOpEnd,
    });
    // clang-format on
    struct Expected {
        DialogClass windowClass;
        uint32_t style;
        int id;
        const char* text;
    };
    const Expected expected[] = {
        {DialogClass::Button, 0x80030000, 1, "sss"},  {DialogClass::Button, 0x80030002, 2, "sss"},
        {DialogClass::Button, 0x80030004, 3, "sss"},  {DialogClass::Button, 0x80020004, 4, "sss"},
        {DialogClass::EntryField, 0x80020008, 5, ""}, {DialogClass::SpinButton, 0x80030111, 6, ""},
        {DialogClass::ComboBox, 0x80030004, 7, ""},   {DialogClass::Mle, 0x8001000D, 8, ""},
        {DialogClass::ListBox, 0x80000000, 9, ""},    {DialogClass::Static, 0x80000001, 10, "sss"},
        {DialogClass::Static, 0x8002A002, -1, "sss"}, {DialogClass::ValueSet, 0x80010024, 12, ""},
    };
    ASSERT_EQ(dialog.items.size(), std::size(expected) + 1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i + 1);
        const DialogItem& item = dialog.items[i + 1];
        EXPECT_EQ(item.windowClass, expected[i].windowClass);
        EXPECT_EQ(item.style, expected[i].style);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.text, expected[i].text);
    }
}

TEST(LayoutEngine, StaticTextStyleMarksMnemonics) {
    const DialogTemplate dialog = Layout({kOpText, 0x12, -1, 3, kOpText, 0x12, -1, 1, kOpEnd});
    ASSERT_EQ(dialog.items.size(), 3u);
    EXPECT_EQ(dialog.items[1].style, 0x80002001u);
    EXPECT_EQ(dialog.items[2].style, 0x80000001u);
    // A group box keeps its one fixed style, tilde or not.
    const DialogTemplate box = Layout({kOpGroupBox, 0x12, 0, 0, 3, kOpEnd});
    EXPECT_EQ(box.items[1].style, 0x8002A002u);
}

TEST(LayoutEngine, PresentationParametersGoToTheLastItem) {
    // clang-format off
    const DialogTemplate dialog = Layout({
        kOpSetPres, 1, 10, // the frame
        kOpPushButton, 0x12, 1, 7,
        kOpHSpace, 0x01, 2, // no item: the button keeps receiving
        kOpSetPres, 3, 0, 8, 11, // 11 is no parameter and is skipped
        kOpEnd,
    });
    // clang-format on
    ASSERT_EQ(dialog.items.size(), 2u);
    ASSERT_EQ(dialog.frame().presParams.size(), 1u);
    EXPECT_EQ(dialog.frame().presParams[0].id, 15u);
    EXPECT_EQ(dialog.frame().presParams[0].value,
              (std::vector<uint8_t>{'1', '0', '.', 'H', 'e', 'l', 'v', 0}));
    const std::vector<PresParam>& params = dialog.items[1].presParams;
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].id, 3u);
    EXPECT_EQ(params[0].value, (std::vector<uint8_t>{0, 128, 0}));
    EXPECT_EQ(params[1].id, 1u);
    EXPECT_EQ(params[1].value, (std::vector<uint8_t>{255, 255, 255}));
}

TEST(LayoutEngine, CodepageIsTheDecimalNumberOfItsMessage) {
    struct Case {
        std::string text;
        uint16_t codepage;
    };
    const Case cases[] = {
        {"850", 850}, {" 437", 437}, {"1252 Latin", 1252}, {"cp850", 0}, {"", 0}, {"99999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DialogTemplate dialog =
            Layout({kOpEnd}, [&](int number) { return number == 252 ? c.text : std::string(); });
        EXPECT_EQ(dialog.codepage, c.codepage);
        EXPECT_EQ(dialog.items.size(), 1u);
    }
}

} // namespace
} // namespace kv
