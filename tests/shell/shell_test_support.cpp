#include "shell_test_support.h"

#include "message_catalogue.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kv::test {

bool LoadBuiltCatalogue() {
    if (Catalogue != nullptr) {
        return true;
    }
    const std::string path = std::string(KV_BIN_DIR) + "/TIVALA.MSG";
    return LoadMessageCatalogueFrom(path.c_str(), &Catalogue) == kCatalogueLoaded;
}

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void SetSettingsPath(SettingsPath& path, const char* text) {
    path.fill('\0');
    std::memcpy(path.data(), text, std::min(std::strlen(text), path.size()));
}

} // namespace kv::test
