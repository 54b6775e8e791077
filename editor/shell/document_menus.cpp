/*
 * Holds the document window's menu, the hints of some of its items and its keyboard shortcuts as
 * constant tables, tied together by the command ids of doc_command. In the menu table the leading
 * number is the nesting depth, and a submenu's entries follow it one level deeper, so moving a row
 * can move it to another submenu. The frame stepping items at the end have depth 0 and belong to
 * no submenu. The zoom rows draw on two id ranges and are not in id order. A new command may need
 * a row in each table, as nothing here derives one from another.
 */
#include "document_menus.h"

#include "document_slot.h"
#include "tivala_messages.h"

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
    {1, Item, kExportAnimation},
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
    {1, Item, kZoomFirst},
    {1, Item, kZoomMoreFirst + 7},
    {1, Item, kZoomMoreFirst + 6},
    {1, Item, kZoomFirst + 1},
    {1, Item, kZoomFirst + 2},
    {1, Item, kZoomFirst + 3},
    {1, Item, kZoomLast},
    {1, Item, kZoomMoreFirst},
    {1, Item, kZoomMoreFirst + 1},
    {1, Item, kZoomMoreFirst + 2},
    {1, Item, kZoomMoreFirst + 3},
    {1, Item, kZoomMoreFirst + 4},
    {1, Item, kZoomMoreFirst + 5},
    {1, Item, kZoomToFit},
    {1, Item, kZoomIn},
    {1, Item, kZoomOut},
    {1, Separator, 0, "", false, true},
    {1, Item, doc_command::kOnionSkin},
    {0, Submenu, kDocToolsMenu},
    {1, Item, kUndo},
    {1, Item, kRedo},
    {1, Separator, 0, "", false, true},
    {1, Submenu, kDocGridMenu},
    {2, Item, kShowGrid},
    {2, Item, kGridSteps},
    {2, Item, doc_command::kSnapToGrid}, // not the slot flag of that name
    {1, Submenu, kDocRangeMenu},
    {2, Item, kRangeBase},
    {2, Item, kRangeBase + 1},
    {2, Item, kRangeBase + 2},
    {2, Item, kRangeLast},
    {1, Submenu, kDocMaskMenu},
    {2, Item, kMaskSwitch},
    {2, Item, kMaskEdit},
    {2, Item, kMaskClear},
    {1, Separator, 0, "", false, true},
    {1, Submenu, kDocDrawingToolMenu},
    {2, Item, kChooseToolBase + kToolPencil},
    {2, Item, kChooseToolBase + kToolLine},
    {2, Item, kChooseToolBase + kToolPolygon},
    {2, Item, kChooseToolBase + kToolEllipse},
    {2, Item, kChooseToolBase + kToolPicker},
    {2, Item, kChooseToolBase + kToolFill},
    {2, Item, kChooseToolBase + kToolText},
    {2, Item, kChooseToolBase + kToolNone},
    {1, Submenu, kDocPenSizeMenu},
    {2, Item, kPenSizeBase + 1, "~1*1\t1"},
    {2, Item, kPenSizeBase + 2, "~2*2\t2"},
    {2, Item, kPenSizeBase + 3, "~3*3\t3"},
    {2, Item, kPenSizeBase + 4, "~4*4\t4"},
    {2, Item, kPenSizeBase + 5, "~5*5\t5"},
    {2, Item, kPenSizeBase + 6, "~6*6\t6"},
    {2, Item, kPenSizeBase + 7, "~7*7\t7"},
    {2, Item, kPenSizeBase + 8, "~8*8\t8"},
    {2, Item, kPenSizeBase + 9, "~9*9\t9"},
    {1, Separator, 0, "", false, true},
    {1, Item, kSelectAll},
    {1, Item, kPasteInCanvas},
    {1, Static, 131},
    {1, Item, kCutSelection},
    {1, Item, kCopySelection},
    {1, Item, kFlipVertically},
    {1, Item, kFlipHorizontally},
    {1, Item, kFlipBothWays},
    {1, Item, kShiftSelection},
    {1, Item, kRotationHandle},
    {1, Item, kSelectionNoCommand1},
    {1, Item, kSelectionNoCommand2},
    {1, Separator, 0, "", false, true},
    {1, Item, kOptimise},
    {0, Submenu, kDocFramesMenu},
    {1, Item, kDeleteFrames},
    {1, Item, kKeepFrames},
    {1, Separator, 0, "", false, true},
    {1, Item, kReverseFrames},
    {1, Item, kYoyoFrames},
    {1, Item, kSpeedFrames},
    {1, Item, kSetFrameDelays},
    {1, Item, kRemoveDuplicateFrames},
    {1, Separator, 0, "", false, true},
    {1, Item, kResizeAnimation},
    {1, Item, kCropToSelection},
    {1, Item, kCropToContent},
    {1, Separator, 0, "", false, true},
    {1, Item, kRotateClockwise},
    {1, Item, kRotateHalf},
    {1, Item, kRotateCounterClockwise},
    {1, Item, kFlipAnimationHorizontally},
    {1, Item, kFlipAnimationVertically},
    {0, Item, kFirstFrame, "<|"},
    {0, Item, kPreviousFrame, "~<"},
    {0, Item, kPlay, "~*"},
    {0, Item, kNextFrame, "~>"},
    {0, Item, kLastFrame, "|>"},
};

