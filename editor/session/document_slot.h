#pragma once
// The record of one document window, one of the 20 in the main window's
// record: the document and its change history, the window geometry, the
// block list, the canvas view and display, the tool state, the palette panel,
// the text tool and the time line. Every window inside a document window
// keeps a pointer to its slot. Fields keep the order in which the windows
// first describe them; window handles point to platform windows and are not
// owned (the document frame owns its children).

#include "change_history.h"
#include "frame_range.h"
#include "gif_document.h"
#include "shape_tracking.h"

#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QWidget;

namespace kv {

class DocumentHost;
class FrameWindow;
class Menu;
class ScrollBar;
class SpinButton;
class Window;
struct MainWindowState;

constexpr int kSlotPathSize = 256;

// Bits of DocumentSlot::flags, shared by the canvas, the tools and the
// document window.
enum SlotFlag : uint32_t {
    kPlaying = 0x00000001,          // the animation plays in preview mode
    kGridShown = 0x00000002,        // grid dots over the canvas
    kFrameMaximised = 0x00000004,   // the canvas frame is maximised
    kLayoutReady = 0x00000008,      // view ranges valid; resizing recomputes them
    kBusy = 0x00000010,             // a long operation runs: wait pointer, no canvas input
    kSelectionActive = 0x00000020,  // anchor and extent hold a selection
    kRebuildPending = 0x00000040,   // next tick: rebuild the display bitmap
    kRefreshPending = 0x00000080,   // next tick: copy the frame into the display bitmap
    kRepaintPending = 0x00000100,   // next tick: repaint the canvas
    kModified = 0x00000200,         // history.IsModified() as ShowDocumentChange last saw it
    kTimeLineDragging = 0x00000400, // a time line marker line is being dragged
    kClipboardHasBitmap = 0x00000800,
    kEditMode = 0x00001000,          // zoom is not 0
    kMenuUpdatePending = 0x00002000, // next tick: enable or disable the selection commands
    kMaskActive = 0x00004000,        // protected pixels and colours are not painted
    kMaskEditing = 0x00008000,       // painting writes mask cells instead of the frame
    kEraseMask = 0x00010000,         // with kMaskEditing: strokes clear mask cells
    kSnapToGrid = 0x00080000,
    kDocumentActive = 0x00100000, // the window is active; the canvas timer runs
    kStatusPending = 0x00400000,  // next tick: rewrite the status line
    kOnionSkin = 0x01000000,      // neighbouring frames show faintly under the current one
};

// The panels a document window shows (DocumentSlot::panelFlags) are the
// PanelFlag bits of the settings (settings_block.h), without kPanelHints.

// DocumentSlot::tool.
enum Tool : int32_t {
    kToolSelection = 0,
    kToolPencil = 1,
    kToolLine = 2,
    kToolPolygon = 3,
    kToolEllipse = 4,
    kToolFill = 5,
    kToolText = 6,
    kToolNone = 7, // the tool window's seventh cell selects nothing
    kToolPicker = 8,
    kToolPaste = 9,      // transient: placing a pasted bitmap
    kToolSelecting = 10, // transient: a selection being drawn
};
constexpr int kChosenToolCount = 9; // chosenTool is one of tools 0 to 8

// DocumentSlot::trackState: what the mouse is doing. The shape kind
// (kTrackKindMask), button 2 (kTrackButton2) and the program's own pointer
// move (kTrackIgnoreMove) are the TrackBits of shape_tracking.h.
enum TrackState : uint32_t {
    kTrackPencil = 0x0001,     // the whole value: a pencil stroke is under way
    kTrackMove = 0x0020,       // the shape's centre follows the pointer
    kTrackCorner = 0x0040,     // the pointer drags the corner opposite the anchor
    kTrackCentre = 0x0080,     // the shape grows about its centre
    kTrackShapeModes = 0x00E0, // any of these: a shape is tracked
    kTrackRotation = 0x0400,   // the rotation handle of a region transform
};

// The time line's zoom steps (timeScaleIndex 0 to 7).
constexpr int kTimeScaleCount = 8;
constexpr int kInitialTimeScaleIndex = 3;

// A marker of the time line strip, in strip coordinates.
struct MarkerRect {
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

// The font chosen for the text tool, as the font dialog returns it.
constexpr int kFaceNameSize = 32;
struct FontAttributes {
    char faceName[kFaceNameSize]; // zero-terminated
    int32_t matchNumber;
    int32_t maxBaselineExtent; // character box height of an outline font
    int32_t averageCharWidth;  // character box width of an outline font
    uint16_t type;
    uint16_t use;
};

constexpr int kFontFamilySize = 32;
constexpr int kTextBufferSize = 100;

struct DocumentSlot {
    uint16_t size;       // the record's own size in bytes
    int16_t free;        // 1 while the slot holds no document
    uint32_t flags;      // SlotFlag bits
    uint32_t panelFlags; // PanelFlag bits: the panels this window shows

