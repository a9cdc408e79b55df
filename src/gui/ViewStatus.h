// The view window's status bar says what the last rendering did: the facets
// drawn and the time it took, "Pausing…" while the progressive rendering
// waits, the first formula message in the user's words with its r and s,
// and for a fault, the formula or the fields it arose from, by the labels
// the panel shows. Copy picture says there that it copied. The message
// boxes stay as they are; this is said besides.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "common/FloatError.h"
#include "panel/PanelState.h"

namespace veltrane {

class TControl_Panel;
class TPlotter;

class TViewStatus : public QObject {
  Q_OBJECT

 public:
  TViewStatus(TControl_Panel& Panel, const TPlotter& Plotter);

  // What the status bar says, and its tooltip.
  QString Text() const;
  QString Tip() const;

 private:
  void Started(const QString& Handler, const TPanelState& Panel);
  void Failed(const QString& Handler, const QString& Message, const TFaultPlace* Place);
  void Finished();
  // Shows Text at once (the renderings hold the user-interface thread), and
  // Whole, or Text, in the bar's tooltip.
  void Say(const QString& Text, const QString& Whole = {});

  TControl_Panel& panel_;
  const TPlotter& plotter_;
  TPanelState rendered_;  // the texts of the rendering under way
  QElapsedTimer clock_;
  QString fault_;  // the rendering's fault in words, empty when none
  bool finish_queued_ = false;
};

}  // namespace veltrane