// Pairs a command id with the message number of its hint. Hints are kept apart from the menu
// table, so an item without one simply has no entry here.
struct ItemHint {
    int id;
    int hint;
};
// Each command of the frames menu has an entry, and so do kOptimise and kExportAnimation from
// other menus. Related commands may share one message: the three rotations use the same hint, as
// do the two flips, so rewording that message changes it for the whole group. The order of the
// entries has no effect as long as each id appears once.
const ItemHint kItemHints[] = {
    {kDeleteFrames, MSG_HINT_DELETE_FRAMES},
    {kKeepFrames, MSG_HINT_KEEP_FRAMES},
    {kReverseFrames, MSG_HINT_REVERSE_FRAMES},
    {kYoyoFrames, MSG_HINT_YOYO_FRAMES},
    {kSpeedFrames, MSG_HINT_SPEED_FRAMES},
    {kSetFrameDelays, MSG_HINT_SET_DELAYS},
    {kRemoveDuplicateFrames, MSG_HINT_REMOVE_DUPLICATES},
    {kResizeAnimation, MSG_HINT_RESIZE_ANIMATION},
    {kCropToSelection, MSG_HINT_CROP_SELECTION},
    {kCropToContent, MSG_HINT_CROP_CONTENT},
    {kRotateClockwise, MSG_HINT_ROTATE_ANIMATION},
    {kRotateHalf, MSG_HINT_ROTATE_ANIMATION},
    {kRotateCounterClockwise, MSG_HINT_ROTATE_ANIMATION},
    {kFlipAnimationHorizontally, MSG_HINT_FLIP_ANIMATION},
    {kFlipAnimationVertically, MSG_HINT_FLIP_ANIMATION},
    {kOptimise, MSG_HINT_OPTIMISE},
    {kExportAnimation, MSG_HINT_EXPORT_ANIMATION},
};

} // namespace

// The span refers to the constant array above, which lives as long as the program, so callers may
// keep it and have nothing to free. Its order is the order of the menu, with depths that make
// sense only in sequence; sorting or filtering the rows separately would break the nesting.
std::span<const MenuItemSpec> DocumentMenuItems() {
    return kDocumentMenuItems;
}

// Searches the table from the start and returns the first match. An id without an entry gives 0,
// so kSave yields 0 while kRotateHalf yields MSG_HINT_ROTATE_ANIMATION; callers must take 0 as "no
// hint" and not as a message number.
int DocumentItemHint(int id) {
    for (const ItemHint& item : kItemHints) {
        if (item.id == id) {
            return item.hint;
        }
    }
    return 0;
}

