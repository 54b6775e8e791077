#pragma once
// A document taking on the whole content of another, as one recorded change:
// what an operation that remakes the animation through a file (the optimiser)
// leaves to apply. Undoing gives back every block, the palette and the screen
// and looping fields exactly as they were.

#include "change_step.h"
#include "gif_document.h"

namespace kv {

// Replaces the step document's blocks, global colours and screen and looping
// fields by source's; the file name stays. source must have the document's
// canvas size (else kErrAnimationSize, nothing changed) and is freed in
// every case. Returns kErrNone, kErrAnimationSize or kErrMemory (with what
// was done recorded).
ErrorCode EditReplaceDocument(ChangeStep& step, DocumentPtr source);

} // namespace kv
