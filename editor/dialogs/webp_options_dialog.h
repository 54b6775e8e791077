#pragma once
// The WebP options of an export (221): lossless, or lossy with a quality.

#include "dialog_entry.h"
#include "webp_file.h"

#include <QWidget>
#include <optional>

namespace kv {

namespace webp_options_dialog {

// Control ids (OK and Cancel are kDidOk and kDidCancel).
constexpr int kLosslessRadio = 101;
constexpr int kLossyRadio = 102;
constexpr int kQualitySpin = 103; // 0 to 100; lossy only

DialogEntry Entry();

} // namespace webp_options_dialog

// Runs the dialog showing initial; the settings OK chose, nothing on Cancel.
std::optional<WebpSettings> RunWebpOptionsDialog(QWidget* owner, const WebpSettings& initial);

} // namespace kv
