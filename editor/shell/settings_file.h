#pragma once
// Reading and writing KELVA.CFG, the settings file (settings_location.h says
// where it lies). Failures are returned; whoever owns the user interaction
// shows them.

#include "file_result.h"
#include "settings_block.h"

#include <string>

namespace kv {

// The settings file inside a folder.
std::string SettingsFilePath(const std::string& folder);

enum class SettingsReadResult {
    Read,    // all 1295 bytes read
    Missing, // the file cannot be opened; nothing is reported
    Short,   // fewer bytes, shown as kErrRead with the file name; the bytes read are kept, the rest
             // is 0
};

SettingsReadResult ReadSettingsFile(const std::string& path, SettingsBlock& settings);

// Creates or replaces the file with the 1295-byte image. Fails with
// kErrCreate or kErrWrite (short write).
FileResult WriteSettingsFile(const std::string& path, const SettingsBlock& settings);

} // namespace kv
