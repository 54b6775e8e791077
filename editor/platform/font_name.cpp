/*
 * Splits a size and face name at the first dot and applies them to a copy of the application font,
 * which supplies whatever the text leaves out.
 */
#include "font_name.h"

#include <QApplication>

namespace kv {

QFont FontFromNameSize(const QString& nameSize) {
    const qsizetype dot = nameSize.indexOf(QLatin1Char('.'));
    bool numeric = false;
    // "8.Helv" gives 8 points and "Helv"; without a number before the dot, the whole text is the
    // family.
    const int points = dot > 0 ? nameSize.left(dot).toInt(&numeric) : 0;
    QFont font = QApplication::font();
    QString family = numeric ? nameSize.mid(dot + 1) : nameSize;
    if (family == QLatin1String("Helv") || family == QLatin1String("WarpSans") ||
        family == QLatin1String("System Proportional")) {
        font.setStyleHint(QFont::SansSerif);
        family = QStringLiteral("DejaVu Sans");
    } else if (family == QLatin1String("Tms Rmn")) {
        font.setStyleHint(QFont::Serif);
        family = QStringLiteral("DejaVu Serif");
    }
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    // A size of 0 or less keeps the application's size.
    if (numeric && points > 0) {
        font.setPointSize(points);
    }
    return font;
}

} // namespace kv
