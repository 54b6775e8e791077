#pragma once
// The hint window: a small floating window that shows the catalogue text of
// the hint number the other windows publish, polled with a timer.

#include "main_window_state.h"
#include "window.h"

namespace kv {

constexpr int kHintTimer = 1001;
constexpr int kHintPeriod = 200;       // after creation, a resize or the Preferences dialog
constexpr int kHintTogglePeriod = 300; // after the View menu's switch
constexpr int kHintFrameId = 9;
constexpr int kHintWidth = 480;
constexpr int kHintHeight = 150;

class HintClient : public RecordWindow<MainWindowState> {
  public:
    HintClient(MainWindowState* state, QWidget* parent);

    // Shows the published hint when it differs from the one shown.
    void timer(int id) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Creates the hidden frame, its "Gaide" client and the text, stores them in
// the state and places the frame as hintsOn asks.
void CreateHintWindow(MainWindowState& state);

// The Preferences dialog's switch: on places the frame at x 5, activated,
// and forces the current hint to be redrawn within one tick; off hides it.
void SetHintWindowFromPreferences(MainWindowState& state, bool on);

// The View menu's switch of a document window (for the running program only).
void ToggleHintWindow(MainWindowState& state);

// The close box: hides the window until it is switched on again.
void CloseHintWindow(MainWindowState& state);

// At application close.
void DestroyHintWindow(MainWindowState& state);

} // namespace kv
