// The formula fields tell what went wrong: after each rendering, a formula
// that gave the evaluator's message at some grid point gets a tinted field
// and a tooltip with the message, its meaning and where; the next rendering
// without it clears them.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace veltrane {

class TControl_Panel;
class TPlotter;

class TFormulaFeedbackView : public QObject {
  Q_OBJECT

 public:
  static inline const QColor kTint{255, 214, 214};

  TFormulaFeedbackView(TControl_Panel& Panel, const TPlotter& Plotter);

  // Tints the formula fields as the last rendering's feedback says.
  void Show();

 private:
  void HandlerFinished(const QString& Handler);

  TControl_Panel& panel_;
  const TPlotter& plotter_;
};

}  // namespace veltrane
