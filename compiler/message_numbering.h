#pragma once
// Fixes the message numbers: messages are ordered by (key 1, key 2, key 3),
// signed, keeping source order among equals, and no two may share all keys.

#include "catalogue_source.h"

#include <string>

namespace kv {

// Sorts source.messages. On two messages with the same keys returns false and
// sets failure to the console text naming the keys and both lines (the
// earlier message first), leaving the order unspecified.
bool NumberMessages(CatalogueSource& source, std::string& failure);

} // namespace kv
