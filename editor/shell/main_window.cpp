#include "main_window.h"

#include "about_dialog.h"
#include "bitmap_pictures.h"
#include "error_report.h"
#include "frame_flags.h"
#include "frame_window.h"
#include "hint_window.h"
#include "icon_pictures.h"
#include "main_menus.h"
#include "menu.h"
#include "message_catalogue.h"
#include "pointer_pictures.h"
#include "preferences_dialog.h"
#include "program_directory.h"
#include "recent_file_label.h"
#include "settings_file.h"
#include "shared_pictures.h"
#include "system_metrics.h"
#include "text_binding.h"
#include "tivala_messages.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

namespace kv {

MainWindowState* MainState = nullptr;

namespace {

// Commands whose work belongs to the document windows: creating, opening and
// closing documents. They stay disabled until those windows exist.
constexpr int kDocumentCommands[] = {kCommandNew, kCommandOpen, kCommandCloseAll};

void LoadPictures(MainWindowState& state) {
    auto* pictures = new SharedPictures{};
    state.pictures = pictures;
    pictures->arrowPointer = QCursor(Qt::ArrowCursor);
    pictures->waitPointer = QCursor(Qt::WaitCursor);
    pictures->arrowPointerCopy = QCursor(Qt::ArrowCursor);
    pictures->sizeNSPointer = QCursor(Qt::SizeVerCursor);
    pictures->sizeNESWPointer = QCursor(Qt::SizeBDiagCursor);
    pictures->sizeWEPointer = QCursor(Qt::SizeHorCursor);
    pictures->movePointer = QCursor(Qt::SizeAllCursor);
    pictures->sizeNWSEPointer = QCursor(Qt::SizeFDiagCursor);
    for (int i = 0; i < kToolPointerCount; ++i) {
        pictures->toolPointers[i] = MakePointer(kFirstToolPointer + i);
    }
    pictures->toolsBitmap = QPixmap::fromImage(DrawBitmap(kToolsBitmap));
    pictures->selectionBitmap = QPixmap::fromImage(DrawBitmap(kSelectionBitmap));
    pictures->maskBitmap = QPixmap::fromImage(DrawBitmap(kMaskBitmap));
    pictures->gridBitmap = QPixmap::fromImage(DrawBitmap(kGridBitmap));
    pictures->rangeBitmap = QPixmap::fromImage(DrawBitmap(kRangeBitmap));
    pictures->backgroundBitmap = QPixmap::fromImage(DrawBitmap(kBackgroundBitmap));
}

void QueryMetrics(MainWindowState& state) {
    const SystemMetrics& metrics = CurrentSystemMetrics();
    state.screenWidth = metrics.screenWidth;
    state.screenHeight = metrics.screenHeight;
    state.vScrollWidth = metrics.vScrollWidth;
    state.hScrollHeight = metrics.hScrollHeight;
    state.titleBarHeight = metrics.titleBarHeight;
    state.menuHeight = metrics.menuHeight;
    state.borderWidth = metrics.borderWidth;
    state.borderHeight = metrics.borderHeight;
    state.sizeBorderWidth = metrics.sizeBorderWidth;
    state.sizeBorderHeight = metrics.sizeBorderHeight;
}

void FillLayoutDefaults(MainWindowState& state) {
    state.layoutDefaults = LayoutDefaults{
        .windowX = 0,
        .windowY = 0,
        .width = state.screenWidth,
        .height = state.screenHeight,
        .statusHeight = 14,
        .timeLineHeight = 110,
        .timeLineControlWidth = 120,
        .paletteHeight = 48,
        .toolCell = 90,
        .smallToolCell = 30,
        .smallToolCellCount = 3,
        .blockListWidth = 120,
    };
}

void CreateWorkspace(MainWindowState& state, FrameWindow* frame, MainClient* client, int argCount,
                     char** argVector) {
    state.size = static_cast<uint16_t>(sizeof(MainWindowState));
    state.creatingSlot = nullptr;
    state.frameWindow = frame;
    state.menuBar = frame->menu();
    SetMenuTexts(*state.menuBar, kMainMenu);
    for (int id : kDocumentCommands) {
        state.menuBar->setItemEnabled(id, false);
    }
    state.argCount = argCount;
    state.argVector = argVector;
    state.clientWindow = client;
    LoadSettings(state);
    LoadPictures(state);
    QueryMetrics(state);
    FillLayoutDefaults(state);
    state.blockMenu = Menu::CreatePopup(BlockMenuItems(), nullptr);
    SetMenuTexts(*state.blockMenu, kBlockMenu);
    CreateHintWindow(state);
    for (size_t i = 0; i < state.documentSlots.size(); ++i) {
        DocumentSlot& slot = state.documentSlots[i];
        slot = DocumentSlot{};
        slot.size = static_cast<uint16_t>(sizeof(DocumentSlot));
        slot.free = 1;
        slot.owner = &state;
        slot.index = static_cast<int32_t>(i);
    }
}

void RebuildRecentFiles(MainWindowState& state) {
    Menu& menu = *state.menuBar;
    for (int i = 0; i < kRecentFileCount; ++i) {
        menu.deleteItem(kCommandFirstRecent + i);
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        const char* path = state.settings.recentFiles[i].data();
        if (path[0] == '\0') {
            continue;
        }
        const int id = kCommandFirstRecent + i;
        menu.appendItem(kFileMenu, id, QString::fromUtf8(RecentFileLabel(path)));
        // Opening a file needs the document windows.
        menu.setItemEnabled(id, false);
    }
}

void RebuildWindowList(MainWindowState& state) {
    Menu& menu = *state.menuBar;
    while (menu.itemCount(kWindowMenu) > 0) {
        menu.deleteItem(menu.itemIdFromPosition(kWindowMenu, 0));
    }
    for (const DocumentSlot& slot : state.documentSlots) {
        if (slot.free != 0) {
            continue;
        }
        const char* name = slot.path[0] != '\0' && slot.displayName != nullptr
                               ? slot.displayName
                               : MessageText(MSG_UNTITLED_NAME);
        menu.appendItem(kWindowMenu, kFirstWindowItem + 4 * slot.index, QString::fromUtf8(name));
    }
}

} // namespace

MainClient::MainClient(MainWindowState* state)
    : RecordWindow<MainWindowState>("Kelva", state, nullptr) {
    setMouseTracking(true);
}

void MainClient::command(int id) {
    MainWindowState& state = *record();
    switch (id) {
    case kCommandExit:
        state.frameWindow->close();
        return;
    case kCommandAbout:
        RunAboutDialog(this);
        return;
    case kCommandPreferences: {
        state.hintNumber = MSG_HINT_PREFERENCES;
        bool exactWriter = SavingWriteMode(state.settings) == GifWriteMode::kExact;
        if (RunPreferencesDialog(this, state.settings.initialZoom, state.settings.panelFlags,
                                 exactWriter,
                                 [&state](bool on) { SetHintWindowFromPreferences(state, on); })) {
            SetSavingWriteMode(state.settings, exactWriter ? GifWriteMode::kExact
                                                           : GifWriteMode::kUnchangedTransparent);
            SaveSettings(state);
        }
        return;
    }
    default:
        if (id >= kFirstWindowItem && id < kFirstWindowItem + 4 * kDocumentSlotCount &&
            (id - kFirstWindowItem) % 4 == 0) {
            const DocumentSlot& slot = state.documentSlots[(id - kFirstWindowItem) / 4];
            if (slot.free == 0 && slot.frameWindow != nullptr) {
                slot.frameWindow->activateWindow();
                slot.frameWindow->setFocus();
            }
        }
        return;
    }
}

void MainClient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = record()->pictures->backgroundBitmap;
    painter.drawPixmap(0, height() - picture.height(), picture);
}

