#pragma once
// The 140 named colours the colour dialog offers: the colour keywords of
// CSS and SVG in alphabetical order, each name once (the "grey" spellings
// are left out, except lightgrey, which stands instead of lightgray).

#include "colour_lists.h"

#include <span>

namespace kv {

constexpr int kNamedColourCount = 140;

// The named colours, then a record with an empty text. Each text is the
// three values as three-digit numbers separated by spaces, a hyphen, and
// the name padded with spaces to 21 characters: 33 characters in all, such
// as "240 248 255-aliceblue" and twelve spaces.
std::span<const ColourRecord> NamedColours();

} // namespace kv
