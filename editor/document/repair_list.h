#pragma once
// What the GIF reader mended in a damaged file. A file that every viewer
// shows is read as far as its data goes rather than refused; the document
// keeps one record per repair so that the editor can tell the user, and
// saving writes a complete file again.

#include "error_codes.h"

#include <cstdint>

namespace kv {

enum class RepairKind : uint8_t {
    kEndCodeMissing = 1, // the image data stops after the last pixel without its end code
    kPixelsMissing,      // the image data stops before the last pixel
    kExtraData,          // codes after the last pixel were passed over
    kBadCode,            // a code that stands for no string ended the image
    kBadCodeSize,        // an LZW minimum code size outside 2 to 11: the image was not decoded
    kEmptyImage,         // an image of no pixels (its data, if any, held none)
    kFileCutShort,       // the file ends inside this frame (or just before it)
    kTrailerMissing,     // the file ends after this frame without its trailer
};

// Where a repair was made: the image, counted from 0 among the file's
// images, and what was done.
struct Repair {
    uint32_t frame;
    RepairKind kind;
};

// The repairs of one document in the order they were made; owned by the
// document (std::malloc'ed, freed by FreeDocument).
struct RepairList {
    Repair* entries;
    int32_t count;
    int32_t capacity;
};

// Appends a repair; kErrNone, or kErrMemory when memory runs out (the list
// is unchanged).
ErrorCode AddRepair(RepairList* list, uint32_t frame, RepairKind kind);

// Releases the entries and empties the list.
void ClearRepairs(RepairList* list);

} // namespace kv
