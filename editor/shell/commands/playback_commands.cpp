// Stepping through the frames and playing the animation.

#include "document_commands.h"
#include "document_menus.h"
#include "document_window.h"

namespace kv {

namespace {

using namespace doc_command;

// Draws nothing itself: it stores the number and marks the rebuild as pending. The number is not
// checked, so callers pass one already in range.
void ShowFrame(DocumentSlot& slot, int32_t frame) {
    slot.currentFrame = frame;
    slot.flags |= kRebuildPending;
}

void Step(DocumentSlot& slot, int id) {
    // Counting at least one frame keeps the last index at 0, not -1, in a document without frames.
    const int32_t count = slot.frameCount > 0 ? slot.frameCount : 1;
    switch (id) {
    case kFirstFrame:
        ShowFrame(slot, 0);
        break;
    case kPreviousFrame:
        // Stepping wraps at both ends: with five frames, previous from 0 gives 4 and next from 4
        // gives 0.
        ShowFrame(slot, slot.currentFrame > 0 ? slot.currentFrame - 1 : count - 1);
        break;
    case kNextFrame:
        ShowFrame(slot, slot.currentFrame + 1 < count ? slot.currentFrame + 1 : 0);
        break;
    case kLastFrame:
        ShowFrame(slot, count - 1);
        break;
    default:
        break;
    }
}

void Play(DocumentSlot& slot, int) {
    slot.flags ^= kPlaying;
    UpdateDocumentMenu(slot);
}

const DocumentCommand kPlaybackCommands[] = {
    {kFirstFrame, kPreviousFrame, Step},
    {kPlay, kPlay, Play},
    {kNextFrame, kLastFrame, Step},
};

} // namespace

std::span<const DocumentCommand> PlaybackCommands() {
    return kPlaybackCommands;
}

} // namespace kv
