#pragma once
// Controls are found by the number their dialog or owner gives them.

#include <QWidget>

namespace kv {

constexpr int kNoControlId = -1;

void SetControlId(QWidget* control, int id);
int ControlId(const QWidget* control); // kNoControlId when none was given
// The first descendant of parent with this id, or nullptr.
QWidget* ControlFromId(const QWidget* parent, int id);

} // namespace kv
