#pragma once
// A numeric spin button that can instead show an array of texts (the value is
// then the index of the text shown).

#include <QSpinBox>
#include <QStringList>

namespace kv {

class SpinButton : public QSpinBox {
    Q_OBJECT

  public:
    explicit SpinButton(QWidget* parent);
    void setTextArray(const QStringList& texts);
    const QStringList& textArray() const { return texts_; }

  protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

  private:
    QStringList texts_;
};

} // namespace kv
