#pragma once
// What the main window tests share: one application on the offscreen
// platform, the catalogue built beside the editor, and temporary folders for
// the program directory so that KELVA.CFG lands there.

#include "qt_test_application.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

// Loads the English catalogue built beside kvedit into Catalogue (once);
// false when it is not there.
bool LoadBuiltCatalogue();

// A fresh empty folder that is removed again when the object goes.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& name);
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);

} // namespace kv::test
