#pragma once
// Warning boxes and the one way failures reach the user: ReportError turns
// the process-wide error state (LastError, LastFileName) into one warning
// box with a catalogue text, then clears the state.

#include "error_messages.h"

#include <QWidget>
#include <cstdint>

namespace kv {

// Owner of boxes shown with owner nullptr: the main client once it exists.
void SetDefaultMessageBoxOwner(QWidget* owner);
QWidget* DefaultMessageBoxOwner();

// While a box is up, bit 7 of this cell is set (the main window's
// messageBoxActive field); nullptr: nothing is marked.
void SetMessageBoxActiveCell(uint8_t* cell);
constexpr uint8_t kMessageBoxActiveBit = 0x80;

// Modal warning box with the catalogue's warning caption.
void ShowMessageBox(QWidget* owner, const char* text);
void ShowMessageBoxF(QWidget* owner, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A code other than 0 first becomes LastError. Shows the message for
// LastError (with LastFileName on a second line for file errors), empties
// LastFileName, sets LastError to 0; returns 1 in every case.
int ReportError(QWidget* owner, int32_t code);

} // namespace kv
