#pragma once
// The text of a recent-file item in the File menu.

#include <string>

namespace kv {

constexpr int kRecentFileLabelLength = 20;

// The path itself when it has at most 20 characters, else its last 20.
// Paths are UTF-8: characters are counted whole, never cut in the middle.
std::string RecentFileLabel(const char* path);

} // namespace kv
