/*
 * Builds the folder's path from the same places the settings are chosen from, so that both follow
 * one decision.
 */
#include "recovery_location.h"

namespace kv {

namespace {

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

} // namespace

std::string ChooseRecoveryFolder(const SettingsPlaces& places) {
    const SettingsFolder settings = ChooseSettingsFolder(places);
    if (settings.perUser) {
        // A relative value such as "state" is passed over, and home "/home/u" then gives
        // "/home/u/.local/state/kvedit".
        if (IsAbsolute(places.xdgStateHome)) {
            return places.xdgStateHome + "/kvedit";
        }
        if (IsAbsolute(places.home)) {
            return places.home + "/.local/state/kvedit";
        }
    }
    return places.programDirectory + "/recovery";
}

std::string CurrentRecoveryFolder() {
    return ChooseRecoveryFolder(CurrentSettingsPlaces());
}

} // namespace kv
