/*
 * Draws a grid of cells and turns clicks and keys into selection changes and notifications. The
 * cells lie row by row in one vector, and item() converts the 1-based row and column, giving null
 * outside the grid; setters, selection and hit testing rely on that null. Mouse positions pass
 * through cellAt, while arrow keys step from the current selection. A new selection is stored
 * before the target is notified, so the target can read it back.
 */
#include "value_set.h"

#include "notifications.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kv {

// At least one row and column are forced, so the initial selection (1, 1) exists and the divisions
// by rows_ and columns_ have a non-zero divisor. items_ is sized from both and must stay declared
// after them.
ValueSet::ValueSet(int rows, int columns, QWidget* parent)
    : QWidget(parent), rows_(std::max(rows, 1)), columns_(std::max(columns, 1)),
      items_(static_cast<size_t>(rows_) * static_cast<size_t>(columns_)) {
    setFocusPolicy(Qt::StrongFocus);
}

ValueSet::Item* ValueSet::item(int row, int column) {
    if (row < 1 || row > rows_ || column < 1 || column > columns_) {
        return nullptr;
    }
    // With 3 columns, row 2 column 1 is index 3.
    return &items_[static_cast<size_t>((row - 1) * columns_ + (column - 1))];
}

const ValueSet::Item* ValueSet::item(int row, int column) const {
    // Shares the bounds check with the other overload, which itself modifies nothing.
    return const_cast<ValueSet*>(this)->item(row, column);
}

void ValueSet::setItemText(int row, int column, const QString& text) {
    if (Item* cell = item(row, column)) {
        cell->text = text;
        cell->hasColour = false;
        update();
    }
}

// The text is kept under the colour, so itemText still returns it; setItemText switches the cell
// back to text.
void ValueSet::setItemColour(int row, int column, Rgb24 colour) {
    if (Item* cell = item(row, column)) {
        cell->colour = colour;
        cell->hasColour = true;
        update();
    }
}

QString ValueSet::itemText(int row, int column) const {
    const Item* cell = item(row, column);
    return cell != nullptr ? cell->text : QString();
}

// A position outside the grid leaves the selection as it was.
void ValueSet::select(int row, int column) {
    if (item(row, column) != nullptr) {
        selectedRow_ = row;
        selectedColumn_ = column;
        update();
    }
}

void ValueSet::setTarget(NotificationTarget* target, int id) {
    target_ = target;
    id_ = id;
}

// Edges are scaled from the full size instead of adding up a fixed cell size, which spreads the
// remainder and leaves no gaps: width 100 with 3 columns has edges 0, 33, 66 and 100.
QRect ValueSet::cellRect(int row, int column) const {
    const int x0 = (column - 1) * width() / columns_;
    const int x1 = column * width() / columns_;
    const int y0 = (row - 1) * height() / rows_;
    const int y1 = row * height() / rows_;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool ValueSet::cellAt(const QPoint& point, int& row, int& column) const {
    if (!rect().contains(point) || width() == 0 || height() == 0) {
        return false;
    }
    // At width 90 with 3 columns, x = 59 gives 177 / 90 = 1, so column 2. As x is at most width -
    // 1, the result cannot exceed columns_.
    column = point.x() * columns_ / width() + 1;
    row = point.y() * rows_ / height() + 1;
    return item(row, column) != nullptr;
}

void ValueSet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    for (int row = 1; row <= rows_; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            const QRect cell = cellRect(row, column);
            const Item* it = item(row, column);
            if (it->hasColour) {
                // Inset by one pixel so that the selection frame has room around the colour.
                painter.fillRect(cell.adjusted(1, 1, -1, -1), ToQColor(it->colour));
            } else {
                painter.setPen(palette().text().color());
                painter.drawText(cell, Qt::AlignCenter, it->text);
            }
            if (row == selectedRow_ && column == selectedColumn_) {
                painter.setPen(palette().highlight().color());
                // drawRect with a one-pixel pen covers one pixel more than the rectangle's size,
                // so it is shrunk to stay inside the cell.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void ValueSet::mousePressEvent(QMouseEvent* event) {
    int row = 0;
    int column = 0;
    if (cellAt(event->position().toPoint(), row, column)) {
        select(row, column);
        notify(notify::kValueSetSelect);
    }
}

// Qt delivers an ordinary press before the double click, so the target hears kValueSetSelect first
// and then kValueSetEnter.
void ValueSet::mouseDoubleClickEvent(QMouseEvent* event) {
    int row = 0;
    int column = 0;
    if (cellAt(event->position().toPoint(), row, column)) {
        select(row, column);
        notify(notify::kValueSetEnter);
    }
}

void ValueSet::keyPressEvent(QKeyEvent* event) {
    int row = selectedRow_;
    int column = selectedColumn_;
    switch (event->key()) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        notify(notify::kValueSetEnter);
        event->ignore(); // and on to the dialog, whose default button it presses
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Stepping off the grid does nothing and does not wrap: Left in column 1 asks for column 0,
    // which item() rejects.
    if (item(row, column) != nullptr) {
        select(row, column);
        notify(notify::kValueSetSelect);
    }
}

void ValueSet::notify(int code) {
    if (target_ != nullptr) {
        target_->control(id_, code);
    }
}

} // namespace kv
