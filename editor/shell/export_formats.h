#pragma once
// The formats File > Export writes the animation in, in the order its
// dialog offers them: one row each, so that a format the document library
// learns to write is one more row here.

#include "picture_file.h"

#include <span>
#include <string>

namespace kv {

struct ExportFormat {
    int nameMessage;       // the type's name in the dialog
    const char* mask;      // "*.GIF"
    const char* extension; // given to a name typed without one; nullptr for a folder
    PictureFormat format;
};

std::span<const ExportFormat> ExportFormats();

// The row for the name the dialog answered, which becomes the name to write:
// a folder's name (ending in "/" or an existing folder) is the PNG sequence;
// a name with the extension of a row is that row; any other name is the row
// of the type chosen in the dialog (typeIndex; GIF when none), and gets its
// extension when it has none.
const ExportFormat& ExportFormatFor(std::string& name, int typeIndex);

} // namespace kv
