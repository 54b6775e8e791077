#pragma once
// Reading and writing KELVA.CFG, the settings file (settings_location.h says
// where it lies). Failures set LastError and LastFileName; whoever owns the
// user interaction shows them.

#include "settings_block.h"

#include <string>

namespace kv {

// The settings file inside a folder.
std::string SettingsFilePath(const std::string& folder);

enum class SettingsReadResult {
    Read,    // all 1295 bytes read
    Missing, // the file cannot be opened; nothing is reported
    Short,   // fewer bytes: LastError 2 with the file name; the bytes read are kept, the rest is 0
};

SettingsReadResult ReadSettingsFile(const std::string& path, SettingsBlock& settings);

// Creates or replaces the file with the 1295-byte image. Returns 0, or the
// error code (4 cannot be created, 3 short write) also stored in LastError.
int WriteSettingsFile(const std::string& path, const SettingsBlock& settings);

} // namespace kv
