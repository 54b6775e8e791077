#pragma once
// The time line of a document window: a panel along its bottom that shows
// the images on a time axis, each a numbered marker at the moment it is
// first shown, so that the distance between two markers is the delay of the
// first. The user marks an image (its marker or its number), edits its delay,
// drags the start line of an image to lengthen or shorten the one before,
// changes every delay at once, and chooses the scale. It follows the canvas
// and the block list: the image they show is the one marked.

#include "command_ids.h"
#include "document_slot.h"

#include <QWidget>
#include <cstdint>

namespace kv {

// Controls of the time line view, and its commands.
namespace time_line {
constexpr int kScaleSpin = 400;
constexpr int kImageSpin = 402;
constexpr int kDelaySpin = 403;
constexpr int kStrip = 500;
constexpr int kEqualiseCommand = 60; // every delay = the marked image's
constexpr int kUnusedCommand = 61;   // in the accelerator table, no action of its own
constexpr int kLengthenCommand = 62; // every delay + 1
constexpr int kShortenCommand = 63;  // every non-zero delay - 1
constexpr int kCloseCommand = doc_command::kClose;
// Sent to the view after the frame table was rebuilt: recounts the total
// and redraws.
constexpr int kRecountCommand = 499;
constexpr int kHeight = 110;
} // namespace time_line

// Builds the frame table and creates the time line frame inside parent (the
// document window's client), with its "TempsView" view, its controls and
// its strip; stores the handles in the slot.
void CreateTimeLine(DocumentSlot& slot, QWidget* parent);
// Destroys the frame and forgets the table; timeLineFrame becomes none.
void DestroyTimeLine(DocumentSlot& slot);
// After blocks were inserted, removed or moved: a new frame table, the first
// image marked. Returns 0, or 1 when memory ran out (reported; the old
// table stays). Then send kRecountCommand to timeLineView.
int RebuildTimeLine(DocumentSlot& slot);

// The image with index n (from 0), made the current image (and, when it
// changes, selected as SelectFrame does); frameDelay becomes its delay.
// Returns it, or none when there are fewer images.
ImageBlock* SelectFrameByIndex(DocumentSlot& slot, int32_t n);
// Makes block the current frame when it is an image (the canvas rebuilds
// at its next tick), marks it in the time line, and selects its line in the
// block list.
void SelectFrame(DocumentSlot& slot, Block* block);

} // namespace kv
