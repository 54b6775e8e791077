/*
 * Builds the editor's main window, serves its menus, settings and dropped files, and takes it down
 * at the end. CreateMainWindow makes the state, the frame and the client, and CreateWorkspace then
 * fills in the rest of the state. Menu commands arrive in MainClient::command, which changes the
 * state or calls the document functions. Commands that may change the recent files or the open
 * documents set bits in menuDirty, and RebuildMainMenu renews a list when its menu next opens.
 * CloseApplication ends the message loop, and DestroyMainWindow frees the parts after it.
 */
#include "main_window.h"

#include "about_dialog.h"
#include "bitmap_pictures.h"
#include "document_closing.h"
#include "document_files.h"
#include "document_title.h"
#include "document_window.h"
#include "error_report.h"
#include "frame_budget.h"
#include "frame_flags.h"
#include "frame_window.h"
#include "hint_window.h"
#include "icon_pictures.h"
#include "main_menus.h"
#include "menu.h"
#include "message_catalogue.h"
#include "pointer_pictures.h"
#include "preferences_dialog.h"
#include "recent_file_label.h"
#include "sequence_opening.h"
#include "settings_file.h"
#include "settings_location.h"
#include "shared_pictures.h"
#include "system_metrics.h"
#include "text_binding.h"
#include "tivala_messages.h"
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace kv {

// Borrowed from mainWindowParts; null before CreateMainWindow and after DestroyMainWindow.
MainWindowState* MainState = nullptr;

namespace {

// What the main window owns from its creation to DestroyMainWindow. Members
// go in reverse order: the frame, whose windows read the state and the
// pictures while they close, before the pictures, the state last.
struct MainWindowParts {
    std::unique_ptr<MainWindowState> state = std::make_unique<MainWindowState>();
    std::unique_ptr<SharedPictures> pictures = std::make_unique<SharedPictures>();
    std::unique_ptr<FrameWindow> frame;
};
// DestroyMainWindow has to empty it while the QApplication still exists, because the frame is a
// widget.
std::unique_ptr<MainWindowParts> mainWindowParts;

// Needs state.pictures, which CreateMainWindow sets before it calls CreateWorkspace, and a running
// QApplication, without which Qt cannot make pixmaps.
void LoadPictures(MainWindowState& state) {
    SharedPictures* pictures = state.pictures;
    pictures->arrowPointer = QCursor(Qt::ArrowCursor);
    pictures->waitPointer = QCursor(Qt::WaitCursor);
    pictures->arrowPointerCopy = QCursor(Qt::ArrowCursor);
    pictures->sizeNSPointer = QCursor(Qt::SizeVerCursor);
    pictures->sizeNESWPointer = QCursor(Qt::SizeBDiagCursor);
    pictures->sizeWEPointer = QCursor(Qt::SizeHorCursor);
    pictures->movePointer = QCursor(Qt::SizeAllCursor);
    pictures->sizeNWSEPointer = QCursor(Qt::SizeFDiagCursor);
    for (int i = 0; i < kToolPointerCount; ++i) {
        // The tool pointers have consecutive resource numbers, so the array index is the offset
        // from the first.
        pictures->toolPointers[i] = MakePointer(kFirstToolPointer + i);
    }
    pictures->toolsBitmap = QPixmap::fromImage(DrawBitmap(kToolsBitmap));
    pictures->selectionBitmap = QPixmap::fromImage(DrawBitmap(kSelectionBitmap));
    pictures->maskBitmap = QPixmap::fromImage(DrawBitmap(kMaskBitmap));
    pictures->gridBitmap = QPixmap::fromImage(DrawBitmap(kGridBitmap));
    pictures->rangeBitmap = QPixmap::fromImage(DrawBitmap(kRangeBitmap));
    pictures->backgroundBitmap = QPixmap::fromImage(DrawBitmap(kBackgroundBitmap));
}

// Has to run before FillLayoutDefaults, CreateHintWindow and the sizing of the main frame, which
// all read these numbers.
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

// The order of the steps matters. The frame must have its menu already, LoadSettings sets the
// hintsOn that CreateHintWindow reads, and QueryMetrics sets the screen height by which the hint
// window is placed.
void CreateWorkspace(MainWindowState& state, FrameWindow* frame, MainClient* client, int argCount,
                     char** argVector) {
    state.size = static_cast<uint16_t>(sizeof(MainWindowState));
    state.creatingSlot = nullptr;
    state.frameWindow = frame;
    state.menuBar = frame->menu();
    SetMenuTexts(*state.menuBar, kMainMenu);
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
        // A fresh slot resets all fields before the lasting ones are set. The index is also the
        // base of the slot's id in the window menu.
        slot = DocumentSlot{};
        slot.size = static_cast<uint16_t>(sizeof(DocumentSlot));
        slot.free = 1;
        slot.owner = &state;
        slot.index = static_cast<int32_t>(i);
    }
}

void RebuildRecentFiles(MainWindowState& state) {
    Menu& menu = *state.menuBar;
    // All the old items go before the first new one is appended, so the items end up in the order
    // of the settings list.
    for (int i = 0; i < kRecentFileCount; ++i) {
        menu.deleteItem(kCommandFirstRecent + i);
    }
    for (int i = 0; i < kRecentFileCount; ++i) {
        const char* path = state.settings.recentFiles[i].data();
        if (path[0] == '\0') {
            continue;
        }
        // The id follows the place in the list, not the count of items: with places 0 and 2 filled
        // the ids are 18 and 20, and MainClient::command subtracts 18 to get the place back.
        const int id = kCommandFirstRecent + i;
        menu.appendItem(kFileMenu, id, QString::fromUtf8(RecentFileLabel(path)));
    }
}

void RebuildWindowList(MainWindowState& state) {
    Menu& menu = *state.menuBar;
    // Empties the menu by position, because the ids in it depend on which slots were in use at the
    // last rebuild.
    while (menu.itemCount(kWindowMenu) > 0) {
        menu.deleteItem(menu.itemIdFromPosition(kWindowMenu, 0));
    }
    for (const DocumentSlot& slot : state.documentSlots) {
        if (slot.free != 0) {
            continue;
        }
        const char* mark = slot.flags & kModified ? MessageText(MSG_TITLE_MODIFIED_MARK) : "";
        const std::string name =
            DocumentTitle(slot.path, mark, MessageText(MSG_UNTITLED_NAME), kWindowListLength);
        // Ids go in steps of 4: slot 2 gets 2000 + 8 = 2008.
        menu.appendItem(kWindowMenu, kFirstWindowItem + 4 * slot.index,
                        QString::fromStdString(name));
    }
}

// The budget chosen in Preferences governs the frames of the documents
// opened from now on (the environment's, when set, wins).
void ApplyFrameBudgetSetting(const SettingsBlock& settings) {
    // The setting is in MiB, and shifting by 20 turns it into bytes: 256 becomes 268435456.
    // Widening to 64 bits first keeps 4096 MiB and more from overflowing.
    SetFrameBudget(ChosenFrameBudget(uint64_t(FrameBudgetMiBOf(settings)) << 20));
}

// The painting aids of the preferences show at once in every open canvas.
void RepaintDocumentCanvases(MainWindowState& state) {
    for (DocumentSlot& slot : state.documentSlots) {
        // Only slots in use that have a canvas are repainted; update() queues the painting and
        // does not wait for it.
        if (slot.free == 0 && slot.canvasView != nullptr) {
            slot.canvasView->update();
        }
    }
}

} // namespace

