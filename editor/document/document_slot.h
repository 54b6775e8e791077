#pragma once
// The per-document record of an open document window. Only the fields the
// document core reads are here so far; the canvas and the document window
// add their own fields (view ranges, tools, window handles, ...) as they are
// built.

#include "gif_document.h"

#include <cstdint>

namespace kv {

// Bits of DocumentSlot::flags.
enum SlotFlag : uint32_t {
    kRefreshPending = 0x80, // next tick: copy the frame into the display bitmap again
};

// Frames a pixel operation writes.
enum FrameRange : uint8_t {
    kRangeCurrent = 0,
    kRangeFollowing = 1, // the current frame and all after it
    kRangePreceding = 2, // the current frame and all before it
    kRangeAll = 3,
};

class FrameWindow;
struct MainWindowState;

constexpr int kSlotPathSize = 256;

struct DocumentSlot {
    // Place in the main window's slot table.
    uint16_t size;            // the record's own size in bytes
    int16_t free;             // 1 while the slot holds no document
    MainWindowState* owner;   // the main window's record
    int32_t index;            // 0 to 19
    FrameWindow* frameWindow; // the document frame while the slot is in use
    char path[kSlotPathSize]; // the document's file; empty for an untitled document
    const char* displayName;  // points into path: its last 30 characters at most

    GifDocument* document;
    ImageBlock* currentImage; // the frame shown and edited
    uint32_t flags;           // SlotFlag bits

    // Selection rectangle: first corner and signed size (negative extends
    // left or down); y counts upwards from the bottom line.
    int32_t anchorX;
    int32_t anchorY;
    int32_t extentX;
    int32_t extentY;

    // Rotation handle of a region transform: the pixel the rectangle's centre
    // goes to, the handle length and the handle vector (its direction is the
    // rotation angle).
    int32_t pivotX;
    int32_t pivotY;
    int32_t armLength;
    int32_t armX;
    int32_t armY;

    uint8_t frameRange; // FrameRange
};

} // namespace kv
