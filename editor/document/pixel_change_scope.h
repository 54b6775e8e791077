#pragma once
// Records the pixel changes of an operation written without knowledge of
// the history (a painting function, a rotation): the scope notes the pixels
// the operation may touch before it runs and, when committed after it, keeps
// for each frame only the rectangle that actually changed, and nothing for a
// frame that did not change.
//
//     PixelChangeScope scope(step, FramesInRange(doc, current, range), box);
//     PaintSomething(doc, current, range, ...);
//     scope.Commit(); // or leave the scope
//
// Noting costs one copy of area per frame while the operation runs; give the
// smallest area known to hold every pixel the operation may write. When the
// copy would outgrow the history's memory limit, or memory runs out, nothing
// is noted and the step is marked unrecorded.

#include "change_step.h"
#include "pixel_change_record.h"
#include "pixel_rect.h"

#include <vector>

namespace kv {

class PixelChangeScope {
  public:
    // area is clipped to the canvas; frames must have canvas-size buffers
    // and keep them while the scope is open.
    PixelChangeScope(ChangeStep& step, const std::vector<ImageBlock*>& frames, PixelRect area);
    ~PixelChangeScope(); // commits
    PixelChangeScope(const PixelChangeScope&) = delete;
    PixelChangeScope& operator=(const PixelChangeScope&) = delete;

    // Adds the record of what changed to the step; later calls do nothing.
    void Commit();

  private:
    ChangeStep& step_;
    std::vector<PixelPatch> before_;
    bool committed_ = false;
};

} // namespace kv