// Builds a new table on each call and returns it by value, so the caller owns the result. Some of
// its commands, such as kCopyImage, kPasteImage and kDuplicateImage, have no row in the menu table
// and are reached here by key alone.
AcceleratorTable DocumentAccelerators() {
    using enum AccelKind;
    std::vector<AcceleratorSpec> entries;
    // The digit and the id advance together: size 3 gives the character '3' and kPenSizeBase + 3,
    // the id of the "~3*3" menu row. This needs the nine pen size ids to stay consecutive. The
    // digit 0 is left out, as there is no such pen size; with Ctrl it fits the zoom instead.
    for (int size = 1; size <= 9; ++size) {
        entries.push_back({Char, '0' + size, Qt::NoModifier, kPenSizeBase + size});
    }
    // Char entries name the character typed and Key entries a Qt key code. Letters given as
    // characters stand in both cases with the same command, so a shortcut that is changed must be
    // changed in both rows. The modifier tells apart entries that share a key: Ctrl+S saves while
    // a plain S chooses kToolNone, and Z with Ctrl undoes while Z with Ctrl and Shift redoes.
    // Several keys may lead to one command, as Alt+X and Alt+F4 do for closing.
    const AcceleratorSpec rest[] = {
        {Char, 'S', Qt::ControlModifier, kSave},
        {Char, 's', Qt::ControlModifier, kSave},
        {Char, '#', Qt::NoModifier, kShowGrid},
        {Char, '>', Qt::ControlModifier, kFirstFrame},
        {Char, '<', Qt::ControlModifier, kLastFrame},
        {Char, '*', Qt::NoModifier, kPlay},
        {Char, '<', Qt::NoModifier, kPreviousFrame},
        {Char, '>', Qt::NoModifier, kNextFrame},
        {Char, 'P', Qt::NoModifier, kChooseToolBase + kToolPencil},
        {Char, 'p', Qt::NoModifier, kChooseToolBase + kToolPencil},
        {Char, 'L', Qt::NoModifier, kChooseToolBase + kToolLine},
        {Char, 'l', Qt::NoModifier, kChooseToolBase + kToolLine},
        {Char, 'R', Qt::NoModifier, kChooseToolBase + kToolPolygon},
        {Char, 'r', Qt::NoModifier, kChooseToolBase + kToolPolygon},
        {Char, 'C', Qt::NoModifier, kChooseToolBase + kToolEllipse},
        {Char, 'c', Qt::NoModifier, kChooseToolBase + kToolEllipse},
        {Char, 'I', Qt::NoModifier, kChooseToolBase + kToolPicker},
        {Char, 'i', Qt::NoModifier, kChooseToolBase + kToolPicker},
        {Char, 'B', Qt::NoModifier, kChooseToolBase + kToolFill},
        {Char, 'b', Qt::NoModifier, kChooseToolBase + kToolFill},
        {Char, 'T', Qt::NoModifier, kChooseToolBase + kToolText},
        {Char, 't', Qt::NoModifier, kChooseToolBase + kToolText},
        {Char, 'S', Qt::NoModifier, kChooseToolBase + kToolNone},
        {Char, 's', Qt::NoModifier, kChooseToolBase + kToolNone},
        {Key, Qt::Key_F1, Qt::ControlModifier, kZoomFirst + 1},
        {Key, Qt::Key_F2, Qt::ControlModifier, kZoomFirst + 2},
        {Key, Qt::Key_F3, Qt::ControlModifier, kZoomFirst + 3},
        {Key, Qt::Key_F4, Qt::ControlModifier, kZoomLast},
        {Key, Qt::Key_F5, Qt::ControlModifier, kZoomFirst},
        {Char, '+', Qt::ControlModifier, kZoomIn},
        {Char, '=', Qt::ControlModifier, kZoomIn},
        {Char, '-', Qt::ControlModifier, kZoomOut},
        {Char, '0', Qt::ControlModifier, kZoomToFit},
        {Key, Qt::Key_Insert, Qt::ControlModifier, kCopyImage},
        {Key, Qt::Key_Insert, Qt::ControlModifier, kCopySelection},
        {Key, Qt::Key_Delete, Qt::ShiftModifier, kCutSelection},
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
    // The fixed entries go after the nine pen sizes and keep their written order.
    entries.insert(entries.end(), std::begin(rest), std::end(rest));
    return AcceleratorTable(std::move(entries));
}

} // namespace kv
