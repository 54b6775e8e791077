// The shipped dialog descriptions laid out with chosen texts, every expected
// value worked out by hand from the layout rules; and with the texts of the
// catalogue that the build compiled.

#include "dialog_ids.h"
#include "dialog_table.h"
#include "layout_engine.h"
#include "message_catalogue.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace style = dialog_style;

// The styles are raw numbers rather than dialog_style names, so a changed flag there shows up as a
// failure here.
constexpr uint32_t kTextStyle = 0x80000001;
constexpr uint32_t kPushStyle = 0x80030000;
// The first radio button of a row has the bit 0x00010000 in addition to what the following ones
// carry.
constexpr uint32_t kRadioFirstStyle = 0x80030004;
constexpr uint32_t kRadioStyle = 0x80020004;
constexpr uint32_t kSpinStyle = 0x80030111;
// The same number as kRadioFirstStyle: the low bits are read according to the window class, which
// ExpectItems therefore compares as well.
constexpr uint32_t kComboStyle = 0x80030004;
constexpr uint32_t kEntryStyle = 0x80020008;

// Makes a lookup that works on its own copies of the map and the fallback, so it may outlive the
// arguments. A number not in the map yields the fallback; with "s" every unlisted text becomes a
// single letter, which keeps the widths predictable.
DialogTextLookup TextsFrom(std::map<int, std::string> texts, std::string fallback = "") {
    return [texts = std::move(texts), fallback](int number) {
        const auto found = texts.find(number);
        return found != texts.end() ? found->second : fallback;
    };
}

// Finds the description by id, not by position. An unknown id throws, which fails the calling test
// instead of handing it a wrong entry.
const DialogEntry& EntryFor(int id) {
    for (const DialogEntry& entry : DialogTable()) {
        if (entry.id == id) {
            return entry;
        }
    }
    throw std::runtime_error("no dialog " + std::to_string(id));
}

// One control as the layout should produce it, in dialog units with y counted from the bottom. The
// tests fill it by position in braces, so the order of the fields matters. Labels without an id of
// their own have -1.
struct ExpectedItem {
    DialogClass windowClass;
    uint32_t style;
    int id;
    std::string text;
    int x, y, cx, cy;
};

void ExpectItems(const DialogTemplate& dialog, const std::vector<ExpectedItem>& expected) {
    // Item 0 is the frame, hence one more than expected. The check is fatal for this helper, so
    // the loop never reads past the end, but the calling test goes on.
    ASSERT_EQ(dialog.items.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        // The number shown in a failure is the control's index in dialog.items.
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const DialogItem& item = dialog.items[i + 1];
        const ExpectedItem& want = expected[i];
        EXPECT_EQ(item.windowClass, want.windowClass);
        EXPECT_EQ(item.style, want.style);
        EXPECT_EQ(item.id, want.id);
        EXPECT_EQ(item.text, want.text);
        EXPECT_EQ(item.x, want.x);
        EXPECT_EQ(item.y, want.y);
        EXPECT_EQ(item.cx, want.cx);
        EXPECT_EQ(item.cy, want.cy);
    }
}

// Starts at 1 to pass over the frame, whose id is the dialog's. Returns the first match or null;
// -1 would find just the first plain label.
const DialogItem* ItemWithId(const DialogTemplate& dialog, int id) {
    for (size_t i = 1; i < dialog.items.size(); ++i) {
        if (dialog.items[i].id == id) {
            return &dialog.items[i];
        }
    }
    return nullptr;
}

// Keys are message numbers. Besides title, labels and buttons, 252 supplies the codepage and 253
// the font.
const std::map<int, std::string> kPolygonTexts = {
    {256, "Polygon"}, {257, "Sides"}, {258, "Angle"},      {225, "OK"},
    {224, "Cancel"},  {252, "850"},   {253, "9.WarpSans"},
};

