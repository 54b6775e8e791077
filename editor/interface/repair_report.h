#pragma once
// The report that tells the user what was repaired in a damaged GIF file
// that has just been opened, in the catalogue's language.

#include "gif_document.h"

#include <string>

namespace kv {

// Repairs listed one per line; later ones are summed up in one more line.
constexpr int kRepairReportLines = 12;

// The catalogue message that says what a kind of repair did.
int RepairMessageNumber(RepairKind kind);

// The heading, the file's name on a line of its own, an empty line, then
// one line per repair: "Image N: what was done" (N counted from 1, as the
// block list counts images). Empty when the document needed no repair.
std::string RepairReportText(const GifDocument& doc, const char* fileName);

} // namespace kv
