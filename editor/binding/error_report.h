#pragma once
// Warning boxes and the one way failures reach the user: ReportError turns
// an error code, or a file operation's result, into one warning box with the
// catalogue text of the code.

#include "error_codes.h"
#include "error_messages.h"
#include "file_result.h"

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

// Shows the message for the result's code (ErrorMessageFor), with its file
// name on a second line for file errors. Returns 1, so that a failing
// function can end with `return ReportError(...)`.
int ReportError(QWidget* owner, const FileResult& result);
// The same for an error that concerns no file.
int ReportError(QWidget* owner, ErrorCode code);

} // namespace kv
