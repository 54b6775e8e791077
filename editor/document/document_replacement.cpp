/*
 * Builds the replacement out of smaller recorded edits: fields, palette, removal of the old
 * blocks, insertion of the new ones. The size check and the list of old blocks come first, so
 * either error return leaves the document untouched.
 */
#include "document_replacement.h"

#include "document_edits.h"

#include <cstring>
#include <new>
#include <vector>

namespace kv {

ErrorCode EditReplaceDocument(ChangeStep& step, DocumentPtr source) {
    GifDocument& doc = step.document();
    if (source->canvasWidth != doc.canvasWidth || source->canvasHeight != doc.canvasHeight) {
        return kErrAnimationSize;
    }
    std::vector<Block*> old;
    try {
        // The count only sizes the reservation, with a negative one taken as zero; the links
        // decide what is listed.
        old.reserve(size_t(doc.blockCount > 0 ? doc.blockCount : 0));
        for (Block* block = doc.first; block != nullptr; block = block->next) {
            old.push_back(block);
        }
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    }
    // Has to precede the copies below, since it captures the values they overwrite.
    RecordDocumentFields(step);
    std::memcpy(doc.signature, source->signature, sizeof doc.signature);
    std::memcpy(doc.screenWidth, source->screenWidth, sizeof doc.screenWidth);
    std::memcpy(doc.screenHeight, source->screenHeight, sizeof doc.screenHeight);
    doc.screenFlags = source->screenFlags;
    doc.backgroundIndex = source->backgroundIndex;
    doc.aspectRatio = source->aspectRatio;
    std::memcpy(doc.loopExtension, source->loopExtension, sizeof doc.loopExtension);
    doc.hasLoop = source->hasLoop;
    doc.globalColourBits = source->globalColourBits;
    EditPalette(step, source->globalColours);
    // From the last, so that each block leaves with the one before it still
    // in place for undoing to put it back after.
    for (auto block = old.rbegin(); block != old.rend(); ++block) {
        EditRemoveBlock(step, *block);
    }
    Block* after = nullptr;
    while (Block* block = source->first) {
        // A block has one pair of links, so it must leave source before it joins the document;
        // source then no longer frees it.
        UnlinkBlock(source.get(), block);
        EditInsertBlock(step, block, after);
        after = block;
    }
    doc.coloursStale = 1;
    return kErrNone;
}

} // namespace kv
