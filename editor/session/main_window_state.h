#pragma once
// The main window's record: the settings, the shared pointers and pictures,
// the screen metrics, the hint window and the table of document slots. It
// lives from the main window's creation to the end of the program.

#include "document_slot.h"
#include "settings_block.h"

#include <array>
#include <cstdint>
#include <memory>

class QLabel;

namespace kv {

class FrameWindow;
class Menu;
class RecoveryKeeper;
class Window;
struct SharedPictures;

constexpr int kDocumentSlotCount = 20;

// menuDirty bits.
enum MenuDirtyBit : uint8_t {
    kRecentFilesDirty = 0x01,
    kWindowMenuDirty = 0x02,
};

// messageBoxActive bit: an error box is on screen.
constexpr uint8_t kMessageBoxOnScreen = 0x80;

// Initial geometry given to every new document window.
struct LayoutDefaults {
    int32_t windowX;
    int32_t windowY;
    int32_t width;
    int32_t height;
    int32_t statusHeight;
    int32_t timeLineHeight;
    int32_t timeLineControlWidth;
    int32_t paletteHeight;
    int32_t toolCell;
    int32_t smallToolCell;
    int32_t smallToolCellCount;
    int32_t blockListWidth;
};

struct MainWindowState {
    uint16_t size;
    int32_t argCount;
    char** argVector;
    FrameWindow* frameWindow;
    Window* clientWindow; // "Kelva"
    Menu* menuBar;
    std::unique_ptr<Menu> blockMenu; // shown by every document window over its block list
    QLabel* hintText;
    FrameWindow* hintFrame;
    Window* hintClient; // "Gaide"
    SettingsBlock settings;
    int32_t shownHintNumber; // -1 forces the next refresh
    int32_t hintNumber;      // published by whatever the pointer is over; 0 = no text
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t vScrollWidth;
    int32_t hScrollHeight;
    int32_t titleBarHeight;
    int32_t menuHeight;
    int32_t borderWidth;
    int32_t borderHeight;
    int32_t sizeBorderWidth;
    int32_t sizeBorderHeight;
    uint8_t menuDirty;        // MenuDirtyBit
    uint8_t messageBoxActive; // kMessageBoxOnScreen
    int32_t hintsOn;          // kPanelHints while the hint window is active
    std::array<DocumentSlot, kDocumentSlotCount> documentSlots; // "slots" is a Qt keyword
    DocumentSlot* creatingSlot;
    // The shared pointers and bitmaps (shared_pictures.h), made with the main
    // window and released with it (the main window owns them).
    SharedPictures* pictures;
    int32_t displayColours;
    int32_t displayGraphicsCaps;
    LayoutDefaults layoutDefaults;
    // Keeps recovery copies of the changed documents; none where nothing
    // is kept (tests). Not owned.
    RecoveryKeeper* recovery;
};

// The one state, for code that has no window at hand; set when the main
// window is created.
extern MainWindowState* MainState;

} // namespace kv
