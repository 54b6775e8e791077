#pragma once
// What the main window tests share: one application on the offscreen
// platform, the catalogue built beside the editor, and file helpers.

#include "qt_test_application.h"
#include "settings_block.h"
#include "temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

// Loads the English catalogue built beside kvedit into Catalogue (once);
// false when it is not there.
bool LoadBuiltCatalogue();

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

// A settings path field holding text, the rest of it zero.
void SetSettingsPath(SettingsPath& path, const char* text);

} // namespace kv::test
