#include "gui/ViewStatus.h"

#include <QAction>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>
#include <string>
#include <utility>

#include "engine/Plotter.h"
#include "gui/ControlPanel.h"
#include "gui/PictureActions.h"
#include "output/FaultText.h"
#include "output/FeedbackText.h"

namespace veltrane {

namespace {

constexpr const char* kFormulaLabels[kFormulaCount] = {"x(r,s)=", "y(r,s)=", "z(r,s)="};

// The panel's fields by the labels it shows them under.
std::string FieldLabel(const std::string& Key) {
  static const std::pair<const char*, const char*> kLabels[] = {
      {"r1", "r= from"},
      {"r2", "r= to"},
      {"s1", "s= from"},
      {"s2", "s= to"},
      {"x1", "x = from"},
      {"x2", "x = to"},
      {"y1", "y = from"},
      {"y2", "y = to"},
      {"distance", "Center Dist"},
      {"alpha", "Horizont. angle"},
      {"beta", "Vertical angle"},
      {"light-alpha", "Light, horizontal"},
      {"light-beta", "Light, vertical"},
  };
  for (const auto& [key, label] : kLabels)
    if (Key == key) return label;
  return Key;
}

// "z(r,s)= Záporný argument logaritmu at r = 0, s = 3.14", for the first
// formula that gave a message; empty when none did.
QString FirstFormulaMessage(const TFormulaFeedback& Feedback, TGloss Gloss) {
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    const std::string text = FeedbackText(Feedback[formula], Gloss);
    if (!text.empty())
      return QString("%1 %2").arg(kFormulaLabels[formula], QString::fromStdString(text));
  }
  return {};
}

}  // namespace

TViewStatus::TViewStatus(TControl_Panel& Panel, const TPlotter& Plotter)
    : QObject(&Panel), panel_(Panel), plotter_(Plotter) {
  connect(&panel_, &TControl_Panel::HandlerStarted, this, &TViewStatus::Started);
  connect(&panel_, &TControl_Panel::HandlerFailed, this, &TViewStatus::Failed);
  connect(panel_.ViewWindow(), &TViewWindow::Pausing, this, [this] { Say(tr("Pausing\u2026")); });
  if (TPictureActions* picture = panel_.PictureActions()) {
    connect(picture->CopyAction(), &QAction::triggered, this,
            [this] { Say(tr("Picture copied")); });
  }
}

QString TViewStatus::Text() const {
  return panel_.ViewWindow()->statusBar()->currentMessage();
}

QString TViewStatus::Tip() const {
  return panel_.ViewWindow()->statusBar()->toolTip();
}

// A rendering ends where the event loop takes over again: after the
// handler, or in the loop of its error box, after its fault was told.
void TViewStatus::Started(const QString& Handler, const TPanelState& Panel) {
  if (Handler != "Plocha" && Handler != "Sroubuj") return;
  rendered_ = Panel;
  fault_.clear();
  clock_.start();
  Say(tr("Drawing\u2026"));
  if (std::exchange(finish_queued_, true)) return;
  QTimer::singleShot(0, this, &TViewStatus::Finished);
}

void TViewStatus::Failed(const QString& Handler, const QString& Message, const TFaultPlace* Place) {
  if (Handler != "Plocha" && Handler != "Sroubuj") return;
  if (Place == nullptr) {
    fault_ = Message;
    return;
  }
  EFloatError placed(TFault::Refused, Message.toStdString());
  placed.SetPlace(*Place);
  fault_ = QString::fromStdString(
      FaultText(placed, rendered_, {.FormulaSource = {}, .FieldName = FieldLabel}));
}

void TViewStatus::Finished() {
  finish_queued_ = false;
  if (!fault_.isEmpty()) {
    Say(tr("Stopped: %1").arg(fault_));
    return;
  }
  const QString drawn = tr("%1 facets drawn in %2 ms")
                            .arg(QLocale().toString(plotter_.Stats().Facets))
                            .arg(clock_.elapsed());
  // A formula's message comes first, where the bar has room for its r and s;
  // the tooltip holds it with the message's meaning.
  const QString message = FirstFormulaMessage(plotter_.Feedback(), TGloss::Without);
  if (message.isEmpty()) {
    Say(drawn);
    return;
  }
  const QString separator(" \u2014 ");
  Say(message + separator + drawn,
      FirstFormulaMessage(plotter_.Feedback(), TGloss::With) + separator + drawn);
}

void TViewStatus::Say(const QString& Text, const QString& Whole) {
  QStatusBar* bar = panel_.ViewWindow()->statusBar();
  bar->showMessage(Text);
  bar->setToolTip(Whole.isEmpty() ? Text : Whole);  // where the bar is too narrow
  bar->repaint();
}

}  // namespace veltrane
