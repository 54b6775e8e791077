#pragma once
// Control notification codes, numbered as the window system numbers them, so
// that dialog procedures switch on the same values whatever control sent them.

namespace kv::notify {

constexpr int kButtonClicked = 1;          // BN_CLICKED
constexpr int kListSelect = 1;             // LN_SELECT
constexpr int kListEnter = 5;              // LN_ENTER (double click or Enter)
constexpr int kListContextMenu = 6;        // right click or the Menu key on a line
constexpr int kEntryKillFocus = 2;         // EN_KILLFOCUS
constexpr int kEntryChange = 4;            // EN_CHANGE
constexpr int kComboEntryChange = 1;       // CBN_EFCHANGE
constexpr int kComboListSelect = 4;        // CBN_LBSELECT
constexpr int kComboEnter = 7;             // CBN_ENTER
constexpr int kSpinUpArrow = 0x20A;        // SPBN_UPARROW
constexpr int kSpinDownArrow = 0x20B;      // SPBN_DOWNARROW
constexpr int kSpinEndSpin = 0x20C;        // SPBN_ENDSPIN
constexpr int kSpinChange = 0x20D;         // SPBN_CHANGE
constexpr int kSpinKillFocus = 0x20F;      // SPBN_KILLFOCUS
constexpr int kMleChange = 7;              // MLN_CHANGE
constexpr int kValueSetSelect = 120;       // VN_SELECT
constexpr int kValueSetEnter = 121;        // VN_ENTER
constexpr int kColourWheelChanged = 0x601; // the colour wheel's "colour changed" message

} // namespace kv::notify

namespace kv::scroll {

// Scroll commands a scroll bar sends its owner (SB_*).
constexpr int kLineUp = 1;   // also line left
constexpr int kLineDown = 2; // also line right
constexpr int kPageUp = 3;   // also page left
constexpr int kPageDown = 4; // also page right
constexpr int kSliderTrack = 5;
constexpr int kSliderPosition = 6;
constexpr int kEndScroll = 7;

} // namespace kv::scroll
