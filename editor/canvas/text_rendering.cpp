/*
 * Makes the text tool's font, measures text in it and draws that text as cells of ink or no ink.
 * Measuring and drawing share one layout, the baseline one descent above the bottom edge, so
 * RenderTextCells expects the size that MeasureTextBox gave for the same font and text.
 */
#include "text_rendering.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace kv {

int PointsToPels(int points) {
    // Adding 36, half of 72, rounds to the nearest pel: 11 points give (1056 + 36) / 72 = 15.
    return (points * kTextDotsPerInch + 36) / 72;
}

QFont TextToolFont(const QString& family, int points, uint32_t style) {
    QFont font(family);
    // Qt accepts only pixel sizes above 0, hence the lower limit of 1.
    font.setPixelSize(std::max(PointsToPels(points), 1));
    font.setBold((style & kFontBold) != 0);
    font.setItalic((style & kFontItalic) != 0);
    font.setUnderline((style & kFontUnderline) != 0);
    font.setStrikeOut((style & kFontStrikeOut) != 0);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool FontInstalled(const QFont& font) {
    const QString family = font.family();
    if (family.isEmpty())
        return false;
    // The font dialog starts on the desktop's own font, often a generic name
    // ("Sans Serif") that the font system resolves but does not list.
    return QFontDatabase::hasFamily(family) || family == QGuiApplication::font().family() ||
           family == QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() ||
           family == QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

TextBox MeasureTextBox(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height() + metrics.descent()};
}

std::vector<uint8_t> RenderTextCells(const QFont& font, const QString& text, int width,
                                     int height) {
    if (width < 1 || height < 1)
        return {};
    QImage picture(width, height, QImage::Format_Grayscale8);
    if (picture.isNull())
        return {};
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(0);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(0, height - QFontMetrics(font).descent()), text);
    }
    std::vector<uint8_t> cells(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row) {
        const uchar* line = picture.constScanLine(height - 1 - row);
        for (int column = 0; column < width; ++column)
            cells[size_t(row) * size_t(width) + size_t(column)] = line[column] >= 128 ? 1 : 0;
    }
    return cells;
}

} // namespace kv
