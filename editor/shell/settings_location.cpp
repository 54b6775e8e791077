/*
 * Picks the settings folder in two halves: CurrentSettingsPlaces gathers the facts from the
 * process, and ChooseSettingsFolder decides from those facts alone. The perUser flag of the result
 * then tells PrepareSettingsFolder whether there is a folder to create, which has to happen before
 * the file is written.
 */
#include "settings_location.h"

#include "program_directory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const struct passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

} // namespace

SettingsFolder ChooseSettingsFolder(const SettingsPlaces& places) {
    if (places.programDirectoryWritable) {
        return {places.programDirectory, false};
    }
    if (IsAbsolute(places.xdgConfigHome)) {
        return {places.xdgConfigHome + "/kvedit", true};
    }
    if (IsAbsolute(places.home)) {
        return {places.home + "/.config/kvedit", true};
    }
    return {places.programDirectory, false};
}

bool FolderWritable(const std::string& folder) {
    // An empty name stands for the root folder, because SettingsFilePath puts "/KELVA.CFG"
    // straight after it.
    if (access(folder.empty() ? "/" : folder.c_str(), W_OK) == 0) {
        return true;
    }
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

SettingsPlaces CurrentSettingsPlaces() {
    SettingsPlaces places;
    places.programDirectory = ProgramDirectory();
    places.programDirectoryWritable = FolderWritable(places.programDirectory);
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) {
        places.xdgConfigHome = xdg;
    }
    if (const char* xdg = std::getenv("XDG_STATE_HOME")) {
        places.xdgStateHome = xdg;
    }
    places.home = HomeFolder();
    return places;
}

SettingsFolder CurrentSettingsFolder() {
    return ChooseSettingsFolder(CurrentSettingsPlaces());
}

void PrepareSettingsFolder(const SettingsFolder& folder) {
    if (folder.perUser) {
        CreateFolderPath(folder.path); // a failure shows when the file is written
    }
}

bool CreateFolderPath(const std::string& path) {
    // Each missing folder on the way, outermost first.
    for (std::string::size_type end = 1; end != std::string::npos;) {
        // For "/a/b" the passes try "/a", then the whole path once no slash is left; starting past
        // the leading slash keeps the root out of it.
        end = path.find('/', end + 1);
        const std::string part = path.substr(0, end);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // EEXIST above also covers a plain file of that name, so only this test proves that a folder
    // is there.
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace kv
