#pragma once
// The kinds of picture file the editor reads and writes, in the order the
// dialogs offer them, and the kind of a file by its extension (compared
// without regard to case).

#include <QString>
#include <span>

namespace kv {

enum FileTypeIndex : int {
    kFileTypeNone = -1,
    kFileTypeGif = 0,
    kFileTypeBmp = 1,
    kFileTypePng = 2,  // PNG and APNG
    kFileTypeWebp = 3, // still or animated
};

struct FileTypeEntry {
    const char* name; // "GIF"
    const char* mask; // "*.GIF"
};

std::span<const FileTypeEntry> FileTypeTable();

// The entry whose mask, without its "*.", is the extension of path; none
// when path has no extension or another one.
int FileTypeOfPath(const char* path);
// The entry with this type name, or none.
int FileTypeNamed(const QString& name);

} // namespace kv
