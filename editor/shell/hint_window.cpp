/*
 * Shows the text of state.hintNumber in a small yellow floating window. Other code only writes the
 * number; a timer compares it with shownHintNumber and replaces the label's text when they differ.
 * The kPanelHints bit of state.hintsOn says whether the window is on, and the timer stops when it
 * is hidden. CreateHintWindow has to run before the functions that show or hide, since they use
 * the frame and client pointers it stores in the state.
 */
#include "hint_window.h"

#include "font_name.h"
#include "frame_flags.h"
#include "frame_window.h"
#include "icon_pictures.h"
#include "message_catalogue.h"
#include "tivala_messages.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

namespace kv {

namespace {

constexpr char kHintFont[] = "8.Helv";

void PlaceShown(MainWindowState& state, int x, bool activate) {
    state.hintFrame->setFrameGeometry(PmRect{x, state.screenHeight - 160, kHintWidth, kHintHeight});
    state.hintFrame->show();
    state.hintFrame->raise();
    if (activate) {
        state.hintFrame->activateWindow();
    }
}

void Hide(MainWindowState& state) {
    state.hintClient->stopTimer(kHintTimer);
    state.hintFrame->hideToZero();
}

} // namespace

HintClient::HintClient(MainWindowState* state, QWidget* parent)
    : RecordWindow<MainWindowState>("Gaide", state, parent) {}

void HintClient::timer(int) {
    MainWindowState& state = *record();
    if ((state.hintsOn & kPanelHints) == 0 || state.hintNumber == state.shownHintNumber) {
        return;
    }
    state.shownHintNumber = state.hintNumber;
    state.hintText->setText(QString::fromUtf8(MessageText(state.hintNumber)));
}

void HintClient::resizeEvent(QResizeEvent* event) {
    MainWindowState& state = *record();
    // The label is stored in the state only near the end of CreateHintWindow, so a resize during
    // creation finds none.
    if (state.hintText != nullptr) {
        state.hintText->setGeometry(rect());
    }
    // A width of 0 counts as hidden and needs no polling. Any other resize asks for kHintPeriod,
    // even when ToggleHintWindow had chosen its own period.
    if (width() != 0) {
        startTimer(kHintTimer, kHintPeriod);
    } else {
        stopTimer(kHintTimer);
    }
    Window::resizeEvent(event);
}

void CreateHintWindow(MainWindowState& state) {
    auto* frame = new FrameWindow(
        frame::kTitleBar | frame::kSysMenu | frame::kBorder | frame::kIcon, nullptr);
    frame->setTitle(QString::fromUtf8(MessageText(MSG_TITLE_HINT_WINDOW)));
    frame->setWindowIcon(QIcon(QPixmap::fromImage(DrawIcon(kHintIcon))));
    auto* client = new HintClient(&state, nullptr);
    frame->setClient(client);

    auto* text = new QLabel(client);
    text->setWordWrap(true);
    text->setMargin(4);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setAutoFillBackground(true);
    QPalette colours = text->palette();
    colours.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    colours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x00));
    text->setPalette(colours);
    text->setFont(FontFromNameSize(QString::fromLatin1(kHintFont)));
    text->setGeometry(client->rect());

    state.hintFrame = frame;
    state.hintClient = client;
    state.hintText = text;
    // The handler holds the state by reference, so the state has to outlive the frame.
    frame->setCloseHandler([&state] { CloseHintWindow(state); });

    if (state.hintsOn & kPanelHints) {
        PlaceShown(state, 5, true);
    } else {
        Hide(state);
    }
}

void SetHintWindowFromPreferences(MainWindowState& state, bool on) {
    if (on) {
        state.hintsOn |= kPanelHints;
        PlaceShown(state, 5, true);
        // With -1 as the number shown, the next tick finds a difference and sets the text even if
        // hintNumber has not changed meanwhile.
        state.shownHintNumber = -1;
        state.hintClient->startTimer(kHintTimer, kHintPeriod);
    } else {
        state.hintsOn &= ~kPanelHints;
        Hide(state);
    }
}

void ToggleHintWindow(MainWindowState& state) {
    state.hintsOn ^= kPanelHints;
    if (state.hintsOn & kPanelHints) {
        PlaceShown(state, 0, false);
        // Replaces the last hint by number 0, which the first tick shows unless another window
        // publishes a number before it.
        state.hintNumber = 0;
        state.shownHintNumber = -1;
        state.hintClient->startTimer(kHintTimer, kHintTogglePeriod);
    } else {
        Hide(state);
    }
}

void CloseHintWindow(MainWindowState& state) {
    Hide(state);
    // The window can only be closed while it is on, so this clears the bit;
    // the preference stays, and the window comes back at the next start.
    state.hintsOn ^= kPanelHints;
}

void DestroyHintWindow(MainWindowState& state) {
    if (state.hintFrame == nullptr) {
        return;
    }
    // The timer is stopped while the client still exists. Afterwards the pointers are cleared, so
    // a second call returns at the check above.
    state.hintClient->stopTimer(kHintTimer);
    delete state.hintFrame;
    state.hintFrame = nullptr;
    state.hintClient = nullptr;
    state.hintText = nullptr;
}

} // namespace kv
