#pragma once
// The application extension dialog (205): identifier, authentication code
// and data of an application extension block.

#include "dialog_entry.h"

#include <QWidget>

namespace kv {

class ChangeStep;
struct DocumentSlot;

namespace application_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kIdentifierEntry = 122;
constexpr int kAuthCodeEntry = 123;
constexpr int kDataMle = 160; // the data, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace application_dialog

// Runs the dialog on the slot's selected block, an application extension.
// OK stores what changed as one step of the document's history and returns
// 1; Cancel changes nothing and returns 0.
int RunApplicationDialog(QWidget* owner, DocumentSlot& slot);
// The same, recording into a step the caller holds and commits.
int RunApplicationDialog(QWidget* owner, DocumentSlot& slot, ChangeStep& step);

} // namespace kv
