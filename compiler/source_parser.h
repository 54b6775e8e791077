#pragma once
// Reads a whole catalogue source: the three [V header groups, then any mix of
// [$ definitions and [M messages. Messages of the wanted language (matched
// ignoring case) are kept; the others are checked and dropped.

#include "catalogue_source.h"

#include <cstdio>
#include <string>

namespace kv {

struct ParseFailure {
    int line = 0;
    std::string message; // without the line prefix
};

// True when the whole source was read without fault; otherwise failure says
// where and why.
bool ParseCatalogueSource(std::FILE* file, const std::string& language, CatalogueSource& source,
                          ParseFailure& failure);

} // namespace kv
