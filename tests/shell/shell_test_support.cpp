/*
 * Finds the built message catalogue for the tests and fills fixed-size path fields.
 */
#include "shell_test_support.h"

#include "message_catalogue.h"

#include <algorithm>
#include <cstring>

namespace kv::test {

bool LoadBuiltCatalogue() {
    if (Catalogue != nullptr) {
        return true;
    }
    const std::string path = std::string(KV_BIN_DIR) + "/TIVALA.MSG";
    return LoadMessageCatalogueFrom(path.c_str(), &Catalogue) == kCatalogueLoaded;
}

void SetSettingsPath(SettingsPath& path, const char* text) {
    path.fill('\0');
    // Text of the field's full size or longer is cut to fit and leaves no terminator.
    std::memcpy(path.data(), text, std::min(std::strlen(text), path.size()));
}

} // namespace kv::test