    // Geometry of the last layout.
    int32_t windowX;
    int32_t windowY;
    int32_t windowWidth;
    int32_t windowHeight;
    int32_t statusHeight;   // 14, or 0 when hidden
    int32_t timeLineHeight; // 110, or 0
    int32_t editorHeight;   // palette panel: 48 + title bar height, or 0
    int32_t canvasAreaWidth;
    int32_t canvasAreaHeight;
    int32_t canvasRoomWidth;  // the area the layout last offered the canvas, before
    int32_t canvasRoomHeight; // it shrank to whole zoomed pixels
    int32_t blockListWidth;   // 120

    MainWindowState* owner;
    int32_t index;         // 0 to 19
    GifDocument* document; // owned while the slot is in use
    // Undo and redo of every change made to document; cleared when the
    // document is closed.
    ChangeHistory history;
    FrameWindow* frameWindow; // the document frame (top level)
    DocumentHost* host;       // what the windows inside may ask of the document window
    Menu* menu;               // the frame's menu bar
    Window* clientWindow;     // "WKelva"
    QWidget* blockList;       // the list box of blocks
    int32_t listSelection;    // selected line; 0 = the header line
    int32_t previewWidth;     // size of the whole picture in preview mode
    int32_t previewHeight;
    char path[kSlotPathSize]; // the document's file; empty for an untitled document
    const char* displayName;  // points into path: the file's name, without its folder
    // Blocks by list line; entry 0 stands for the header line (the document
    // itself) and holds no block. Rebuilt by RefreshBlockList.
    std::vector<Block*> blockTable;
    Block* selectedBlock; // the block of the selected line; none for the header line
    int32_t frameCount;   // image blocks counted by RefreshBlockList

    // Time line.
    int32_t stripWidth;
    int32_t timeLineControlsWidth; // 120
    FrameWindow* timeLineFrame;    // none when there is no time line
    Window* timeLineView;          // "TempsView"
    Window* timeLineStrip;         // "GTempsView"
    ScrollBar* timeLineScroll;
    int32_t totalDelay;                  // sum of all delays
    std::vector<ImageBlock*> frameTable; // the images in list order
    ImageBlock* firstImage;              // frameTable[0]
    int32_t timeLineSelection;           // index of the image marked
    std::vector<MarkerRect> markerRects; // the markers on screen, then the end marker
    int32_t timeLineFrames;              // entries of frameTable
    int32_t firstMarker;                 // first image whose marker is on screen
    int32_t markerCount;                 // image markers on screen
    int16_t timeScaleIndex;              // 0 to 7
    int32_t visibleSpan;                 // hundredths of a second the strip shows
    int32_t timeScroll;                  // hundredths of a second at the strip's left edge
    // (The strip paints with a painter of its own: no presentation space is
    // kept, and the tables above are separate vectors, not one allocation.)

