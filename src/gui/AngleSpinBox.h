// An integer spin box whose value is its text, as typed: a value outside the
// range is kept until the arrows, the Up and Down keys or the focus leaving
// pull it in, and every change of the text is reported.
#pragma once

#include <QAbstractSpinBox>
#include <QString>

namespace veltrane {

class TAngleSpinBox : public QAbstractSpinBox {
  Q_OBJECT

 public:
  // The initial value is set before anyone listens: it raises no Changed.
  TAngleSpinBox(int Minimum, int Maximum, int Step, int InitialValue, QWidget* Parent = nullptr);

  // The integer the text spells, or the minimum when it spells none; not
  // pulled into range.
  int Value() const;

  // Replaces the text as typing it would: Changed if it differs.
  void SetText(const QString& Text);

 signals:
  // Every change of the text: typing, the arrows, the pull into range.
  void Changed();
  // A keystroke was refused (and the bell rung).
  void Refused();

 protected:
  QValidator::State validate(QString& Input, int& Pos) const override;
  void fixup(QString& Input) const override;
  void stepBy(int Steps) override;
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

 private:
  bool IsAccepted(QChar C) const;
  QString SteppedText(int Steps) const;
  void SetValueText(long long Value);

  int minimum_;
  int maximum_;
  int step_;
};

}  // namespace veltrane
