#include "preferences_dialog.h"

#include "controls.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"

namespace kv {

namespace {

const PanelCheckBox kPanelCheckBoxes[] = {
    {160, 0x001}, // tools window
    {162, 0x002}, // magnifier
    {159, 0x004}, // time line
    {161, 0x008}, // palette panel
    {158, 0x010}, // status line
    {163, 0x020}, // block list
    {167, 0x040}, // selection window
    {164, 0x080}, // mask window
    {165, 0x100}, // grid window
    {166, 0x200}, // frame range window
    {kHintCheckBox, 0x400},
};

class PreferencesProcedure : public DialogProcedure {
  public:
    PreferencesProcedure(int32_t& initialZoom, int32_t& panelFlags,
                         const std::function<void(bool)>& switchHintWindow)
        : initialZoom_(initialZoom), panelFlags_(panelFlags), switchHintWindow_(switchHintWindow) {}

    void init(Dialog& dialog) override {
        InitPreferencesControls(&dialog, PreferencesChoice{initialZoom_, panelFlags_});
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            const PreferencesChoice choice = ReadPreferencesControls(&dialog);
            initialZoom_ = choice.initialZoom;
            panelFlags_ = choice.panelFlags;
            if (switchHintWindow_) {
                switchHintWindow_(IsChecked(&dialog, kHintCheckBox));
            }
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        } else {
            DialogProcedure::command(dialog, id);
        }
    }

  private:
    int32_t& initialZoom_;
    int32_t& panelFlags_;
    const std::function<void(bool)>& switchHintWindow_;
};

} // namespace

std::span<const PanelCheckBox> PanelCheckBoxes() {
    return kPanelCheckBoxes;
}

void InitPreferencesControls(QWidget* dialog, const PreferencesChoice& choice) {
    SetCheck(dialog, kZoomRadioFirst + choice.initialZoom, true);
    for (const PanelCheckBox& box : kPanelCheckBoxes) {
        SetCheck(dialog, box.control, (choice.panelFlags & box.bit) != 0);
    }
}

PreferencesChoice ReadPreferencesControls(const QWidget* dialog) {
    PreferencesChoice choice{};
    const int radio = CheckedRadio(dialog, kZoomRadioFirst, kZoomRadioLast);
    choice.initialZoom = radio < 0 ? 0 : radio - kZoomRadioFirst;
    for (const PanelCheckBox& box : kPanelCheckBoxes) {
        if (IsChecked(dialog, box.control)) {
            choice.panelFlags |= box.bit;
        }
    }
    return choice;
}

bool RunPreferencesDialog(QWidget* owner, int32_t& initialZoom, int32_t& panelFlags,
                          const std::function<void(bool hintsOn)>& switchHintWindow) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(kDialogPreferences);
    if (dialogTemplate == nullptr) {
        return false;
    }
    PreferencesProcedure procedure(initialZoom, panelFlags, switchHintWindow);
    return RunDialog(*dialogTemplate, owner, procedure) == 1;
}

} // namespace kv
