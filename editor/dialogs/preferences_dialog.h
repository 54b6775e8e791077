#pragma once
// The Preferences dialog (212): the zoom choice every new document window
// starts with, the panels it shows, and the hint window.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <span>

namespace kv {

// The four zoom radio buttons are 140 + zoom choice.
constexpr int kZoomRadioFirst = 140;
constexpr int kZoomRadioLast = 143;
// The hint window's check box.
constexpr int kHintCheckBox = 168;

// Each panel check box and its bit of panelFlags.
struct PanelCheckBox {
    int control;
    int32_t bit;
};
std::span<const PanelCheckBox> PanelCheckBoxes();

// The dialog's procedure on its controls (children of dialog).
struct PreferencesChoice {
    int32_t initialZoom;
    int32_t panelFlags;
};
void InitPreferencesControls(QWidget* dialog, const PreferencesChoice& choice);
PreferencesChoice ReadPreferencesControls(const QWidget* dialog);

// Runs the dialog modally. OK stores the choice in initialZoom and
// panelFlags (the bits of no check box become 0), switches the hint window
// with its check box and returns true; Cancel changes nothing.
bool RunPreferencesDialog(QWidget* owner, int32_t& initialZoom, int32_t& panelFlags,
                          const std::function<void(bool hintsOn)>& switchHintWindow);

} // namespace kv
