#pragma once
// The application extension dialog (205): identifier, authentication code
// and data of an application extension block.

#include "dialog_entry.h"
#include "property_choices.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace application_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kIdentifierEntry = 122;
constexpr int kAuthCodeEntry = 123;
constexpr int kDataMle = 160; // the data, escaped

// Frame, title and layout description of the dialog.
DialogEntry Entry();

} // namespace application_dialog

// Runs the dialog on an application extension block: OK answers with the
// three fields as edited (ApplyApplication writes them), Cancel with nothing.
std::optional<ApplicationChoice> RunApplicationDialog(QWidget* owner,
                                                      const ApplicationBlock& block);

} // namespace kv
