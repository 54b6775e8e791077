#include "document_menus.h"

namespace kv {

namespace {

using enum MenuItemKind;
using namespace doc_command;

// Texts are set from the catalogue when the menu is built; the pen sizes and
// the frame stepping items keep the texts of their template.
const MenuItemSpec kDocumentMenuItems[] = {
    {0, Submenu, kDocFileMenu},
    {1, Item, kSave},
    {1, Item, kSaveAs},
    {1, Separator, 0, "", false, true},
    {1, Submenu, kDocPaletteMenu},
    {2, Item, kSavePalette},
    {2, Item, kLoadPalette},
    {2, Item, kShowColours},
    {1, Separator, 0, "", false, true},
    {1, Submenu, kDocReduceMenu},
    {2, Item, kReduceByTolerance},
    {2, Item, kReduceByCount},
    {1, Separator, 0, "", false, true},
    {1, Item, kClose},
    {0, Submenu, kDocViewMenu},
    {1, Static, 125},
    {1, Item, kToggleTimeLine},
    {1, Item, kToggleTools},
    {1, Item, kToggleMagnifier},
    {1, Item, kTogglePalette},
    {1, Item, kToggleBlockList},
    {1, Item, kToggleStatusLine},
    {1, Item, kToggleGridWindow},
    {1, Item, kToggleRangeWindow},
    {1, Item, kToggleSelectionWindow},
    {1, Item, kToggleMaskWindow},
    {1, Item, kToggleHints},
    {1, Separator, 0, "", false, true},
    {1, Static, 127},
    {1, Item, 51},
    {1, Item, 52},
    {1, Item, 53},
    {1, Item, 54},
    {1, Item, 55},
    {0, Submenu, kDocToolsMenu},
    {1, Item, kUndo},
    {1, Item, kRedo},
    {1, Separator, 0, "", false, true},
    {1, Submenu, kDocGridMenu},
    {2, Item, kShowGrid},
    {2, Item, 115},
    {2, Item, kSnapToGrid},
    {1, Submenu, kDocRangeMenu},
    {2, Item, 87},
    {2, Item, 88},
    {2, Item, 89},
    {2, Item, 90},
    {1, Submenu, kDocMaskMenu},
    {2, Item, kMaskSwitch},
    {2, Item, kMaskEdit},
    {2, Item, kMaskClear},
    {1, Separator, 0, "", false, true},
    {1, Submenu, kDocDrawingToolMenu},
    {2, Item, 101},
    {2, Item, 102},
    {2, Item, 103},
    {2, Item, 104},
    {2, Item, 108},
    {2, Item, 105},
    {2, Item, 106},
    {2, Item, 107},
    {1, Submenu, kDocPenSizeMenu},
    {2, Item, 66, "~1*1\t1"},
    {2, Item, 67, "~2*2\t2"},
    {2, Item, 68, "~3*3\t3"},
    {2, Item, 69, "~4*4\t4"},
    {2, Item, 70, "~5*5\t5"},
    {2, Item, 71, "~6*6\t6"},
    {2, Item, 72, "~7*7\t7"},
    {2, Item, 73, "~8*8\t8"},
    {2, Item, 74, "~9*9\t9"},
    {1, Separator, 0, "", false, true},
    {1, Item, 100},
    {1, Item, kPasteInCanvas},
    {1, Static, 131},
    {1, Item, 123},
    {1, Item, 122},
    {1, Item, 119},
    {1, Item, 120},
    {1, Item, 121},
    {1, Item, 124},
    {1, Item, 116},
    {1, Item, 117},
    {1, Item, 118},
    {0, Item, kFirstFrame, "<|"},
    {0, Item, kPreviousFrame, "~<"},
    {0, Item, kPlay, "~*"},
    {0, Item, kNextFrame, "~>"},
    {0, Item, kLastFrame, "|>"},
};

} // namespace

std::span<const MenuItemSpec> DocumentMenuItems() {
    return kDocumentMenuItems;
}

AcceleratorTable DocumentAccelerators() {
    using enum AccelKind;
    std::vector<AcceleratorSpec> entries;
    for (int size = 1; size <= 9; ++size) {
        entries.push_back({Char, '0' + size, Qt::NoModifier, kPenSizeBase + size});
    }
    const AcceleratorSpec rest[] = {
        {Char, 'S', Qt::ControlModifier, kSave},
        {Char, 's', Qt::ControlModifier, kSave},
        {Char, '#', Qt::NoModifier, kShowGrid},
        {Char, '>', Qt::ControlModifier, kFirstFrame},
        {Char, '<', Qt::ControlModifier, kLastFrame},
        {Char, '*', Qt::NoModifier, kPlay},
        {Char, '<', Qt::NoModifier, kPreviousFrame},
        {Char, '>', Qt::NoModifier, kNextFrame},
        {Char, 'P', Qt::NoModifier, 101},
        {Char, 'p', Qt::NoModifier, 101},
        {Char, 'L', Qt::NoModifier, 102},
        {Char, 'l', Qt::NoModifier, 102},
        {Char, 'R', Qt::NoModifier, 103},
        {Char, 'r', Qt::NoModifier, 103},
        {Char, 'C', Qt::NoModifier, 104},
        {Char, 'c', Qt::NoModifier, 104},
        {Char, 'I', Qt::NoModifier, 108},
        {Char, 'i', Qt::NoModifier, 108},
        {Char, 'B', Qt::NoModifier, 105},
        {Char, 'b', Qt::NoModifier, 105},
        {Char, 'T', Qt::NoModifier, 106},
        {Char, 't', Qt::NoModifier, 106},
        {Char, 'S', Qt::NoModifier, 107},
        {Char, 's', Qt::NoModifier, 107},
        {Key, Qt::Key_F1, Qt::ControlModifier, 52},
        {Key, Qt::Key_F2, Qt::ControlModifier, 53},
        {Key, Qt::Key_F3, Qt::ControlModifier, 54},
        {Key, Qt::Key_F4, Qt::ControlModifier, 55},
        {Key, Qt::Key_F5, Qt::ControlModifier, 51},
        {Key, Qt::Key_Insert, Qt::ControlModifier, kCopyImage},
        {Key, Qt::Key_Insert, Qt::ControlModifier, 122},
        {Key, Qt::Key_Delete, Qt::ShiftModifier, 123},
        {Key, Qt::Key_Insert, Qt::ShiftModifier, kPasteInCanvas},
        {Key, Qt::Key_Insert, Qt::AltModifier, kPasteImage},
        {Key, Qt::Key_Delete, Qt::AltModifier, kCutImage},
        {Char, '+', Qt::AltModifier, kDuplicateImage},
        {Char, 'X', Qt::AltModifier, kClose},
        {Char, 'x', Qt::AltModifier, kClose},
        {Key, Qt::Key_F4, Qt::AltModifier, kClose},
        // The change history, as every desktop editor has it.
        {Key, Qt::Key_Z, Qt::ControlModifier, kUndo},
        {Key, Qt::Key_Y, Qt::ControlModifier, kRedo},
        {Key, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, kRedo},
    };
    entries.insert(entries.end(), std::begin(rest), std::end(rest));
    return AcceleratorTable(std::move(entries));
}

} // namespace kv
