#pragma once
// A grid of cells, each showing a text or a colour; one cell is selected.
// Rows and columns count from 1, as the window system's value set does.

#include "notification_target.h"
#include "rgb24.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace kv {

class ValueSet : public QWidget {
    Q_OBJECT

  public:
    ValueSet(int rows, int columns, QWidget* parent);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    void setItemText(int row, int column, const QString& text);
    void setItemColour(int row, int column, Rgb24 colour);
    QString itemText(int row, int column) const;
    void select(int row, int column); // no notification
    int selectedRow() const { return selectedRow_; }
    int selectedColumn() const { return selectedColumn_; }
    // Where notifications go (kv::notify::kValueSetSelect / kValueSetEnter).
    void setTarget(NotificationTarget* target, int id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Item {
        QString text;
        Rgb24 colour = 0;
        bool hasColour = false;
    };
    Item* item(int row, int column);
    const Item* item(int row, int column) const;
    QRect cellRect(int row, int column) const;
    bool cellAt(const QPoint& point, int& row, int& column) const;
    void notify(int code);

    int rows_;
    int columns_;
    std::vector<Item> items_;
    int selectedRow_ = 1;
    int selectedColumn_ = 1;
    NotificationTarget* target_ = nullptr;
    int id_ = -1;
};

} // namespace kv
