#pragma once
// Every command id of the document window, named once: its menus and
// accelerators, the block list pop-up, the option windows and the canvas all
// send these.

namespace kv {

// The document window's commands (menu items, accelerators, the block list
// pop-up), by the number the menus and accelerators send.
namespace doc_command {
constexpr int kSave = 16;
constexpr int kSaveAs = 17;
constexpr int kClose = 21;
constexpr int kProperties = 24;
constexpr int kDeleteBlock = 26;
constexpr int kInsertComment = 28;
constexpr int kInsertPlainText = 29;
constexpr int kInsertApplication = 30;
constexpr int kDuplicateImage = 31;
constexpr int kInsertFile = 32;
constexpr int kInsertFileRescaled = 33;
constexpr int kPasteImageAfter = 34;
constexpr int kPasteImage = 35;
constexpr int kCutImage = 36;
constexpr int kCopyImage = 37;
constexpr int kExportImage = 38;
constexpr int kMoveBlockDown = 39;
constexpr int kMoveBlockUp = 40;
constexpr int kPasteInCanvas = 41;
constexpr int kReduceByTolerance = 44;
constexpr int kReduceByCount = 45;
constexpr int kFirstFrame = 46;
constexpr int kPreviousFrame = 47;
constexpr int kPlay = 48;
constexpr int kNextFrame = 49;
constexpr int kLastFrame = 50;
constexpr int kZoomFirst = 51; // 51 + zoom, zoom 0 (preview) to 4
constexpr int kZoomLast = 55;
constexpr int kZoomMoreFirst = 160; // 6x, 8x, 12x, 16x, 24x, 32x, 1/2x, 1/4x
constexpr int kZoomMoreLast = 167;
constexpr int kZoomToFit = 168; // the largest zoom that shows the whole image
constexpr int kZoomIn = 169;    // a step in or out about the pointer
constexpr int kZoomOut = 170;
constexpr int kOnionSkin = 171;  // neighbouring frames show through the current one
constexpr int kPenSizeBase = 65; // 66 to 74: pen size 1 to 9
constexpr int kSavePalette = 80;
constexpr int kLoadPalette = 81;
constexpr int kMaskSwitch = 83;
constexpr int kMaskEdit = 84;
constexpr int kMaskClear = 85;
constexpr int kShowColours = 86;
constexpr int kRangeBase = 87; // 87 to 90: frame range 0 to 3
constexpr int kRangeLast = 90;
constexpr int kToggleTimeLine = 91;
constexpr int kToggleMagnifier = 92;
constexpr int kTogglePalette = 93;
constexpr int kToggleTools = 94;
constexpr int kToggleBlockList = 95;
constexpr int kToggleStatusLine = 97;
constexpr int kSelectAll = 100;
constexpr int kChooseToolBase = 100; // 101 to 106 and 108: tools 1 to 6 and 8
constexpr int kToggleGridWindow = 109;
constexpr int kToggleRangeWindow = 110;
constexpr int kToggleSelectionWindow = 111;
constexpr int kToggleMaskWindow = 112;
constexpr int kSnapToGrid = 113;
constexpr int kShowGrid = 114;
constexpr int kGridSteps = 115;
constexpr int kRotationHandle = 116;
// Two items of the selection list with no command of their own.
constexpr int kSelectionNoCommand1 = 117;
constexpr int kSelectionNoCommand2 = 118;
constexpr int kFlipVertically = 119;
constexpr int kFlipHorizontally = 120;
constexpr int kFlipBothWays = 121;
constexpr int kCopySelection = 122;
constexpr int kCutSelection = 123;
constexpr int kShiftSelection = 124;
constexpr int kToggleHints = 140;
constexpr int kUndo = 141;
constexpr int kRedo = 142;
// The Frames menu: the animation as a sequence of frames.
constexpr int kDeleteFrames = 180;
constexpr int kKeepFrames = 181; // deletes the frames not chosen
constexpr int kReverseFrames = 182;
constexpr int kYoyoFrames = 183; // the frames again backwards, ends not repeated
constexpr int kSpeedFrames = 184;
constexpr int kSetFrameDelays = 185;
constexpr int kRemoveDuplicateFrames = 186;
constexpr int kResizeAnimation = 187;
constexpr int kCropToSelection = 188;
constexpr int kCropToContent = 189;
constexpr int kRotateClockwise = 190; // 190 to 192: a quarter, a half, three quarters
constexpr int kRotateHalf = 191;
constexpr int kRotateCounterClockwise = 192;
constexpr int kFlipAnimationHorizontally = 193;
constexpr int kFlipAnimationVertically = 194;
// Tools: the file made smaller (a size target or a lossy level).
constexpr int kOptimise = 195;
// File: the animation written in another format, the document unchanged.
constexpr int kExportAnimation = 196;
} // namespace doc_command

} // namespace kv
