#pragma once
// Where KELVA.CFG lives: beside the program when the user may write there (a
// build folder, a copy of one's own), else in the user's configuration folder
// (an installed copy in a folder only the administrator writes).

#include <string>

namespace kv {

// What the choice depends on.
struct SettingsPlaces {
    std::string programDirectory;
    bool programDirectoryWritable = true;
    std::string xdgConfigHome; // $XDG_CONFIG_HOME; empty when unset
    std::string home;          // the user's home folder; empty when unknown
    std::string xdgStateHome;  // $XDG_STATE_HOME; empty when unset (recovery copies)
};

struct SettingsFolder {
    std::string path;
    bool perUser = false; // the user's configuration folder, created when first saved
};

// The program directory when it is writable; else $XDG_CONFIG_HOME/kvedit,
// else ~/.config/kvedit. Relative values of either variable are ignored, as
// the base directory rules ask. With neither usable the program directory is
// kept, and saving there fails and is reported as before.
SettingsFolder ChooseSettingsFolder(const SettingsPlaces& places);

// False only when the folder itself refuses this user's writes (no write
// permission, a read-only file system). A folder that is missing stays the
// place of the settings, so that its trouble is reported with that name.
bool FolderWritable(const std::string& folder);

// The places of this process: the folder of ProgramDirectory(), the
// environment and, without $HOME, the password database.
SettingsPlaces CurrentSettingsPlaces();

// ChooseSettingsFolder(CurrentSettingsPlaces()).
SettingsFolder CurrentSettingsFolder();

// Creates a per-user folder and any missing parent with mode 0700; nothing
// for the program directory. A failure shows when the file is written.
void PrepareSettingsFolder(const SettingsFolder& folder);

// Creates an absolute folder and any missing parent with mode 0700; false
// when it is not there afterwards.
bool CreateFolderPath(const std::string& path);

} // namespace kv
