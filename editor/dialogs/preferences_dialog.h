#pragma once
// The Preferences dialog (212): the zoom choice every new document window
// starts with, the panels it shows, the hint window, how GIF files are
// saved, the canvas's painting aids (pixel grid, onion skin), and the
// memory budget of the frames.

#include "dialog_entry.h"
#include "settings_block.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <span>

namespace kv {

namespace preferences_dialog {
// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kZoomRadioFirst = 140; // 140 + zoom choice (0 to 3)
constexpr int kZoomRadioLast = 143;
constexpr int kStatusLineBox = 158; // a check box per panel
constexpr int kTimeLineBox = 159;
constexpr int kToolsBox = 160;
constexpr int kPaletteBox = 161;
constexpr int kMagnifierBox = 162;
constexpr int kBlockListBox = 163;
constexpr int kMaskWindowBox = 164;
constexpr int kGridWindowBox = 165;
constexpr int kRangeWindowBox = 166;
constexpr int kSelectionWindowBox = 167;
constexpr int kHintWindowBox = 168;
constexpr int kExactWriterBox = 169;  // save every pixel of each frame's rectangle
constexpr int kPixelGridBox = 170;    // lines between pixels when zoomed in
constexpr int kOnionBeforeSpin = 171; // frames before the current one in the onion skin
constexpr int kOnionAfterSpin = 172;
constexpr int kOnionOpacitySpin = 173; // percent
constexpr int kFrameBudgetSpin = 174;  // MiB, 0 for the machine's default
constexpr int kFrameBudgetInUse = 175; // the budget in force, after its label
// The largest budget offered, in MiB (1 TiB).
constexpr int kFrameBudgetMaxMiB = 1 << 20;

// Frame, title and layout description of the dialog.
DialogEntry Entry();
} // namespace preferences_dialog

// Each panel check box and its bit of panelFlags.
struct PanelCheckBox {
    int control;
    int32_t bit;
};
std::span<const PanelCheckBox> PanelCheckBoxes();

// The dialog's procedure on its controls (children of dialog).
struct PreferencesChoice {
    int32_t initialZoom = 0;
    int32_t panelFlags = 0;
    bool exactWriter = false;
    ViewPreferences view;
    uint32_t frameBudgetMiB = 0; // 0: the machine's default
};
void InitPreferencesControls(QWidget* dialog, const PreferencesChoice& choice);
PreferencesChoice ReadPreferencesControls(const QWidget* dialog);

// Runs the dialog modally. OK stores the controls in choice (the panel bits
// of no check box become 0), switches the hint window with its check box and
// returns true; Cancel changes nothing.
bool RunPreferencesDialog(QWidget* owner, PreferencesChoice& choice,
                          const std::function<void(bool hintsOn)>& switchHintWindow);

} // namespace kv
