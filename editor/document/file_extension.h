#pragma once
// Which reader a dropped or chosen file goes to is decided by its extension.

namespace kv {

// The text after the last '.' of path when that '.' lies after the last '\'
// or '/' (or the path has no separator); nullptr otherwise. The result points
// into path.
const char* FileExtension(const char* path);

} // namespace kv
