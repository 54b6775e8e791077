/*
 * Holds one constant row per export format and picks the row for the name and type a dialog
 * answered. The choice goes from the strongest evidence to the weakest: a folder name, then a
 * known extension, then the type index, with the first row when that index is out of range.
 */
#include "export_formats.h"

#include "file_extension.h"
#include "tivala_messages.h"

#include <iterator>
#include <strings.h>

namespace kv {

namespace {

const ExportFormat kExportFormats[] = {
    {MSG_EXPORT_TYPE_GIF, "*.GIF", ".gif", PictureFormat::kGif},
    {MSG_EXPORT_TYPE_APNG, "*.PNG", ".png", PictureFormat::kPng},
    {MSG_EXPORT_TYPE_WEBP, "*.WEBP", ".webp", PictureFormat::kWebp},
    {MSG_EXPORT_TYPE_MP4, "*.MP4", ".mp4", PictureFormat::kMp4},
    {MSG_EXPORT_TYPE_WEBM, "*.WEBM", ".webm", PictureFormat::kWebm},
    {MSG_EXPORT_TYPE_SEQUENCE, "*", nullptr, PictureFormat::kPngSequence},
};

} // namespace

std::span<const ExportFormat> ExportFormats() {
    return kExportFormats;
}

const ExportFormat& ExportFormatFor(std::string& name, int typeIndex) {
    const ExportFormat* chosen = &kExportFormats[0];
    if (typeIndex >= 0 && size_t(typeIndex) < std::size(kExportFormats)) {
        chosen = &kExportFormats[typeIndex];
    }
    if (OutputFormatForName(name.c_str()) == PictureFormat::kPngSequence) {
        for (const ExportFormat& row : kExportFormats) {
            if (row.format == PictureFormat::kPngSequence) {
                return row;
            }
        }
    }
    const char* extension = FileExtension(name.c_str());
    if (extension != nullptr) {
        for (const ExportFormat& row : kExportFormats) {
            // The row's dot is skipped, since FileExtension answers without one: "clip.WebP" gives
            // "WebP", which matches "webp".
            if (row.extension != nullptr && strcasecmp(row.extension + 1, extension) == 0) {
                return row;
            }
        }
    }
    // With typeIndex 3, "clip" becomes "clip.mp4", while "clip.xyz" keeps its name and still takes
    // the MP4 row.
    if (extension == nullptr && chosen->extension != nullptr) {
        name += chosen->extension;
    }
    return *chosen;
}

} // namespace kv
