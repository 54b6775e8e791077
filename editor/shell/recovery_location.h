#pragma once
// Where recovery copies of unsaved documents are kept: with the settings
// when those stay beside the program (a build folder, a copy of one's own),
// else in the user's state folder, which holds what a program keeps between
// runs that is neither configuration nor a document.

#include "settings_location.h"

#include <string>

namespace kv {

// The folder "recovery" beside the program when the settings are kept
// there; else $XDG_STATE_HOME/kvedit, else ~/.local/state/kvedit (relative
// values ignored, as the base directory rules ask). With neither usable,
// the program directory's "recovery" folder.
std::string ChooseRecoveryFolder(const SettingsPlaces& places);

// ChooseRecoveryFolder(CurrentSettingsPlaces()).
std::string CurrentRecoveryFolder();

} // namespace kv
