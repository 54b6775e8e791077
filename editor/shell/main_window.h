#pragma once
// The main window: a fixed frame titled "Tivala" whose "Kelva" client is
// exactly one 320 x 240 picture, with the application-wide menu, and the
// record that every other window reaches through MainState.

#include "main_window_state.h"
#include "window.h"

#include <QMimeData>
#include <QStringList>
#include <memory>

namespace kv {

constexpr int kMainClientWidth = 320;
constexpr int kMainClientHeight = 240;

class MainClient : public RecordWindow<MainWindowState> {
  public:
    explicit MainClient(MainWindowState* state);
    void command(int id) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool acceptsDrop(const QMimeData* data);
};

// Creates the state, the main frame and its client, the workspace (settings,
// pointers, pictures, metrics, block menu, hint window, slots), and shows the
// frame. The state stays reachable through MainState until DestroyMainWindow.
MainWindowState& CreateMainWindow(int argCount, char** argVector);

// Rebuilds a menu of the main bar as it opens (File: the recent files;
// Window: the open documents), guided by menuDirty.
void RebuildMainMenu(MainWindowState& state, int menuId);

// The settings file in the program directory: read at creation (defaults are
// written when it is missing), written when the Preferences dialog ends with
// OK. Failures are reported with the file name.
void LoadSettings(MainWindowState& state);
void SaveSettings(MainWindowState& state);

// Files dropped on the main window (or named on the command line), in
// order: two or more PNG, JPEG or BMP pictures open together as one
// animation; GIF, PNG and WebP files open in document windows, a folder or
// a lone JPEG or BMP picture as an animation of its pictures; any other is
// refused with a message naming it.
void DropFilesOnMainWindow(MainWindowState& state, const QStringList& names);

// The files named on the command line open as if dropped on the main window.
void OpenCommandLineFiles(MainWindowState& state, int argCount, char** argVector);

// Everything the application close does before the message loop ends: each
// changed document is asked about; false when the user cancelled, and the
// editor goes on.
bool CloseApplication(MainWindowState& state);

// Frees the main frame and the state (end of the program, and tests).
void DestroyMainWindow();

} // namespace kv
