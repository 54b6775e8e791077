#pragma once
// A fresh folder of a test's own under the system temporary folder, removed
// again with the object. Every test that writes files writes them here, so
// tests running side by side in separate processes never share a path.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kv::test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// One folder for the whole test process, for helpers that have no test object
// at hand; removed when the process ends.
inline const TempFolder& ProcessTempFolder() {
    static const TempFolder folder;
    return folder;
}

} // namespace kv::test