// Local files of a drop; anything else by the name it came with.
QStringList DroppedNames(const QMimeData* data) {
    QStringList names;
    // Null data gives an empty list, so a caller finds nothing to accept.
    if (data != nullptr) {
        for (const QUrl& url : data->urls()) {
            names << (url.isLocalFile() ? url.toLocalFile() : url.toString());
        }
    }
    return names;
}

MainClient::MainClient(MainWindowState* state)
    : RecordWindow<MainWindowState>("Kelva", state, nullptr) {
    // Without tracking, Qt sends move events only while a button is down, and mouseMoveEvent could
    // not publish its hint on plain hovering.
    setMouseTracking(true);
    setAcceptDrops(true);
}

void MainClient::command(int id) {
    MainWindowState& state = *record();
    switch (id) {
    case kCommandNew:
        // Set before the call and whatever its outcome: a cancelled command costs one needless
        // rebuild, while a forgotten bit would leave an old list in the menu.
        state.menuDirty |= kRecentFilesDirty | kWindowMenuDirty;
        state.hintNumber = MSG_HINT_NEW_ANIMATION;
        CreateNewDocument(state.frameWindow, state);
        return;
    case kCommandOpen:
        state.menuDirty |= kRecentFilesDirty | kWindowMenuDirty;
        OpenWithDialog(this, state);
        return;
    case kCommandCloseAll:
        SaveAndCloseAll(state);
        return;
    case kCommandFirstRecent:
    case kCommandFirstRecent + 1:
    case kCommandFirstRecent + 2: {
        state.menuDirty |= kRecentFilesDirty | kWindowMenuDirty;
        // A copy: opening may reorder the list.
        const std::string path = state.settings.recentFiles[id - kCommandFirstRecent].data();
        OpenDocumentFile(this, state, path.c_str());
        return;
    }
    case kCommandExit:
        // Goes through the frame, so that Exit takes the same path as the close box and ends in
        // CloseApplication.
        state.frameWindow->close();
        return;
    case kCommandAbout:
        RunAboutDialog(this);
        return;
    case kCommandPreferences: {
        state.hintNumber = MSG_HINT_PREFERENCES;
        // The dialog edits this copy, and the settings change only when it answers true. The hint
        // switch is the exception: its callback acts on the hint window and hintsOn directly.
        PreferencesChoice choice;
        choice.initialZoom = state.settings.initialZoom;
        choice.panelFlags = state.settings.panelFlags;
        choice.exactWriter = SavingWriteMode(state.settings) == GifWriteMode::kExact;
        choice.view = ViewPreferencesOf(state.settings);
        choice.frameBudgetMiB = FrameBudgetMiBOf(state.settings);
        if (RunPreferencesDialog(this, choice,
                                 [&state](bool on) { SetHintWindowFromPreferences(state, on); })) {
            state.settings.initialZoom = choice.initialZoom;
            state.settings.panelFlags = choice.panelFlags;
            SetSavingWriteMode(state.settings, choice.exactWriter
                                                   ? GifWriteMode::kExact
                                                   : GifWriteMode::kUnchangedTransparent);
            SetViewPreferences(state.settings, choice.view);
            SetFrameBudgetMiB(state.settings, choice.frameBudgetMiB);
            // Reads the budget from the settings, so it has to follow the line that stores it
            // there.
            ApplyFrameBudgetSetting(state.settings);
            SaveSettings(state);
            RepaintDocumentCanvases(state);
        }
        return;
    }
    default:
        // Takes only exact window ids: 2008 gives slot 2, 2009 is ignored. The slot is checked
        // again below, because the menu may be older than the state of the slots.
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
    // Aligns the picture with the bottom edge: in a client 300 high, a picture 280 high starts at
    // y 20.
    painter.drawPixmap(0, height() - picture.height(), picture);
}

void MainClient::mouseMoveEvent(QMouseEvent* event) {
    // Only publishes the number; the hint window fetches the text at its next tick.
    record()->hintNumber = MSG_HINT_MAIN_WINDOW;
    Window::mouseMoveEvent(event);
}

// A drop is allowed when one of the dropped files at least is a GIF file.
bool MainClient::acceptsDrop(const QMimeData* data) {
    for (const QString& name : DroppedNames(data)) {
        // Passes true while the drag is still only a question; DropFilesOnMainWindow passes false
        // once the files are dropped. One accepted name is enough to end the search.
        if (AcceptDroppedFile(this, *record(), name, true)) {
            return true;
        }
    }
    return false;
}

void MainClient::dragEnterEvent(QDragEnterEvent* event) {
    if (acceptsDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainClient::dragMoveEvent(QDragMoveEvent* event) {
    // Qt lets each move be accepted or ignored separately, so the test of dragEnterEvent is
    // repeated here.
    if (acceptsDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainClient::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    DropFilesOnMainWindow(*record(), DroppedNames(event->mimeData()));
}

// Serves both drops and the command line. The pictures of a sequence are opened together, the
// other names one by one, and each refused name gets its own message without stopping the rest.
void DropFilesOnMainWindow(MainWindowState& state, const QStringList& names) {
    // Several pictures dropped at once are the frames of one animation.
    const QStringList pictures = SequencePicturesAmong(names);
    if (!pictures.isEmpty()) {
        state.menuDirty |= kRecentFilesDirty | kWindowMenuDirty;
        OpenPictureSequence(state.clientWindow, state, pictures);
    }
    for (const QString& name : names) {
        // Already opened as part of the sequence; without this check the picture would be tried a
        // second time by itself.
        if (pictures.contains(name)) {
            continue;
        }
        if (!AcceptDroppedFile(state.clientWindow, state, name, false)) {
            ShowMessageBoxF(state.clientWindow, MessageText(MSG_ERR_DROP_NOT_GIF),
                            name.toStdString().c_str());
        }
    }
}

void OpenCommandLineFiles(MainWindowState& state, int argCount, char** argVector) {
    QStringList names;
    // Starts at 1, since the first argument is the program's own name.
    for (int i = 1; i < argCount; ++i) {
        names << QString::fromLocal8Bit(argVector[i]);
    }
    DropFilesOnMainWindow(state, names);
}

// Needs the QApplication. The state returned belongs to mainWindowParts, so a reference to it must
// not be used after DestroyMainWindow.
MainWindowState& CreateMainWindow(int argCount, char** argVector) {
    mainWindowParts = std::make_unique<MainWindowParts>();
    MainWindowState* state = mainWindowParts->state.get();
    MainState = state;
    state->pictures = mainWindowParts->pictures.get();
    // Both lists start out dirty because the menu table has no items for them; the first opening
    // of each menu fills it.
    state->menuDirty = kRecentFilesDirty | kWindowMenuDirty;
    SetMessageBoxActiveCell(&state->messageBoxActive);

    mainWindowParts->frame = std::make_unique<FrameWindow>(
        frame::kTitleBar | frame::kSysMenu | frame::kMenu | frame::kMinButton | frame::kBorder |
            frame::kTaskList | frame::kIcon | frame::kAccelTable,
        nullptr);
    FrameWindow* frame = mainWindowParts->frame.get();
    auto* client = new MainClient(state);
    frame->setClient(client);
    frame->setTitle(QStringLiteral("Tivala"));
    frame->setWindowIcon(QIcon(QPixmap::fromImage(DrawIcon(kMainIcon))));
    frame->setMenu(Menu::CreateBar(frame, MainMenuItems(), client));
    frame->setAcceleratorTable(MainAccelerators());
    // This handler and the close handler keep a bare state pointer, which holds because
    // MainWindowParts destroys the frame before the state.
    frame->menu()->setOpenHandler([state](int menuId) { RebuildMainMenu(*state, menuId); });
    frame->setCloseHandler([state] { CloseApplication(*state); });

    CreateWorkspace(*state, frame, client, argCount, argVector);

    // Adds borders, title bar and menu to the wanted client size: with borders of 1 and a title
    // bar and menu of 20 each, the frame is 42 higher than the client.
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
        // Only the opened menu is renewed and only its own bit cleared; the other list stays dirty
        // until its menu opens.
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
    const std::string path = SettingsFilePath(CurrentSettingsFolder().path);
    switch (ReadSettingsFile(path, state.settings)) {
    case SettingsReadResult::Read:
        break;
    case SettingsReadResult::Missing:
        // At a first start the defaults are also written out, so the next start finds a file.
        state.settings = DefaultSettings();
        SaveSettings(state);
        break;
    case SettingsReadResult::Short:
        // The box has no owner, because CreateMainWindow loads the settings before the frame is
        // shown.
        ReportError(nullptr, FileResult::Failure(kErrRead, path));
        break;
    }
    // Runs after all three outcomes, so the hint bit and the frame budget below are taken from
    // normalized values.
    NormalizeSettings(state.settings);
    // Copies the preference into a switch for this run; the View menu and the close box change
    // hintsOn and leave panelFlags alone.
    state.hintsOn = state.settings.panelFlags & kPanelHints;
    ApplyFrameBudgetSetting(state.settings);
}

void SaveSettings(MainWindowState& state) {
    const SettingsFolder folder = CurrentSettingsFolder();
    // The folder is prepared before the write that needs it. A failed write is reported, and the
    // settings in memory stay in force.
    PrepareSettingsFolder(folder);
    if (const FileResult result = WriteSettingsFile(SettingsFilePath(folder.path), state.settings);
        result.failed()) {
        ReportError(nullptr, result);
    }
}

bool CloseApplication(MainWindowState& state) {
    // A question answered with Cancel keeps the editor running.
    if (!CloseAllDocumentsAsking(state)) {
        return false;
    }
    if (state.hintClient != nullptr) {
        state.hintClient->stopTimer(kHintTimer);
    }
    DestroyHintWindow(state);
    state.frameWindow->hide();
    // Only ends the message loop. The frame and the state live until RunEditor calls
    // DestroyMainWindow, which lets this function run inside the frame's own close handler.
    QApplication::quit();
    return true;
}

void DestroyMainWindow() {
    if (MainState == nullptr) {
        return;
    }
    // Documents close first, while the state and the pictures still exist. The message loop has
    // ended by now, so the deferred deletions are sent by hand below.
    for (DocumentSlot& slot : MainState->documentSlots) {
        CloseDocument(slot);
    }
    // The document frames go with the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Finds nothing to do after CloseApplication, which has destroyed the hint window already; it
    // matters when the loop ended another way.
    DestroyHintWindow(*MainState);
    // The cell is a field of the state and the default owner is the client, so both are withdrawn
    // before the reset frees them.
    SetMessageBoxActiveCell(nullptr);
    SetDefaultMessageBoxOwner(nullptr);
    mainWindowParts.reset();
    MainState = nullptr;
}

} // namespace kv
