/*
 * Collects the screen and style sizes on the first call and returns a reference to that same
 * record afterwards. The first call needs a QApplication, since it asks the style and builds a
 * menu bar.
 */
#include "system_metrics.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace kv {

namespace {

SystemMetrics QueryMetrics() {
    SystemMetrics metrics;
    // Without a screen both screen sizes stay 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        metrics.screenWidth = screen->geometry().width();
        metrics.screenHeight = screen->geometry().height();
    }
    const QStyle* style = QApplication::style();
    // The style gives one thickness for scroll bars, used as the width of vertical and the height
    // of horizontal ones.
    const int scrollExtent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    metrics.vScrollWidth = scrollExtent;
    metrics.hScrollHeight = scrollExtent;
    // 18 is a lower limit: a style's 24 stays, 14 becomes 18.
    metrics.titleBarHeight = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), 18);
    QMenuBar probe;
    // An empty bar is lower than one with items, which would then not fit.
    probe.addAction(QStringLiteral("X"));
    metrics.menuHeight = std::max(probe.sizeHint().height(), 18);
    // Border sizes are fixed here and do not follow the style.
    metrics.borderWidth = 1;
    metrics.borderHeight = 1;
    metrics.sizeBorderWidth = 4;
    metrics.sizeBorderHeight = 4;
    return metrics;
}

} // namespace

const SystemMetrics& CurrentSystemMetrics() {
    static const SystemMetrics metrics = QueryMetrics();
    return metrics;
}

} // namespace kv