    // Canvas view and display.
    int32_t currentFrame; // index of the shown frame among the images
    FrameWindow* canvasFrame;
    Window* canvasView; // "BitmapView"
    ScrollBar* vertScroll;
    ScrollBar* horzScroll;
    int32_t frameDelay; // delay of the current frame, hundredths of a second
    // The display bitmap: an 8-bit image over displayBuffer whose colour table
    // is the document's palette; owned, released by ReleaseDisplay. (The
    // presentation spaces, device context and bitmap header of the original
    // window system have no counterpart here.)
    QImage* displayBitmap;
    int32_t gridStepX;
    int32_t gridStepY;
    uint8_t* displayBuffer;  // displayStride x displayRows bytes, rows bottom-up; owned
    int32_t displayCapacity; // bytes allocated; the buffer only grows
    int32_t displayStride;   // canvasWidth rounded up to a multiple of 4
    int32_t displayRows;     // canvasHeight when the buffer was last sized
    int16_t zoom;            // 0 = preview; else pels per zoomOut image pixels (1 to 32)
    int16_t zoomOut;         // image pixels per zoom pels: 2 or 4 below 1x, else 1
    int32_t firstColumn;     // image pixel at the view's bottom-left corner
    int32_t firstRow;
    int32_t endColumn; // one past the last visible column and row
    int32_t endRow;
    int32_t pageStepX;
    int32_t pageStepY;
    int32_t lineStepY;
    int32_t lineStepX;
    int32_t vertScrollMax;
    int32_t horzScrollMax;

    // Panels. (No logical palettes: true-colour displays need none.)
    FrameWindow* editorFrame; // palette panel frame
    Window* editorView;       // "GEdit"
    Window* toolsWindow;      // "Goutils"
    QWidget* statusText;
    std::string saveSizeText; // the status line's "File ≈ 1.2 MiB"; empty until measured
    Window* magnifierWindow;  // "GLoupe"
    Window* maskWindow;       // "Gmasque"
    Window* selectionWindow;  // "Gsel"
    Window* rangeWindow;      // "Gportee"
    Window* gridWindow;       // "Ggrille"

    // Tools.
    int32_t cursorX; // pixel under the pointer, or the tracked corner or centre
    int32_t cursorY;
    int32_t extentX; // signed size of the shape or selection from the anchor
    int32_t extentY;
    int32_t anchorX; // first corner, or the last point of a pencil stroke
    int32_t anchorY;
    // Rotation handle of a region transform: the pixel the rectangle's centre
    // goes to, the handle length and the handle vector (its direction is the
    // rotation angle).
    int32_t pivotX;
    int32_t pivotY;
    int32_t armLength;
    int32_t armX;
    int32_t armY;
    uint8_t protectedColours[256]; // nonzero: this colour is protected while the mask is active
    uint8_t* maskCells;            // canvasWidth x canvasHeight, nonzero = protected; owned
    uint32_t trackState;           // TrackState bits
    uint8_t frameRange;            // FrameRange
    int32_t colour2;               // painted with button 2 (low byte)
    int32_t colour1;               // painted with button 1
    int32_t drawColour;            // colour of the operation in progress
    ImageBlock* currentImage;      // the frame shown and edited
    int32_t tool;                  // Tool in force
    int32_t chosenTool;            // the tool last chosen; tool returns to it
    int32_t penSize;               // 1 to 9
    int16_t polygonSides;
    int16_t polygonAngle; // degrees

    // Polygon and shift dialogs.
    int32_t dialogSides;
    int32_t dialogAngle;
    Window* polygonPreview; // "GPoly"

    // Palette panel.
    ScrollBar* paletteScroll;
    int32_t editedColour; // the index handed to the colour dialog
    int32_t cellHeight;   // 20
    int32_t cellWidth;    // 30
    int32_t cellRows;
    int32_t cellColumns;
    int16_t firstCellColumn; // first palette column shown

    // Text tool.
    char fontFamily[kFontFamilySize]; // empty until a font has been chosen
    char* textBuffer;                 // kTextBufferSize bytes; owned, freed with the display
    int32_t pointSize;
    int32_t textOriginX;
    int32_t textOriginY;
    int32_t textWidth;  // advance width of the rendered text
    int32_t textHeight; // character height plus descender
    uint32_t fontType;
    FontAttributes fontAttrs;

    // Smallest frame size the panels need; the frame's sizing keeps to it.
    // (The frame and the block list filter their own events: no window
    // procedures are kept here.)
    int32_t minWidth;
    int32_t minHeight;

    int16_t fileTypeChoice; // 0 or 1 from the last insert or export dialog; -1 undecided
};

} // namespace kv
