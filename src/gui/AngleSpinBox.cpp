#include "gui/AngleSpinBox.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

#include "gui/FocusLeave.h"
#include "panel/NumberFields.h"

namespace veltrane {

namespace {

// The editing shortcuts are no typed characters, whatever text a platform
// attaches to them (some send Ctrl+V with the text "v"): they go to the text,
// and a paste stands only if the whole text it gives is accepted.
bool IsEditingShortcut(const QKeyEvent& Event) {
  for (const QKeySequence::StandardKey key :
       {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::SelectAll,
        QKeySequence::Undo, QKeySequence::Redo}) {
    if (Event.matches(key)) return true;
  }
  return false;
}

}  // namespace

TAngleSpinBox::TAngleSpinBox(int Minimum, int Maximum, int Step, int InitialValue, QWidget* Parent)
    : QAbstractSpinBox(Parent), minimum_(Minimum), maximum_(Maximum), step_(Step) {
  lineEdit()->setText(QString::number(InitialValue));
  connect(lineEdit(), &QLineEdit::textChanged, this, &TAngleSpinBox::Changed);
}

int TAngleSpinBox::Value() const {
  return SpinValue(lineEdit()->text().toStdString());
}

bool TAngleSpinBox::IsAccepted(QChar C) const {
  const QString decimal = locale().decimalPoint();
  return (C >= u'0' && C <= u'9') || C == u'+' || C == u'-' || decimal.contains(C);
}

// Any text made of accepted characters stands as typed; the value is read
// from it only when needed, so "120", "" and "-" are all kept.
QValidator::State TAngleSpinBox::validate(QString& Input, int&) const {
  const bool accepted =
      std::all_of(Input.cbegin(), Input.cend(), [this](QChar C) { return IsAccepted(C); });
  return accepted ? QValidator::Acceptable : QValidator::Invalid;
}

// Nothing is corrected while typing: the text is the value.
void TAngleSpinBox::fixup(QString&) const {}

// The text a step gives: the value read plus the steps, pulled into range.
QString TAngleSpinBox::SteppedText(int Steps) const {
  const long long stepped = static_cast<long long>(Value()) + static_cast<long long>(Steps) * step_;
  return QString::number(std::clamp<long long>(stepped, minimum_, maximum_));
}

void TAngleSpinBox::SetText(const QString& Text) {
  lineEdit()->setText(Text);
}

void TAngleSpinBox::SetValueText(long long Value) {
  lineEdit()->setText(QString::number(Value));  // raises Changed only if the text differs
}

void TAngleSpinBox::stepBy(int Steps) {
  lineEdit()->setText(SteppedText(Steps));
  selectAll();
}

// A direction is open whenever a step that way would change the text: out of
// range both directions pull the value in, and so does a text such as "" or
// "+90" that spells a bound in another way.
QAbstractSpinBox::StepEnabled TAngleSpinBox::stepEnabled() const {
  const QString text = lineEdit()->text();
  StepEnabled enabled = StepNone;
  if (SteppedText(+1) != text) enabled |= StepUpEnabled;
  if (SteppedText(-1) != text) enabled |= StepDownEnabled;
  return enabled;
}

void TAngleSpinBox::keyPressEvent(QKeyEvent* Event) {
  const QString text = Event->text();
  const bool refusedCharacter = !IsEditingShortcut(*Event) && text.size() == 1 &&
                                text.front().isPrint() && !IsAccepted(text.front());
  const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
  if (refusedCharacter || enter) {
    // Enter is a refused key too: it goes nowhere, not even to the window.
    QApplication::beep();
    Event->accept();
    emit Refused();
    return;
  }
  if (Event->key() == Qt::Key_PageUp || Event->key() == Qt::Key_PageDown) {
    Event->ignore();  // only the Up and Down keys step
    return;
  }
  QAbstractSpinBox::keyPressEvent(Event);
}

// Leaving the box pulls an out-of-range value to the nearest bound.
void TAngleSpinBox::focusOutEvent(QFocusEvent* Event) {
  if (LeavesControl(*Event)) {
    const int value = Value();
    if (value < minimum_) SetValueText(minimum_);
    if (value > maximum_) SetValueText(maximum_);
  }
  QAbstractSpinBox::focusOutEvent(Event);
}

// The wheel does not step the box: only the arrows and the keys do.
void TAngleSpinBox::wheelEvent(QWheelEvent* Event) {
  Event->ignore();
}

}  // namespace veltrane
