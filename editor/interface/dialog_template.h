#pragma once
// Dialog templates: what the layout engine makes of a dialog description and
// what the dialog runtime turns into a window. One template per dialog, built
// once at start-up and kept for the whole run.
//
// Geometry is in Presentation Manager dialog units: one unit is a quarter of
// the dialog font's average character width horizontally and an eighth of its
// character height vertically. Positions are measured from the bottom-left
// corner of the dialog frame window (frame border and title bar included), y
// growing upwards; x/y is the bottom-left corner of the control.
//
// Plain C++: no window system here.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Ids of the standard OK and Cancel buttons (DID_OK, DID_CANCEL): Enter and
// Escape in a dialog act as these buttons.
constexpr int kDidOk = 1;
constexpr int kDidCancel = 2;

// Predefined window classes, by their Presentation Manager class numbers.
enum class DialogClass : uint16_t {
    Frame = 0x01,      // the dialog itself (item 0)
    ComboBox = 0x02,   // drop-down list
    Button = 0x03,     // push button, check box, radio button (see the BS_ bits)
    Static = 0x05,     // static text or group box (see the SS_ bits)
    EntryField = 0x06, // one-line entry field
    ListBox = 0x07,
    Mle = 0x0A, // multi-line entry field
    SpinButton = 0x20,
    ValueSet = 0x27,
};

// Style bits used by the templates (the Presentation Manager's values).
namespace dialog_style {
// Any window
constexpr uint32_t kVisible = 0x80000000; // WS_VISIBLE
constexpr uint32_t kTabStop = 0x00020000; // WS_TABSTOP
constexpr uint32_t kGroup = 0x00010000;   // WS_GROUP: starts a group (radio buttons)
// Static: the low bits select the kind
constexpr uint32_t kStaticKindMask = 0x0000007F;
constexpr uint32_t kStaticText = 0x00000001;     // SS_TEXT
constexpr uint32_t kStaticGroupBox = 0x00000002; // SS_GROUPBOX
constexpr uint32_t kTextMnemonic = 0x00002000;   // DT_MNEMONIC: '~' marks the mnemonic
constexpr uint32_t kTextEraseRect = 0x00008000;  // DT_ERASERECT
// Button: the low bits select the kind
constexpr uint32_t kButtonKindMask = 0x0000000F;
constexpr uint32_t kPushButton = 0x00000000;      // BS_PUSHBUTTON
constexpr uint32_t kAutoCheckBox = 0x00000002;    // BS_AUTOCHECKBOX
constexpr uint32_t kAutoRadioButton = 0x00000004; // BS_AUTORADIOBUTTON
// Entry field
constexpr uint32_t kEntryMargin = 0x00000008; // ES_MARGIN
// Combo box
constexpr uint32_t kComboDropDownList = 0x00000004; // CBS_DROPDOWNLIST
// Spin button
constexpr uint32_t kSpinNumericOnly = 0x00000001; // SPBS_NUMERICONLY
constexpr uint32_t kSpinMaster = 0x00000010;      // SPBS_MASTER
constexpr uint32_t kSpinFastSpin = 0x00000100;    // SPBS_FASTSPIN
// Multi-line entry field
constexpr uint32_t kMleWordWrap = 0x00000001; // MLS_WORDWRAP
constexpr uint32_t kMleVScroll = 0x00000004;  // MLS_VSCROLL
constexpr uint32_t kMleHScroll = 0x00000008;  // MLS_HSCROLL
// Value set
constexpr uint32_t kValueSetText = 0x00000004;   // VS_TEXT
constexpr uint32_t kValueSetBorder = 0x00000020; // VS_BORDER
} // namespace dialog_style

// Frame creation flags, stored as the frame item's control data.
namespace frame_flag {
constexpr uint32_t kTitleBar = 0x00000001;  // FCF_TITLEBAR
constexpr uint32_t kSysMenu = 0x00000002;   // FCF_SYSMENU
constexpr uint32_t kDlgBorder = 0x00000100; // FCF_DLGBORDER
} // namespace frame_flag

// Presentation parameter ids.
namespace pres_param {
constexpr uint32_t kForegroundColour = 1; // PP_FOREGROUNDCOLOR: 3 bytes blue, green, red
constexpr uint32_t kBackgroundColour = 3; // PP_BACKGROUNDCOLOR: 3 bytes blue, green, red
constexpr uint32_t kFontNameSize = 15;    // PP_FONTNAMESIZE: "size.name" text + zero byte
} // namespace pres_param

// One presentation parameter attached to an item.
struct PresParam {
    uint32_t id = 0;
    std::vector<uint8_t> value; // the parameter's bytes exactly as the window system takes them
};

// One item of a template: the frame (item 0) or a control.
struct DialogItem {
    DialogClass windowClass = DialogClass::Static;
    uint32_t style = 0; // dialog_style bits (frame: WS_VISIBLE)
    int32_t id = -1;    // window id; -1 = a control that is never addressed
    std::string text;   // frame: title; controls: label (bytes of the catalogue, may be empty)
    int32_t x = 0;      // dialog units, see the top of this file
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    std::vector<PresParam> presParams; // in the order the description attached them
    // Control data in the window system's layout (little-endian):
    //  frame:     4 bytes, the frame_flag bits;
    //  value set: 8 bytes, 32-bit size (8), 16-bit row count, 16-bit column count;
    //  others:    empty.
    std::vector<uint8_t> controlData;
};

struct DialogTemplate {
    uint16_t codepage = 0; // code page of the texts, from the catalogue (0 = unknown)
    // items[0] is the frame; the controls follow in creation order, every one a
    // direct child of the frame. Tab order and radio groups follow this order.
    std::vector<DialogItem> items;

    const DialogItem& frame() const { return items.front(); }
    uint32_t frameFlags() const;
};

// Row and column counts of a value set's control data (0 when absent).
struct ValueSetShape {
    uint16_t rows = 0;
    uint16_t columns = 0;
};
ValueSetShape ValueSetShapeOf(const DialogItem& item);

} // namespace kv
