#pragma once
// Where the editor finds its message catalogue: beside the program (a build
// folder, or a copy unpacked anywhere), else in the data folder of an
// installed tree (bin/kvedit with share/kvedit/TIVALA.MSG); and which of the
// catalogues there it loads for the user's language.

#include <functional>
#include <string>
#include <vector>

namespace kv {

// The data folder of an installed tree, relative to the program directory.
extern const char kInstalledDataFolder[];

// The folders that may hold the catalogue, in the order they are tried: the
// program directory, then the installed data folder.
std::vector<std::string> CatalogueFolders(const std::string& programDirectory);

// The catalogue edition of a language: "TIVALA.fr.MSG" for "fr"; the plain
// "TIVALA.MSG" for the empty language.
std::string CatalogueFileName(const std::string& language);

// The catalogue to load. The first folder that holds TIVALA.MSG is the
// catalogue folder; there the edition of the language is taken when it is
// present, else TIVALA.MSG. When no folder holds TIVALA.MSG the result is
// TIVALA.MSG in the program directory, so that the failure names the usual
// place. isFile tells whether a path is a file that can be read.
std::string ChooseCataloguePath(const std::string& programDirectory, const std::string& language,
                                const std::function<bool(const std::string&)>& isFile);

// The same on the real file system.
std::string ChooseCataloguePath(const std::string& programDirectory, const std::string& language);

} // namespace kv
