/*
 * Builds the candidate paths of the message catalogue and picks the first usable one, with the
 * file test passed in so that the choice itself needs no disk.
 */
#include "catalogue_location.h"

#include "message_catalogue.h"

#include <filesystem>
#include <unistd.h>

namespace kv {

// Set by the build from the install folders ("../share/kvedit" by default).
const char kInstalledDataFolder[] = KV_INSTALLED_DATA_FOLDER;

std::vector<std::string> CatalogueFolders(const std::string& programDirectory) {
    // The parts are joined as they are: "/opt/bin" and "../share/kvedit" give
    // "/opt/bin/../share/kvedit".
    return {programDirectory, programDirectory + '/' + kInstalledDataFolder};
}

std::string CatalogueFileName(const std::string& language) {
    if (language.empty()) {
        return kCatalogueFileName;
    }
    return "TIVALA." + language + ".MSG";
}

std::string ChooseCataloguePath(const std::string& programDirectory, const std::string& language,
                                const std::function<bool(const std::string&)>& isFile) {
    for (const std::string& folder : CatalogueFolders(programDirectory)) {
        const std::string plain = folder + '/' + kCatalogueFileName;
        // The plain file decides: a folder holding only TIVALA.fr.MSG is passed over, even for
        // "fr".
        if (!isFile(plain)) {
            continue;
        }
        if (!language.empty()) {
            const std::string edition = folder + '/' + CatalogueFileName(language);
            if (isFile(edition)) {
                return edition;
            }
        }
        return plain;
    }
    return programDirectory + '/' + kCatalogueFileName;
}

std::string ChooseCataloguePath(const std::string& programDirectory, const std::string& language) {
    return ChooseCataloguePath(programDirectory, language, [](const std::string& path) {
        // With an error_code a missing folder gives false instead of an exception.
        std::error_code error;
        return std::filesystem::is_regular_file(path, error) && access(path.c_str(), R_OK) == 0;
    });
}

} // namespace kv
