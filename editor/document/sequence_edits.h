#pragma once
// The animation as a sequence: operations on the order, the timing and the
// geometry of its frames, as a user's commands make them. Each performs the
// operation on the step's document and records it in the step like the
// edits of document_edits.h, so that one undo takes the whole operation back.
//
// `frames` are the chosen images, in document order; an empty list stands for
// every image of the document. Bad input (a frame not of the document, a
// factor of 0, a size of 0 or over 65535, a box outside the canvas, an
// operation that would leave no frame) is refused before anything changes,
// with one of the kSequenceErrors codes of error_codes.h. kErrMemory tells
// that memory ran out; what was done until then is recorded and the document
// stays whole (every frame of the canvas size).
//
// The frames are whole-canvas composed pictures (index 0 transparent), so
// comparing two frames' pixels compares what a viewer shows.
//
// Resize, crop, rotate and flip put a new image block in the place of every
// image (the old blocks go to the history, uncopied, and come back on undo),
// so a pointer to an image does not survive them: take the current frame
// again by its position. The other operations keep the blocks they leave.

#include "animation_resize.h"
#include "change_step.h"
#include "duplicate_frames.h"
#include "error_codes.h"
#include "gif_document.h"
#include "pixel_rect.h"

#include <cstdint>
#include <vector>

namespace kv {

// Delay bounds: browsers play shorter delays slower, so every delay the
// timing operations set is at least this many hundredths.
constexpr uint16_t kMinimumFrameDelay = 2;

// Removes the chosen frames; refused (kErrNoFrames) when none would remain.
ErrorCode EditDeleteFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames);
// Removes every image that is not chosen (an empty list keeps every image:
// nothing changes); kErrNoFrames when the document has no image.
ErrorCode EditKeepFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames);
// Reverses the order of the chosen frames among the places they hold; the
// other blocks stay where they are.
ErrorCode EditReverseFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames);
// Yo-yo: after the last chosen frame, copies of the chosen frames from the
// one before the last back to the second (the two ends not repeated), so the
// range plays forward then back. Fewer than three frames add nothing.
ErrorCode EditYoyoFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames);
// Plays the chosen frames factor times faster: every delay divided by factor
// (below 1 slows down), kept at kMinimumFrameDelay or more, the rounding
// carried from frame to frame so the total time is kept. factor must be
// finite and above 0 (kErrSpeedFactor).
ErrorCode EditSpeedFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames, double factor);
// Sets the delay of every chosen frame (raised to kMinimumFrameDelay).
ErrorCode EditSetFrameDelays(ChangeStep& step, const std::vector<ImageBlock*>& frames,
                             uint16_t delay);

// DuplicateTolerance: duplicate_frames.h.
// Merges each chosen frame that equals the frame before it (within
// tolerance) into that frame, adding its delay to it, so the timing is kept.
// A tolerance out of range (ToleranceValid) gives
// kErrTolerance.
ErrorCode EditRemoveDuplicateFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames,
                                    DuplicateTolerance tolerance);

// Drops every every-th chosen frame (the every-th, the 2 every-th, ...),
// adding its delay to the chosen frame before it so the timing is kept; a
// frame whose delay would overflow stays. every below 2 gives kErrFrameChoice.
ErrorCode EditDropFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames, uint32_t every);

// ResizeFilter: animation_resize.h.
// Scales the canvas and every frame to width x height (1 to 65535 each,
// kErrAnimationSize otherwise). Transparent areas stay transparent.
ErrorCode EditResizeAnimation(ChangeStep& step, uint32_t width, uint32_t height,
                              ResizeFilter filter);
// Cuts the canvas and every frame to box, which must lie inside the canvas
// and not be empty (kErrCropBox). Rows count from the bottom, as PixelRect's.
ErrorCode EditCropAnimation(ChangeStep& step, PixelRect box);
// The smallest box holding every non-transparent pixel of every frame; empty
// when every frame is wholly transparent.
PixelRect AnimationContentBox(const GifDocument& doc);
// Turns the canvas and every frame by quarterTurns quarters clockwise (1, 2
// or 3; kErrRotation otherwise).
ErrorCode EditRotateAnimation(ChangeStep& step, int quarterTurns);
// Mirrors every frame left to right (horizontal) or top to bottom.
ErrorCode EditFlipAnimation(ChangeStep& step, bool horizontal);

} // namespace kv
