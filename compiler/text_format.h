#pragma once
// printf-style formatting into std::string, for console texts and outputs.

#include <string>

namespace kv {

[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);

// Appends the formatted text to out.
[[gnu::format(printf, 2, 3)]] void AppendFormat(std::string& out, const char* format, ...);

} // namespace kv
