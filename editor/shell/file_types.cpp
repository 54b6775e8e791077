/*
 * Finds the index of a picture file type from a path's extension or from a type name, by scanning
 * one constant table. Both lookups return the row number itself, so the order of the rows has to
 * match FileTypeIndex.
 */
#include "file_types.h"

#include "file_extension.h"

#include <cstring>

namespace kv {

namespace {

const FileTypeEntry kFileTypes[] = {
    {"GIF", "*.GIF"},
    {"BMP", "*.BMP"},
    {"PNG", "*.PNG"},
    {"WEBP", "*.WEBP"},
};

// ASCII letters only, as file systems of the editor's kind compare them.
bool SameIgnoringCase(const char* a, const char* b) {
    // The loop ends with the shorter string, and the final comparison is then true only when both
    // ended together: "PN" does not equal "PNG".
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(*a) != lower(*b)) {
            return false;
        }
    }
    return *a == *b;
}

} // namespace

std::span<const FileTypeEntry> FileTypeTable() {
    return kFileTypes;
}

int FileTypeOfPath(const char* path) {
    const char* extension = FileExtension(path);
    if (extension == nullptr) {
        return kFileTypeNone;
    }
    for (size_t i = 0; i < std::size(kFileTypes); ++i) {
        if (SameIgnoringCase(kFileTypes[i].mask + 2, extension)) {
            return int(i);
        }
    }
    return kFileTypeNone;
}

int FileTypeNamed(const QString& name) {
    for (size_t i = 0; i < std::size(kFileTypes); ++i) {
        if (name.compare(QLatin1String(kFileTypes[i].name), Qt::CaseInsensitive) == 0) {
            return int(i);
        }
    }
    return kFileTypeNone;
}

} // namespace kv
