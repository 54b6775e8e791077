#pragma once
// How a document is named where room is short (its window's title, the
// Window menu): the file's name first, then its folder, the folder cut in
// its middle with "…" before the name ever is, and the unsaved mark always
// kept.

#include <cstddef>
#include <string>

namespace kv {

// Room for a document window's title and for a line of the Window menu, in
// characters.
constexpr size_t kDocumentTitleLength = 72;
constexpr size_t kWindowListLength = 48;

// mark + "name — folder" in at most maxCharacters characters (UTF-8 is
// counted and cut by whole characters); an empty path gives mark + untitled.
// When even the name does not fit, it loses its middle and the folder is
// left out; the mark is never cut.
std::string DocumentTitle(const std::string& path, const std::string& mark,
                          const std::string& untitled, size_t maxCharacters);

} // namespace kv