void MainClient::mouseMoveEvent(QMouseEvent* event) {
    record()->hintNumber = MSG_HINT_MAIN_WINDOW;
    Window::mouseMoveEvent(event);
}

MainWindowState& CreateMainWindow(int argCount, char** argVector) {
    auto* state = new MainWindowState{};
    MainState = state;
    state->menuDirty = kRecentFilesDirty | kWindowMenuDirty;
    SetMessageBoxActiveCell(&state->messageBoxActive);

    auto* frame =
        new FrameWindow(frame::kTitleBar | frame::kSysMenu | frame::kMenu | frame::kMinButton |
                            frame::kBorder | frame::kTaskList | frame::kIcon | frame::kAccelTable,
                        nullptr);
    auto* client = new MainClient(state);
    frame->setClient(client);
    frame->setTitle(QStringLiteral("Tivala"));
    frame->setWindowIcon(QIcon(QPixmap::fromImage(DrawIcon(kMainIcon))));
    frame->setMenu(Menu::CreateBar(frame, MainMenuItems(), client));
    frame->setAcceleratorTable(MainAccelerators());
    frame->menu()->setOpenHandler([state](int menuId) { RebuildMainMenu(*state, menuId); });
    frame->setCloseHandler([state] { CloseApplication(*state); });

    CreateWorkspace(*state, frame, client, argCount, argVector);

    frame->setFrameGeometry(PmRect{
        0, state->screenHeight - 520, 2 * state->borderWidth + kMainClientWidth,
        2 * state->borderHeight + state->titleBarHeight + state->menuHeight + kMainClientHeight});
    // No sizing border: the client stays one picture.
    frame->setFixedSize(frame->size());
    frame->show();
    frame->raise();
    frame->activateWindow();
    frame->setCursor(state->pictures->arrowPointerCopy);
    client->setFocus();
    // A true-colour display: no palette management is needed anywhere.
    state->displayColours = 1 << 24;
    state->displayGraphicsCaps = 0;
    return *state;
}

