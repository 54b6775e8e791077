#pragma once
// The proofreading listing: every compiled message with its keys, the names
// they were written with, its length and its whole text.

#include "catalogue_source.h"

#include <string>

namespace kv {

// language is written as typed on the command line.
std::string ListingText(const CatalogueSource& source, const std::string& language);

} // namespace kv
