/*
 * Runs each document operation together with the record that lets the history reverse it. State
 * that is overwritten in place, such as the palette, the fields or the canvas, is captured before
 * the write, while block records are made once the list has changed. Both colour reductions share
 * one path: the grouping leaves its table in the document's remapTable, the pixels that table
 * moves are recorded, and only then is it applied. Where making a record throws for lack of
 * memory, the step is marked unrecorded and the change stands.
 */
#include "document_edits.h"

#include "block_fields_record.h"
#include "block_list_records.h"
#include "canvas_record.h"
#include "colour.h"
#include "document_fields_record.h"
#include "document_merge.h"
#include "frame_access.h"
#include "frame_range.h"
#include "palette_record.h"
#include "pixel_change_record.h"
#include "pixel_change_scope.h"
#include "region_rotation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace kv {
namespace {

// Clamps rather than wraps, so 2147483650 becomes 2147483647 instead of a negative coordinate.
int32_t Saturate(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Turns an allocation failure into a null pointer, which the caller hands on to step.Add.
template <typename Record, typename... Arguments>
std::unique_ptr<Record> MakeRecord(Arguments&&... arguments) {
    try {
        return std::make_unique<Record>(std::forward<Arguments>(arguments)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Records the pixels a remap through table will change: for each frame, the
// smallest rectangle holding every pixel whose index maps to another. False
// when they cannot be recorded.
bool RecordRemappedPixels(ChangeStep& step, const uint32_t* table) {
    GifDocument& doc = step.document();
    bool moves[256];
    for (int i = 0; i < 256; ++i) {
        // Pixels are bytes, so only the low eight bits of a table entry decide whether an index
        // moves.
        moves[i] = uint8_t(table[i]) != i;
    }
    std::vector<PixelPatch> patches;
    size_t bytes = 0;
    try {
        for (ImageBlock* image : Images(doc)) {
            const FrameReader frame = ReadFrame(*image);
            if (!frame.Present()) {
                continue;
            }
            // The bounds start as an empty range. Rows are visited in rising order, so bottom is
            // set once, by the first row with a moving pixel, and top ends as the last such row; a
            // top still at -1 means nothing in the frame moves.
            int64_t left = image->bufferWidth, right = -1, bottom = -1, top = -1;
            for (uint32_t row = 0; row < image->bufferHeight; ++row) {
                const uint8_t* line = frame.Row(row);
                for (uint32_t column = 0; column < image->bufferWidth; ++column) {
                    if (moves[line[column]]) {
                        left = std::min<int64_t>(left, column);
                        right = std::max<int64_t>(right, column);
                        if (bottom < 0) {
                            bottom = row;
                        }
                        top = row;
                    }
                }
            }
            if (top < 0) {
                continue;
            }
            // Both ends are inclusive, hence the added ones: columns 3 to 7 in row 2 alone give a
            // rectangle 5 wide and 1 high.
            const PixelRect rect{int32_t(left), int32_t(bottom), int32_t(right - left + 1),
                                 int32_t(top - bottom + 1)};
            // Nothing is added to the step until every frame has been scanned, so the running
            // total of all patches, not the size of this one, has to be held against the memory
            // left.
            bytes += size_t(rect.width) * size_t(rect.height);
            if (bytes > step.MemoryLeft()) {
                return false;
            }
            PixelPatch patch = CopyPatch(image, rect);
            if (patch.bytes == nullptr) {
                return false;
            }
            patches.push_back(std::move(patch));
        }
        if (!patches.empty()) {
            step.Add(std::make_unique<PixelChangeRecord>(std::move(patches)));
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Records the palette, lets group fill remapTable, records the pixels it
// moves and applies it, as the reductions do.
template <typename Group> void EditReduction(ChangeStep& step, Group group) {
    GifDocument& doc = step.document();
    // Has to come before group, which is given the document itself to work on.
    step.Add(PaletteRecord::Capture(doc));
    group(&doc);
    // Has to come before ApplyRemap, because the patches are copied from the pixels as they are
    // now.
    if (!RecordRemappedPixels(step, doc.remapTable)) {
        step.MarkUnrecorded();
    }
    ApplyRemap(&doc, doc.remapTable);
    doc.coloursStale = 1;
}

} // namespace

void EditInsertBlock(ChangeStep& step, Block* block, Block* after) {
    InsertBlock(&step.document(), block, after);
    if (block->kind == kImageBlock) {
        step.document().coloursStale = 1;
    }
    // The block is already linked by this point, so a failure here costs only the record, not the
    // insertion.
    try {
        step.Add(BlockLinkRecord::Inserted(block, after));
    } catch (const std::bad_alloc&) {
        step.MarkUnrecorded();
    }
}

void EditRemoveBlock(ChangeStep& step, Block* block) {
    // Read while the block is still linked; the record needs this neighbour to know where the
    // block stood.
    Block* after = block->prev;
    UnlinkBlock(&step.document(), block);
    if (block->kind == kImageBlock) {
        step.document().coloursStale = 1;
    }
    // Only the making of the record lies inside the try. The handler frees the block, which must
    // not happen once a record holds it.
    std::unique_ptr<BlockLinkRecord> record;
    try {
        record = BlockLinkRecord::Removed(block, after);
    } catch (const std::bad_alloc&) {
        FreeBlock(block); // removed for good
        step.MarkUnrecorded();
        return;
    }
    step.Add(std::move(record));
}

void EditSwapBlocks(ChangeStep& step, Block* a, Block* b) {
    SwapBlocks(&step.document(), a, b);
    // Swapping a block with itself leaves nothing to undo, so no record is made.
    if (a != b) {
        step.Add(MakeRecord<BlockSwapRecord>(a, b));
    }
}

void RecordBlockFields(ChangeStep& step, Block* block) {
    step.Add(BlockFieldsRecord::Capture(block));
    if (block->kind == kImageBlock) {
        step.document().coloursStale = 1; // the counts cover the image's rectangle
    }
}

void RecordDocumentFields(ChangeStep& step) {
    step.Add(DocumentFieldsRecord::Capture(step.document()));
}

void EditPalette(ChangeStep& step, const Rgb* colours) {
    GifDocument& doc = step.document();
    step.Add(PaletteRecord::Capture(doc));
    // The length is that of the whole destination table, so colours must point to a full table and
    // must not overlap this one.
    std::memcpy(doc.globalColours, colours, sizeof doc.globalColours);
    // What is derived from the colours follows them here, whoever changes
    // the palette: the display reads the contrast entries at once.
    RecomputeColourKeys(&doc);
    UpdateContrastIndex(&doc);
    doc.coloursStale = 1;
}

void EditReduceByCount(ChangeStep& step, uint32_t minimumCount) {
    EditReduction(step, [minimumCount](GifDocument* doc) { GroupByCount(doc, minimumCount); });
}

void EditReduceByTolerance(ChangeStep& step, uint8_t redMask, uint8_t greenMask, uint8_t blueMask) {
    EditReduction(step,
                  [=](GifDocument* doc) { GroupByTolerance(doc, redMask, greenMask, blueMask); });
}

ErrorCode EditCanvasSize(ChangeStep& step, uint32_t width, uint32_t height, int rescale) {
    GifDocument& doc = step.document();
    // Captured while the document still has its old size; the new size is passed in separately.
    std::unique_ptr<CanvasRecord> record = CanvasRecord::Capture(doc, width, height);
    doc.canvasWidth = width;
    doc.canvasHeight = height;
    doc.coloursStale = 1; // the frames' rectangles change
    if (record == nullptr) {
        step.MarkUnrecorded();
        return FitFramesToCanvas(&doc, rescale);
    }
    // The replaced buffers are kept so that the record can take them over in KeepReplaced, which
    // therefore follows the fit. The result is not tested in between, so a fit that stopped
    // halfway is recorded too.
    const ErrorCode result = FitFramesToCanvas(&doc, rescale, OldFrameBuffers::kKeep);
    record->KeepReplaced();
    step.Add(std::move(record));
    return result;
}

ErrorCode EditMergeDocument(ChangeStep& step, DocumentPtr source, Block* after) {
    GifDocument& doc = step.document();
    // Merging counts the colours again and fills free entries.
    step.Add(PaletteRecord::Capture(doc));
    if (doc.rescaleOnMerge == 0) {
        // Grown here, recorded, the frames already in the document keep
        // their old buffers in the history; the merge then finds the canvas
        // large enough and fits only source to it.
        const uint32_t width = std::max(doc.canvasWidth, source->canvasWidth);
        const uint32_t height = std::max(doc.canvasHeight, source->canvasHeight);
        if ((width != doc.canvasWidth || height != doc.canvasHeight) &&
            EditCanvasSize(step, width, height, 0) != 0) {
            return kErrMemory;
        }
    }
    // Listed before the merge, which empties and frees source. The pointers stay good afterwards
    // because the merge relinks the same blocks instead of copying them.
    std::vector<Block*> joining;
    try {
        for (Block* block : Blocks(*source)) {
            joining.push_back(block);
        }
    } catch (const std::bad_alloc&) {
        // A partial list is dropped whole, so the loop at the end records nothing, while the merge
        // still goes ahead.
        joining.clear();
        step.MarkUnrecorded();
    }
    if (const ErrorCode error = MergeDocument(&doc, std::move(source), after); error != kErrNone) {
        return error; // nothing joined; the palette and canvas changes are recorded
    }
    for (Block* block : joining) {
        try {
            step.Add(BlockLinkRecord::Inserted(block, after));
        } catch (const std::bad_alloc&) {
            step.MarkUnrecorded();
        }
        // Each record names the block before it in the merged list: A and B joining after X are
        // recorded as A after X, then B after A.
        after = block;
    }
    return kErrNone;
}

ErrorCode EditRotateRegion(ChangeStep& step, ImageBlock* currentImage, uint8_t range,
                           PixelRect rectangle, PixelPoint pivot, PixelPoint arm) {
    GifDocument& doc = step.document();
    // With no pixels to turn or no direction to turn them to, the call goes straight through and
    // nothing is recorded.
    if (rectangle.empty() || (arm.x == 0 && arm.y == 0)) {
        return RotateRegion(&doc, currentImage, range, rectangle, pivot, arm);
    }
    // The pixels land within half the rectangle's diagonal of the pivot,
    // give or take the few cells by which the mapping aligns them.
    const double halfDiagonal = 0.5 * std::sqrt(double(rectangle.width) * rectangle.width +
                                                double(rectangle.height) * rectangle.height);
    // A rectangle of 30 by 40 has a diagonal of 50, so half is 25, the reach is 33 and the landing
    // square is 67 cells wide.
    const int64_t reach = int64_t(std::ceil(halfDiagonal)) + 8;
    const PixelRect landing =
        ClipToCanvas({Saturate(int64_t(pivot.x) - reach), Saturate(int64_t(pivot.y) - reach),
                      Saturate(2 * reach + 1), Saturate(2 * reach + 1)},
                     doc.canvasWidth, doc.canvasHeight);
    // Pixels may change both where they are taken from and where they land, so the recorded area
    // has to cover both places.
    const PixelRect area =
        UniteRects(ClipToCanvas(rectangle, doc.canvasWidth, doc.canvasHeight), landing);
    // Opened before the rotation, and committed after it whatever the result, so that frames
    // written before a failure are covered as well.
    PixelChangeScope scope(step, FramesInRange(&doc, currentImage, range), area);
    const ErrorCode result = RotateRegion(&doc, currentImage, range, rectangle, pivot, arm);
    scope.Commit();
    if (result == kErrNone) {
        doc.coloursStale = 1; // pixels dropped beyond the canvas change the counts
    }
    return result;
}

} // namespace kv
