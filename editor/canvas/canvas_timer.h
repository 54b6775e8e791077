#pragma once
// The canvas timer (1001 on the canvas view): handlers only set pending bits
// in the slot's flags, and each tick does the work once: it rebuilds or
// refreshes the display, repaints, updates the selection commands and the
// status line, polls the clipboard, and while the animation plays shows the
// next frame for as long as its delay asks.

#include "document_slot.h"

namespace kv {

constexpr int kCanvasTimer = 1001;
constexpr int kCanvasCreationTick = 50;   // ms from the canvas's creation to its first tick
constexpr int kCanvasActivationTick = 20; // ms after the document window becomes active
constexpr int kCanvasTickPeriod = 100;
// A frame is shown at least this long (ms) while playing: a delay of 0 would
// otherwise keep the window busy with nothing but ticks.
constexpr int kShortestFramePeriod = 10;
// The clipboard is looked at every this many ticks of any canvas.
constexpr int kClipboardPollTicks = 31;

// The document window starts the timer when it becomes active (with
// kCanvasActivationTick) and stops it when it is deactivated.
void StartCanvasTimer(DocumentSlot& slot, int milliseconds);
void StopCanvasTimer(DocumentSlot& slot);
bool CanvasTimerRunning(const DocumentSlot& slot);

// One tick. The timer stays stopped after a tick that finds the document
// busy or closing; activating the window starts it again.
void CanvasTick(DocumentSlot& slot);

} // namespace kv
