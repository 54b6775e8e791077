#pragma once
// The C header for programs that use the catalogue: one macro per message
// giving its number, the identification values, and a sample loader kept
// inside "#if 0".

#include "catalogue_source.h"

#include <string>

namespace kv {

std::string HeaderText(const CatalogueSource& source);

// The comment beside a message's macro: its first 30 bytes, control bytes as
// spaces, padded with spaces to 30.
std::string HeaderExcerpt(const std::string& text);

} // namespace kv
