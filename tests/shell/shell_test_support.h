#pragma once
// What the main window tests share: one application on the offscreen
// platform, the catalogue built beside the editor, file and settings helpers.

#include "file_bytes.h"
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

// A settings path field holding text, the rest of it zero.
void SetSettingsPath(SettingsPath& path, const char* text);

} // namespace kv::test
