/*
 * Edits a document's frames as recorded changes: removing, reordering, repeating and retiming
 * them, or redrawing all of them at another size or orientation. Edits on a choice of frames first
 * have ChosenFrames turn it into a list in document order, then change blocks through the step.
 * Edits of the whole canvas go through ReplaceEveryFrame, which puts a newly drawn image in the
 * place of each old one. Arguments are checked before anything changes, but running out of memory
 * midway can leave part of the work done and held in the step.
 */
#include "sequence_edits.h"

#include "animation_geometry.h"
#include "canvas_record.h"
#include "document_copy.h"
#include "document_edits.h"
#include "frame_cache.h"
#include "frame_memory_limit.h"
#include "frame_timing.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <unordered_set>

namespace kv {

namespace {

constexpr uint32_t kMaxSide = 65535;

// The chosen images in document order (every image for an empty choice), or
// kErrFrameChoice when one of them is not an image of the document.
ErrorCode ChosenFrames(GifDocument& doc, const std::vector<ImageBlock*>& frames,
                       std::vector<ImageBlock*>& chosen) {
    try {
        chosen.clear();
        if (frames.empty()) {
            for (ImageBlock* image : Images(doc)) {
                chosen.push_back(image);
            }
            return kErrNone;
        }
        // The set drops repeated pointers, so a frame named twice counts once. A pointer that is
        // null or from another document matches no image, leaves chosen smaller than wanted and so
        // gives kErrFrameChoice.
        const std::unordered_set<const ImageBlock*> wanted(frames.begin(), frames.end());
        for (ImageBlock* image : Images(doc)) {
            if (wanted.count(image) != 0) {
                chosen.push_back(image);
            }
        }
        return chosen.size() == wanted.size() ? kErrNone : kErrFrameChoice;
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

size_t ImageCount(GifDocument& doc) {
    size_t count = 0;
    for ([[maybe_unused]] ImageBlock* image : Images(doc)) {
        ++count;
    }
    return count;
}

// Passes over blocks of other kinds, so the result need not be the direct neighbour; null means
// that image is the first.
ImageBlock* PreviousImage(ImageBlock* image) {
    for (Block* block = image->prev; block != nullptr; block = block->prev) {
        if (block->kind == kImageBlock) {
            return static_cast<ImageBlock*>(block);
        }
    }
    return nullptr;
}

void SetDelay(ChangeStep& step, ImageBlock* image, uint16_t delay) {
    if (image->delay != delay) {
        // Recorded before the assignment, as the record has to hold the old delay. An unchanged
        // delay adds nothing to the step.
        RecordBlockFields(step, image);
        image->delay = delay;
    }
}

// Removes a frame and adds its delay to the frame before it, so the timing
// is kept; nothing is done where the sum would not fit a delay.
void MergeIntoFrameBefore(ChangeStep& step, ImageBlock* before, ImageBlock* image) {
    // Added in 32 bits to see the overflow: 40000 and 30000 make 70000, so both frames stay as
    // they are.
    if (uint32_t(before->delay) + image->delay <= 65535) {
        SetDelay(step, before, uint16_t(before->delay + image->delay));
        EditRemoveBlock(step, image);
    }
}

// Gives the document a width x height canvas and every image a new block of
// that size in its place, drawn by draw(old view, new view) and with its
// fields, its descriptor moved by place(block). The old blocks go to the
// history, so nothing is copied for undoing, and one frame at a time is made.
template <typename Draw, typename Place>
ErrorCode ReplaceEveryFrame(ChangeStep& step, uint32_t width, uint32_t height, Draw draw,
                            Place place) {
    GifDocument& doc = step.document();
    if (!DocumentFitsMemoryLimit(&doc, 1, width, height)) {
        return kErrMemory;
    }
    // The images are listed first because the loop below inserts and removes blocks in the very
    // chain that Images walks.
    std::vector<ImageBlock*> images;
    try {
        for (ImageBlock* image : Images(doc)) {
            images.push_back(image);
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    // Every frame already has the canvas size, so the record notes the
    // canvas size alone.
    std::unique_ptr<CanvasRecord> canvas =
        CanvasRecord::Capture(doc, doc.canvasWidth, doc.canvasHeight);
    if (canvas != nullptr) {
        canvas->KeepReplaced();
    }
    step.Add(std::move(canvas));
    // Set after the capture, which needs the old size, and before the loop, where NewCanvasImage
    // takes the size from the document.
    doc.canvasWidth = width;
    doc.canvasHeight = height;
    doc.coloursStale = 1;
    ImageBlock* lastDrawn = nullptr; // the replacement drawn last
    for (ImageBlock* image : images) {
        BlockPtr<ImageBlock> replacement = NewCanvasImage(doc);
        if (replacement == nullptr) {
            // The frames not reached yet are fitted to the new canvas as
            // they stand, so that every frame keeps the canvas size.
            (void)EditCanvasSize(step, width, height, 0);
            return kErrMemory;
        }
        // The fields are copied before place runs, since place computes the new descriptor from
        // the old values found in the copy.
        CopyImageFields(*replacement, *image);
        place(*replacement);
        {
            const FrameReader from = ReadFrame(*image);
            if (from.Present()) {
                // The geometry drawing returns nothing and takes this branch; the resizing one
                // returns the changed rectangle and takes the other.
                if constexpr (std::is_void_v<decltype(draw(from, WriteFrame(*replacement)))>) {
                    draw(from, WriteFrame(*replacement));
                } else {
                    // A drawing that tells where its frame differs from the
                    // one it drew before leaves that for later comparisons.
                    const PixelRect changed = draw(from, WriteFrame(*replacement));
                    // The first drawn frame has nothing to be compared with. Frames without pixels
                    // do not set lastDrawn, so the note refers to the latest one that was drawn.
                    if (lastDrawn != nullptr) {
                        NoteFrameDifference(*replacement, *lastDrawn, changed);
                    }
                    lastDrawn = replacement.get();
                }
            }
        }
        // The new image goes in behind the old one, which must still be in the chain to mark the
        // place, and only then is the old one taken out.
        EditInsertBlock(step, replacement.release(), image);
        EditRemoveBlock(step, image);
    }
    return kErrNone;
}

ErrorCode EditGeometry(ChangeStep& step, const FrameGeometry& geometry) {
    GifDocument& doc = step.document();
    // Copies, not references: when the descriptors are transformed the document already holds the
    // new size, while TransformDescriptor is given the old one.
    const uint32_t width = doc.canvasWidth;
    const uint32_t height = doc.canvasHeight;
    uint32_t newWidth = 0;
    uint32_t newHeight = 0;
    TransformedSize(geometry, width, height, newWidth, newHeight);
    return ReplaceEveryFrame(
        step, newWidth, newHeight,
        [&geometry](const FrameReader& from, const FrameWriter& to) {
            TransformFrame(geometry, from, to);
        },
        [&geometry, width, height](ImageBlock& image) {
            TransformDescriptor(geometry, width, height, image);
        });
}

// Scales and rounds to the nearest: 15 on a side of 100 going to 50 gives (750 + 50) / 100 = 8.
// from must not be 0, which EditResizeAnimation checks beforehand.
uint16_t ScaleField(uint16_t value, uint32_t from, uint32_t to) {
    return uint16_t(std::min<uint64_t>(kMaxSide, (uint64_t(value) * to + from / 2) / from));
}

} // namespace

ErrorCode EditDeleteFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames) {
    GifDocument& doc = step.document();
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(doc, frames, chosen); error != kErrNone) {
        return error;
    }
    // One image has to remain. An empty choice stands for every frame, so it is refused here too.
    if (chosen.size() >= ImageCount(doc)) {
        return kErrNoFrames;
    }
    for (ImageBlock* image : chosen) {
        EditRemoveBlock(step, image);
    }
    return kErrNone;
}

ErrorCode EditKeepFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames) {
    GifDocument& doc = step.document();
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(doc, frames, chosen); error != kErrNone) {
        return error;
    }
    // True only for a document without images, since an empty choice selects them all and then
    // removes nothing.
    if (chosen.empty()) {
        return kErrNoFrames;
    }
    // Collected in full before the first removal, so that running out of memory here leaves the
    // document untouched and Images is not walked while blocks leave it.
    std::vector<ImageBlock*> others;
    try {
        const std::unordered_set<const ImageBlock*> kept(chosen.begin(), chosen.end());
        for (ImageBlock* image : Images(doc)) {
            if (kept.count(image) == 0) {
                others.push_back(image);
            }
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    for (ImageBlock* image : others) {
        EditRemoveBlock(step, image);
    }
    return kErrNone;
}

ErrorCode EditReverseFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames) {
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(step.document(), frames, chosen); error != kErrNone) {
        return error;
    }
    // j is one past the upper partner. With 5 frames, 0 and 4 are swapped, then 1 and 3, and the
    // loop ends at i = 2, j = 3 with the middle one in place. Frames outside the choice do not
    // move.
    for (size_t i = 0, j = chosen.size(); i + 1 < j; ++i, --j) {
        EditSwapBlocks(step, chosen[i], chosen[j - 1]);
    }
    return kErrNone;
}

ErrorCode EditYoyoFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames) {
    GifDocument& doc = step.document();
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(doc, frames, chosen); error != kErrNone) {
        return error;
    }
    // With one or two frames there is nothing between the first and the last to play backwards.
    if (chosen.size() < 3) {
        return kErrNone;
    }
    if (!DocumentFitsMemoryLimit(&doc, chosen.size() - 2, doc.canvasWidth, doc.canvasHeight)) {
        return kErrMemory;
    }
    // The copies follow the last chosen frame: the one before it first,
    // back to the second.
    Block* after = chosen.back();
    // The test lowers i before the body runs: for frames A B C D it starts at 3, copies C at 2 and
    // B at 1, then stops. The result A B C D C B repeats neither end when it loops, and its two
    // copies are the size - 2 asked of the memory limit above.
    for (size_t i = chosen.size() - 1; i-- > 1;) {
        BlockPtr<ImageBlock> copy = CloneImage(*chosen[i]);
        if (copy == nullptr) {
            return kErrMemory;
        }
        ImageBlock* inserted = copy.release();
        EditInsertBlock(step, inserted, after);
        // The next copy goes behind this one; with a fixed anchor the copies would come out in
        // forward order.
        after = inserted;
    }
    return kErrNone;
}

