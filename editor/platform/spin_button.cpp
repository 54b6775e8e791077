/*
 * Maps a spin box's numbers to a list of texts through QSpinBox's conversion hooks. While the list
 * is empty each hook defers to QSpinBox; once filled, the value is an index into it.
 */
#include "spin_button.h"

#include <QLineEdit>

namespace kv {

SpinButton::SpinButton(QWidget* parent) : QSpinBox(parent) {
    setRange(0, 0);
}

void SpinButton::setTextArray(const QStringList& texts) {
    texts_ = texts;
    // Three texts give the range 0 to 2.
    setRange(0, texts_.isEmpty() ? 0 : static_cast<int>(texts_.size()) - 1);
    setValue(0);
    // The value may be 0 before and after while its text differs, so the text is written
    // explicitly.
    lineEdit()->setText(textFromValue(value()));
}

QString SpinButton::textFromValue(int value) const {
    if (texts_.isEmpty()) {
        return QSpinBox::textFromValue(value);
    }
    return value >= 0 && value < texts_.size() ? texts_[value] : QString();
}

int SpinButton::valueFromText(const QString& text) const {
    if (texts_.isEmpty()) {
        return QSpinBox::valueFromText(text);
    }
    const qsizetype index = texts_.indexOf(text.trimmed());
    // Unknown text keeps the current value; with duplicate texts the first index wins.
    return index >= 0 ? static_cast<int>(index) : value();
}

QValidator::State SpinButton::validate(QString& input, int& pos) const {
    if (texts_.isEmpty()) {
        return QSpinBox::validate(input, pos);
    }
    if (texts_.contains(input.trimmed())) {
        return QValidator::Acceptable;
    }
    // A beginning of some text lets typing go on. With "Red" and "Green", "Gr" is Intermediate but
    // "gr" is Invalid, as case counts.
    for (const QString& text : texts_) {
        if (text.startsWith(input.trimmed())) {
            return QValidator::Intermediate;
        }
    }
    return QValidator::Invalid;
}

} // namespace kv