void RebuildMainMenu(MainWindowState& state, int menuId) {
    if (menuId == kFileMenu) {
        state.hintNumber = MSG_HINT_MAIN_FILE_MENU;
        if (state.menuDirty & kRecentFilesDirty) {
            state.menuDirty &= ~kRecentFilesDirty;
            RebuildRecentFiles(state);
        }
    } else if (menuId == kWindowMenu) {
        state.hintNumber = MSG_HINT_WINDOW_MENU;
        if (state.menuDirty & kWindowMenuDirty) {
            state.menuDirty &= ~kWindowMenuDirty;
            RebuildWindowList(state);
        }
    }
}

void LoadSettings(MainWindowState& state) {
    const std::string path = SettingsFilePath(ProgramDirectory());
    switch (ReadSettingsFile(path, state.settings)) {
    case SettingsReadResult::Read:
        break;
    case SettingsReadResult::Missing:
        state.settings = DefaultSettings();
        SaveSettings(state);
        break;
    case SettingsReadResult::Short:
        ReportError(nullptr, 0);
        break;
    }
    NormalizeSettings(state.settings);
    state.hintsOn = state.settings.panelFlags & kPanelHints;
}

void SaveSettings(MainWindowState& state) {
    if (WriteSettingsFile(SettingsFilePath(ProgramDirectory()), state.settings) != 0) {
        ReportError(nullptr, 0);
    }
}

void CloseApplication(MainWindowState& state) {
    if (state.hintClient != nullptr) {
        state.hintClient->stopTimer(kHintTimer);
    }
    // Documents cannot be opened yet, so no slot is in use here.
    DestroyHintWindow(state);
    state.frameWindow->hide();
    QApplication::quit();
}

void DestroyMainWindow() {
    if (MainState == nullptr) {
        return;
    }
    DestroyHintWindow(*MainState);
    SetMessageBoxActiveCell(nullptr);
    SetDefaultMessageBoxOwner(nullptr);
    delete MainState->frameWindow;
    delete MainState->pictures;
    delete MainState;
    MainState = nullptr;
}

} // namespace kv