TEST(DialogTable, PolygonDialogItemByItem) {
    const DialogTemplate dialog = LayoutDialog(EntryFor(kDialogPolygon), TextsFrom(kPolygonTexts));
    // "Sides" 47 tenths: 5 columns; "Angle" 51: 6; "OK" 3; "Cancel" 7. The
    // rows stack 72 (spacer), 14, 14, 14 = 114 units; the widest row is the
    // buttons' 24 + 40.
    EXPECT_EQ(dialog.codepage, 850);
    const DialogItem& frame = dialog.frame();
    EXPECT_EQ(frame.windowClass, DialogClass::Frame);
    EXPECT_EQ(frame.style, 0x80000000u);
    EXPECT_EQ(frame.id, 208);
    EXPECT_EQ(frame.text, "Polygon");
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
    // The widest row is 64 units, plus a margin of 4.
    EXPECT_EQ(frame.cx, 68);
    // 114 units of rows plus 8 for the title bar.
    EXPECT_EQ(frame.cy, 122);
    // The flags as four bytes, lowest first; frameFlags() puts the same bytes together again.
    EXPECT_EQ(frame.controlData, (std::vector<uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(dialog.frameFlags(), 3u);

    // Fatal, because the entries are accessed by index below.
    ASSERT_EQ(frame.presParams.size(), 3u);
    EXPECT_EQ(frame.presParams[0].id, 15u);
    const std::string font = "9.WarpSans";
    std::vector<uint8_t> fontBytes(font.begin(), font.end());
    // The closing zero is part of the stored value.
    fontBytes.push_back(0);
    EXPECT_EQ(frame.presParams[0].value, fontBytes);
    EXPECT_EQ(frame.presParams[1].id, 3u);
    // Blue comes first: this is red 255, green 255, blue 200.
    EXPECT_EQ(frame.presParams[1].value, (std::vector<uint8_t>{200, 255, 255}));
    EXPECT_EQ(frame.presParams[2].id, 1u);
    EXPECT_EQ(frame.presParams[2].value, (std::vector<uint8_t>{0, 0, 0}));

    // A text control is 4 x (columns + 2) wide and its cell 4 more: "Sides" has 5 columns, so 28
    // wide in a cell of 32, and the spin button starts at 4 + 32 = 36. Its y is 114 - 72 - 10 + 2
    // = 34, and each further row of 14 lies lower, at 20 and 6.
    ExpectItems(dialog, {
                            {DialogClass::Static, kTextStyle, -1, "Sides", 4, 34, 28, 8},
                            {DialogClass::SpinButton, kSpinStyle, 124, "", 36, 34, 20, 10},
                            {DialogClass::Static, kTextStyle, -1, "Angle", 4, 20, 32, 8},
                            {DialogClass::SpinButton, kSpinStyle, 125, "", 40, 20, 20, 10},
                            {DialogClass::Button, kPushStyle, 1, "OK", 4, 6, 20, 10},
                            {DialogClass::Button, kPushStyle, 2, "Cancel", 28, 6, 36, 10},
                        });
    // Font and colours are given once, on the frame; none of these controls has its own.
    for (size_t i = 1; i < dialog.items.size(); ++i) {
        EXPECT_TRUE(dialog.items[i].presParams.empty());
        EXPECT_TRUE(dialog.items[i].controlData.empty());
    }
}

// Changes one label only, so the other two rows must stay exactly where they were.
TEST(DialogTable, LongerTranslationWidensTheDialog) {
    std::map<int, std::string> texts = kPolygonTexts;
    texts[257] = "WWWWWWWWWW"; // 180 tenths: 19 columns, a text 84 wide in a cell of 88
    const DialogTemplate dialog = LayoutDialog(EntryFor(kDialogPolygon), TextsFrom(texts));
    EXPECT_EQ(dialog.frame().cx, 116); // first row: 88 + 24, plus the margin
    // A longer text adds width, never a second line, so the height stays.
    EXPECT_EQ(dialog.frame().cy, 122);
    // The spin button moves right with its label's cell, to 4 + 88 = 92. The rows are not aligned
    // with each other: the one below keeps its spin button at 40.
    ExpectItems(dialog, {
                            {DialogClass::Static, kTextStyle, -1, texts[257], 4, 34, 84, 8},
                            {DialogClass::SpinButton, kSpinStyle, 124, "", 92, 34, 20, 10},
                            {DialogClass::Static, kTextStyle, -1, "Angle", 4, 20, 32, 8},
                            {DialogClass::SpinButton, kSpinStyle, 125, "", 40, 20, 20, 10},
                            {DialogClass::Button, kPushStyle, 1, "OK", 4, 6, 20, 10},
                            {DialogClass::Button, kPushStyle, 2, "Cancel", 28, 6, 36, 10},
                        });
}

TEST(DialogTable, ShiftDialogButtonsFormACross) {
    // Negative numbers go through the same lookup as message numbers and stand for the signs on
    // the arrow buttons.
    const DialogTextLookup texts = TextsFrom({{288, "Wrap"},
                                              {289, "Clear"},
                                              {290, "Close"},
                                              {-7, ">"},
                                              {-8, "<"},
                                              {-9, ">>"},
                                              {-10, "<<"},
                                              {-11, "^"},
                                              {-12, "^^"},
                                              {-13, "v"},
                                              {-14, "vv"}});
    const DialogTemplate dialog = LayoutDialog(EntryFor(kDialogShift), texts);
    // Arrow buttons are 4 columns wide whatever their text; spacers of 11
    // columns and the tab to column 11 put the vertical arm at x 48.
    EXPECT_EQ(dialog.frame().text, "");
    // The middle row is the widest. Its first two buttons take 20 each and end at 44, the tab
    // moves on to 4 + 11 x 4 = 48, and the last button ends at 88 + 16 = 104; the margin makes
    // 108.
    EXPECT_EQ(dialog.frame().cx, 108);
    // Six rows of 14 plus 8 for the title bar, which gets its room even though the title is empty.
    EXPECT_EQ(dialog.frame().cy, 92);
    ExpectItems(dialog, {
                            {DialogClass::Button, kRadioFirstStyle, 140, "Wrap", 4, 76, 28, 10},
                            {DialogClass::Button, kRadioStyle, 141, "Clear", 36, 76, 28, 10},
                            {DialogClass::Button, kPushStyle, 209, "^^", 48, 62, 16, 10},
                            {DialogClass::Button, kPushStyle, 205, "^", 48, 48, 16, 10},
                            {DialogClass::Button, kPushStyle, 212, "<<", 4, 34, 16, 10},
                            {DialogClass::Button, kPushStyle, 208, "<", 24, 34, 16, 10},
                            {DialogClass::Button, kPushStyle, 2, "Close", 48, 34, 16, 10},
                            {DialogClass::Button, kPushStyle, 207, ">", 68, 34, 16, 10},
                            {DialogClass::Button, kPushStyle, 211, ">>", 88, 34, 16, 10},
                            {DialogClass::Button, kPushStyle, 206, "v", 48, 20, 16, 10},
                            {DialogClass::Button, kPushStyle, 210, "vv", 48, 6, 16, 10},
                        });
}

TEST(DialogTable, PaletteColourDialogCombosAndSizedText) {
    const DialogTextLookup texts = TextsFrom({{262, "Name"},
                                              {263, "List"},
                                              {231, "x"},
                                              {227, "R"},
                                              {228, "G"},
                                              {229, "B"},
                                              {230, "Add"},
                                              {225, "OK"},
                                              {224, "Cancel"}});
    const DialogTemplate dialog = LayoutDialog(EntryFor(kDialogPaletteColour), texts);
    // Combo boxes take 12 units of flow but reach 42 down over what follows;
    // the preview text 180 takes the pending 30 columns by 5 lines.
    EXPECT_EQ(dialog.codepage, 0); // no number in message 252
    // "Cancel" ends at 280 + 36 = 316, plus the margin of 4.
    EXPECT_EQ(dialog.frame().cx, 320);
    EXPECT_EQ(dialog.frame().cy, 154);
    // The overlap is intended: combo box 170 covers y 94 to 136, and the label "List" at 114 to
    // 122 lies within that. Text 180 is 30 x 4 = 120 wide and 5 x 8 = 40 high, whatever its own
    // text would need.
    ExpectItems(dialog, {
                            {DialogClass::Static, kTextStyle, -1, "Name", 4, 138, 28, 8},
                            {DialogClass::ComboBox, kComboStyle, 170, "", 4, 94, 124, 42},
                            {DialogClass::Static, kTextStyle, -1, "List", 4, 114, 24, 8},
                            {DialogClass::ComboBox, kComboStyle, 171, "", 4, 70, 124, 42},
                            {DialogClass::Static, kTextStyle, 180, "x", 4, 34, 120, 40},
                            {DialogClass::Static, kTextStyle, -1, "R", 4, 6, 16, 8},
                            {DialogClass::SpinButton, kSpinStyle, 105, "", 24, 6, 24, 10},
                            {DialogClass::Static, kTextStyle, -1, "G", 52, 6, 16, 8},
                            {DialogClass::SpinButton, kSpinStyle, 106, "", 72, 6, 24, 10},
                            {DialogClass::Static, kTextStyle, -1, "B", 100, 6, 16, 8},
                            {DialogClass::SpinButton, kSpinStyle, 107, "", 120, 6, 24, 10},
                            {DialogClass::Button, kPushStyle, 59, "Add", 228, 6, 24, 10},
                            {DialogClass::Button, kPushStyle, 1, "OK", 256, 6, 20, 10},
                            {DialogClass::Button, kPushStyle, 2, "Cancel", 280, 6, 36, 10},
                        });
}

TEST(DialogTable, TextDialogValueSetAndTallEntry) {
    const DialogTemplate dialog = LayoutDialog(EntryFor(kDialogText), TextsFrom({}, "s"));
    // Fatal, because items 1 and 2 are read next.
    ASSERT_GE(dialog.items.size(), 3u);
    const DialogItem& entry = dialog.items[1];
    EXPECT_EQ(entry.windowClass, DialogClass::EntryField);
    EXPECT_EQ(entry.style, kEntryStyle);
    EXPECT_EQ(entry.id, 122);
    // 61 x 4 = 244.
    EXPECT_EQ(entry.cx, 244); // 60 columns plus one
    // 8 x 8 = 64.
    EXPECT_EQ(entry.cy, 64);  // the pending height of 8 lines
    const DialogItem& valueSet = dialog.items[2];
    EXPECT_EQ(valueSet.windowClass, DialogClass::ValueSet);
    EXPECT_EQ(valueSet.style, 0x80010024u);
    EXPECT_EQ(valueSet.id, 452);
    EXPECT_EQ(valueSet.x, 4);
    EXPECT_EQ(valueSet.cx, 128);
    EXPECT_EQ(valueSet.cy, 128);
    // The last four bytes are two 16-bit numbers, low byte first, which ValueSetShapeOf reads back
    // as the rows and columns.
    EXPECT_EQ(valueSet.controlData, (std::vector<uint8_t>{8, 0, 0, 0, 16, 0, 16, 0}));
    EXPECT_EQ(ValueSetShapeOf(valueSet).rows, 16);
    EXPECT_EQ(ValueSetShapeOf(valueSet).columns, 16);
    // Rows: entry 68, value set 132, buttons 14.
    EXPECT_EQ(dialog.frame().cy, 222);
    // 214 is the sum of the rows, that is the 222 of the frame less the title bar's 8; 68 is the
    // entry field's row above.
    EXPECT_EQ(valueSet.y, 20); // 214 - 128 - 68 + 2
}

TEST(DialogTable, PlainTextDialogTabsAlignColumnsAcrossRows) {
    // With one-letter labels every tab moves its entry field to its column.
    const DialogTemplate dialog = LayoutDialog(EntryFor(kDialogPlainText), TextsFrom({}, "s"));
    // Keyed by id, so the comparison does not depend on the order in which the fields were laid
    // out.
    std::map<int, int> xById;
    for (const DialogItem& item : dialog.items) {
        if (item.windowClass == DialogClass::EntryField) {
            EXPECT_EQ(item.cx, 24) << item.id;
            xById[item.id] = item.x;
        }
    }
    // The tab columns are 20, 28, 36 and 44: 4 + 20 x 4 = 84, and then every 8 columns another 32
    // units. Field 113 has no tab; a one-letter label's cell of 20 after the margin of 4 puts it
    // at 24.
    const std::map<int, int> expected = {
        {102, 84},  {104, 116}, {112, 148}, {101, 84},  {103, 116}, {111, 148}, {120, 84},
        {117, 116}, {118, 148}, {119, 180}, {121, 84},  {108, 116}, {109, 148}, {110, 180},
        {116, 84},  {105, 116}, {106, 148}, {107, 180}, {113, 24}, // right after its label
    };
    // Comparing whole maps also catches an entry field that is missing or was added.
    EXPECT_EQ(xById, expected);
}

TEST(DialogTable, FrameFlagsAndTitleBarRoom) {
    const DialogTemplate preferences =
        LayoutDialog(EntryFor(kDialogPreferences), TextsFrom({}, "s"));
    // Bytes 3 and 1 together are 0x103: the dialog border's 0x100 besides the 3 that the polygon
    // dialog has.
    EXPECT_EQ(preferences.frame().controlData, (std::vector<uint8_t>{3, 1, 0, 0}));

    // The same description without title bar and system menu gets no room
    // for a title.
    DialogEntry bare = EntryFor(kDialogPolygon);
    // bare is a copy, so the shared table keeps its flags for the other tests.
    bare.frameFlags = frame_flag::kDlgBorder;
    const DialogTemplate dialog = LayoutDialog(bare, TextsFrom(kPolygonTexts));
    // Just the rows, without the 8 units for a title.
    EXPECT_EQ(dialog.frame().cy, 114);
    EXPECT_EQ(dialog.frame().cx, 68);
    EXPECT_EQ(dialog.frameFlags(), 0x100u);
    // Either of the two flags alone is enough to get the room for a title.
    for (uint32_t flags : {frame_flag::kTitleBar, frame_flag::kSysMenu}) {
        bare.frameFlags = flags;
        EXPECT_EQ(LayoutDialog(bare, TextsFrom(kPolygonTexts)).frame().cy, 122) << flags;
    }
}

TEST(DialogTable, BuildLaysOutEveryDialogOnce) {
    // Only two titles get texts of their own, to show below that each lands in its own dialog; all
    // others are "s".
    ASSERT_EQ(BuildDialogTemplates(TextsFrom({{232, "Preferences"}, {312, "Open"}}, "s")),
              kErrNone);
    // In the order of the table, which is compared position by position.
    const int ids[] = {212, 207, 208, 209,  210, 206, 203, 200, 205, 204, 214,
                       201, 213, 202, 4099, 215, 216, 217, 218, 219, 220, 221};
    // Fatal, so that the loop cannot index past the end of the table.
    ASSERT_EQ(DialogTable().size(), std::size(ids));
    for (size_t i = 0; i < std::size(ids); ++i) {
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(DialogTable()[i].id, ids[i]);
        const DialogTemplate* found = FindDialogTemplate(ids[i]);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->frame().id, ids[i]);
        EXPECT_GT(found->items.size(), 1u);
        // Every control lies inside its frame.
        for (size_t k = 1; k < found->items.size(); ++k) {
            // Compared sideways only: the left edge from 0 and the right edge up to the frame's
            // width.
            const DialogItem& item = found->items[k];
            EXPECT_GE(item.x, 0);
            EXPECT_LE(item.x + item.cx, found->frame().cx) << k;
        }
    }
    EXPECT_EQ(FindDialogTemplate(212)->frame().text, "Preferences");
    EXPECT_EQ(FindDialogTemplate(4099)->frame().text, "Open");
    EXPECT_EQ(FindDialogTemplate(4099)->items.back().id, 268);
    // 211 lies between used ids but has no entry, so the search must give null.
    EXPECT_EQ(FindDialogTemplate(211), nullptr);
}

TEST(DialogTable, DefaultTextsComeFromCatalogueAndFixedTexts) {
    MessageCatalogue* loaded = nullptr;
    // KV_BIN_DIR has to be a string literal, as it is joined with the file name at compile time.
    ASSERT_EQ(LoadMessageCatalogueFrom(KV_BIN_DIR "/TIVALA.MSG", &loaded), kCatalogueLoaded);
    MessageCatalogue* const previous = Catalogue;
    // Has to happen before the build, which without an argument takes its texts from the current
    // catalogue. MessageText in the checks below reads from the same one.
    Catalogue = loaded;
    EXPECT_EQ(BuildDialogTemplates(), kErrNone);

    const DialogTemplate* polygon = FindDialogTemplate(kDialogPolygon);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->frame().text, MessageText(256));
    // The codepage arrives as text; atoi turns a text that is no number into 0, the value the
    // palette colour test expects for an empty one.
    EXPECT_EQ(polygon->codepage, std::atoi(MessageText(252)));
    ASSERT_FALSE(polygon->frame().presParams.empty());
    const std::string font = MessageText(253);
    const std::vector<uint8_t>& fontBytes = polygon->frame().presParams[0].value;
    // The added zero makes the lengths equal, since the stored value includes its terminator.
    EXPECT_EQ(std::string(fontBytes.begin(), fontBytes.end()), font + '\0');

    const DialogTemplate* document = FindDialogTemplate(kDialogDocumentProperties);
    ASSERT_NE(document, nullptr);
    const DialogItem* looping = ItemWithId(*document, 157);
    ASSERT_NE(looping, nullptr);
    // Expected as a literal, not through MessageText, because it is a fixed text that no
    // translation changes.
    EXPECT_EQ(looping->text, "Netscape");

    const DialogTemplate* shift = FindDialogTemplate(kDialogShift);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->frame().text, "");
    const DialogItem* up = ItemWithId(*shift, 205);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->text, "^");

    // Restored before the loaded catalogue is freed, so the global never points at freed memory.
    Catalogue = previous;
    FreeMessageCatalogue(loaded);
}

} // namespace
} // namespace kv
