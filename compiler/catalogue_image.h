#pragma once
// The binary catalogue the editor loads, built from the numbered source.

#include "catalogue_source.h"

#include <string>

namespace kv {

// language is written as typed on the command line.
std::string CatalogueImage(const CatalogueSource& source, const std::string& language);

} // namespace kv
