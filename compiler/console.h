#pragma once
// Everything kaltos says goes to standard output, byte for byte.

#include <string>

namespace kv {

void PrintConsole(const std::string& text);

[[gnu::format(printf, 1, 2)]] void PrintConsoleFormat(const char* format, ...);

} // namespace kv
