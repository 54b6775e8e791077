#pragma once
// What kvgif says about the repairs made while reading a damaged GIF file.

#include "gif_document.h"

namespace kv::kvgif {

// Plain English for a kind of repair.
const char* DescribeRepair(RepairKind kind);

// Prints "repaired: frame N: description" on standard output for each repair.
void PrintRepairs(const GifDocument& doc);

// A document read with repairs: prints one warning line on standard error
// ("kvgif: warning: FILE: ...") and nothing otherwise.
void WarnOfRepairs(const char* fileName, const GifDocument& doc);

} // namespace kv::kvgif
