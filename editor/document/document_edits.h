#pragma once
// The document's operations as a user's commands make them: each performs
// the operation on the step's document and records it in the step, so that
// the history can undo it. Recording never stops an operation: when a record
// cannot be made (memory, the history's limit) the change is still made and
// the step is marked unrecorded.

#include "change_step.h"
#include "gif_document.h"
#include "pixel_rect.h"

#include <cstdint>

namespace kv {

// Block list. The block given to EditInsertBlock is complete and belongs to
// the document from then on; EditRemoveBlock leaves the block to the history.
// Inserting or removing an image marks the colour statistics stale.
void EditInsertBlock(ChangeStep& step, Block* block, Block* after);
void EditRemoveBlock(ChangeStep& step, Block* block);
void EditSwapBlocks(ChangeStep& step, Block* a, Block* b);

// Properties: call before changing the fields of a block (delay, disposal,
// descriptor, control extension, extension bytes and data) or of the
// document (logical screen, aspect ratio, looping); the change is then
// recorded whatever the caller writes. For an image the colour statistics
// are marked stale, since they cover its rectangle.
void RecordBlockFields(ChangeStep& step, Block* block);
void RecordDocumentFields(ChangeStep& step);

// Palette. EditPalette replaces all 256 global colours (a loaded palette
// file, an edited entry), recomputes the colour keys and contrast entries
// from them and marks the statistics stale; the reductions are ReduceByCount
// and ReduceByTolerance of colour.h.
void EditPalette(ChangeStep& step, const Rgb* colours);
void EditReduceByCount(ChangeStep& step, uint32_t minimumCount);
void EditReduceByTolerance(ChangeStep& step, uint8_t redMask, uint8_t greenMask, uint8_t blueMask);

// Sets the canvas size and fits every frame to it (FitFramesToCanvas with
// rescale) and marks the colour statistics stale. Returns the fit's result:
// kErrMemory when memory ran out, with what was done recorded.
ErrorCode EditCanvasSize(ChangeStep& step, uint32_t width, uint32_t height, int rescale);

// MergeDocument of document_merge.h, recorded: the blocks of source join
// the document after `after` (at the head when none), the colours source
// brings take free palette entries, and the canvas grows to hold source
// unless the document's rescaleOnMerge fits source to it. source is freed
// in every case. Returns MergeDocument's result: kErrMemory when memory ran
// out, with what was done recorded.
ErrorCode EditMergeDocument(ChangeStep& step, DocumentPtr source, Block* after);

// RotateRegion of region_rotation.h, recorded; the colour statistics are
// marked stale.
ErrorCode EditRotateRegion(ChangeStep& step, ImageBlock* currentImage, uint8_t range,
                           PixelRect rectangle, PixelPoint pivot, PixelPoint arm);

} // namespace kv
