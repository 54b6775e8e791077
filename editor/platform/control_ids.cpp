/*
 * Keeps each control's number as a dynamic property on the widget itself, so a lookup walks the
 * descendants and compares properties.
 */
#include "control_ids.h"

#include <QVariant>

namespace kv {

namespace {
constexpr const char* kIdProperty = "kvControlId";
}

void SetControlId(QWidget* control, int id) {
    control->setProperty(kIdProperty, id);
}

int ControlId(const QWidget* control) {
    const QVariant value = control->property(kIdProperty);
    return value.isValid() ? value.toInt() : kNoControlId;
}

QWidget* ControlFromId(const QWidget* parent, int id) {
    if (parent == nullptr) {
        return nullptr;
    }
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // A widget without a number reads as kNoControlId, so asking for -1 finds the first
        // unnumbered descendant.
        if (ControlId(child) == id) {
            return child;
        }
    }
    return nullptr;
}

} // namespace kv