ErrorCode EditSpeedFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames, double factor) {
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with 0 and negative factors.
    if (!(factor > 0) || !std::isfinite(factor)) {
        return kErrSpeedFactor;
    }
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(step.document(), frames, chosen); error != kErrNone) {
        return error;
    }
    try {
        std::vector<uint16_t> delays;
        for (const ImageBlock* image : chosen) {
            delays.push_back(image->delay);
        }
        delays = ScaleDelays(delays, factor, kMinimumFrameDelay);
        // The scaled delays are matched to the frames by position, so the list must keep the order
        // of chosen.
        for (size_t i = 0; i < chosen.size(); ++i) {
            SetDelay(step, chosen[i], delays[i]);
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    return kErrNone;
}

ErrorCode EditSetFrameDelays(ChangeStep& step, const std::vector<ImageBlock*>& frames,
                             uint16_t delay) {
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(step.document(), frames, chosen); error != kErrNone) {
        return error;
    }
    for (ImageBlock* image : chosen) {
        // A delay below the minimum is raised to it rather than refused.
        SetDelay(step, image, std::max(delay, kMinimumFrameDelay));
    }
    return kErrNone;
}

ErrorCode EditRemoveDuplicateFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames,
                                    DuplicateTolerance tolerance) {
    if (!ToleranceValid(tolerance)) {
        return kErrTolerance;
    }
    GifDocument& doc = step.document();
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(doc, frames, chosen); error != kErrNone) {
        return error;
    }
    try {
        const std::unordered_set<const ImageBlock*> inChoice(chosen.begin(), chosen.end());
        for (ImageBlock* image : chosen) {
            // The image before is the one every earlier duplicate merged into.
            ImageBlock* before = PreviousImage(image);
            // Both neighbours must be chosen, so an unchosen frame between two equal ones keeps
            // them apart. The delay sum is tested before the costlier pixel comparison; a frame
            // kept because of it becomes the one that the next frame is compared with.
            if (before == nullptr || inChoice.count(before) == 0 ||
                uint32_t(before->delay) + image->delay > 65535) {
                continue;
            }
            if (FramesMatch(ReadFrame(*before), ReadFrame(*image), doc.globalColours, tolerance)) {
                // Three equal frames of delay 10 end as one of 30: the second merges to make 20,
                // and the third then finds the first as its predecessor.
                MergeIntoFrameBefore(step, before, image);
            }
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    return kErrNone;
}

ErrorCode EditDropFrames(ChangeStep& step, const std::vector<ImageBlock*>& frames, uint32_t every) {
    GifDocument& doc = step.document();
    std::vector<ImageBlock*> chosen;
    if (const ErrorCode error = ChosenFrames(doc, frames, chosen); error != kErrNone) {
        return error;
    }
    // With 1 the loop would start at index 0, which has no frame before it to take the delay.
    if (every < 2) {
        return kErrFrameChoice;
    }
    try {
        // For every = 3 and 7 frames, frames 2 and 5 are dropped and their delays go to 1 and 4.
        // As every is at least 2, the frame that receives a delay is never one that was dropped.
        for (size_t i = every - 1; i < chosen.size(); i += every) {
            MergeIntoFrameBefore(step, chosen[i - 1], chosen[i]);
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    return kErrNone;
}

ErrorCode EditResizeAnimation(ChangeStep& step, uint32_t width, uint32_t height,
                              ResizeFilter filter) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return kErrAnimationSize;
    }
    GifDocument& doc = step.document();
    const uint32_t oldWidth = doc.canvasWidth;
    const uint32_t oldHeight = doc.canvasHeight;
    // The old sides are divisors in ScaleField.
    if (oldWidth == 0 || oldHeight == 0) {
        return kErrAnimationSize;
    }
    try {
        // Taken before the first replacement, while the document still holds the old frames and
        // size that the rectangles refer to.
        const FrameSurvey survey = SurveyFrames(doc);
        FrameResizer resizer(filter, doc.globalColours, survey.used);
        size_t drawn = 0; // the frames with pixels, in the order of the survey
        return ReplaceEveryFrame(
            step, width, height,
            [&](const FrameReader& from, const FrameWriter& to) {
                const PixelRect whole{0, 0, int32_t(oldWidth), int32_t(oldHeight)};
                // This runs only for frames with pixels, which keeps drawn in step with the
                // survey's list. Past the end of that list the whole old canvas is taken as
                // changed.
                const PixelRect changed = resizer.Resize(
                    from, to, drawn < survey.changed.size() ? survey.changed[drawn] : whole);
                ++drawn;
                return changed;
            },
            [&](ImageBlock& image) {
                uint8_t* d = image.descriptor;
                PutU16(d + 1, ScaleField(GetU16(d + 1), oldWidth, width));
                PutU16(d + 3, ScaleField(GetU16(d + 3), oldHeight, height));
                // The image's width and height may not round down to nothing: 10 of 1000 scaled to
                // 20 gives (200 + 500) / 1000 = 0 and is raised to 1. The offsets before them may
                // become 0.
                PutU16(d + 5, std::max<uint16_t>(1, ScaleField(GetU16(d + 5), oldWidth, width)));
                PutU16(d + 7, std::max<uint16_t>(1, ScaleField(GetU16(d + 7), oldHeight, height)));
            });
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
}

ErrorCode EditCropAnimation(ChangeStep& step, PixelRect box) {
    const GifDocument& doc = step.document();
    // The sums are made in 64 bits, so that a large offset plus a large size cannot overflow and
    // pass as inside the canvas.
    if (box.empty() || box.left < 0 || box.bottom < 0 ||
        int64_t(box.left) + box.width > int64_t(doc.canvasWidth) ||
        int64_t(box.bottom) + box.height > int64_t(doc.canvasHeight)) {
        return kErrCropBox;
    }
    return EditGeometry(step, {FrameTransform::kCrop, box});
}

PixelRect AnimationContentBox(const GifDocument& doc) {
    return ContentBox(doc);
}

ErrorCode EditRotateAnimation(ChangeStep& step, int quarterTurns) {
    static constexpr FrameTransform kTurns[] = {
        FrameTransform::kTurnRight, FrameTransform::kTurnHalf, FrameTransform::kTurnLeft};
    // The range check guards the table index: 1 is a turn right, 2 a half turn and 3 a turn left,
    // while 0, 4 and negative numbers are refused.
    if (quarterTurns < 1 || quarterTurns > 3) {
        return kErrRotation;
    }
    return EditGeometry(step, {kTurns[quarterTurns - 1], {}});
}

// Either value of horizontal names a transform, so no argument is refused and an error can come
// only from ReplaceEveryFrame.
ErrorCode EditFlipAnimation(ChangeStep& step, bool horizontal) {
    return EditGeometry(
        step,
        {horizontal ? FrameTransform::kMirrorLeftRight : FrameTransform::kMirrorTopBottom, {}});
}

} // namespace kv
