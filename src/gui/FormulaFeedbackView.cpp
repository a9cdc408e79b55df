/*
 * Carries the plotter's feedback to the panel's formula fields. A finished rendering handler
 * triggers Show, which walks the three formulas and either tints or resets each field, so no state
 * is kept here between renderings.
 */
#include "gui/FormulaFeedbackView.h"

#include <QLineEdit>
#include <QPalette>

#include "engine/Plotter.h"
#include "gui/ControlPanel.h"
#include "output/FeedbackText.h"

namespace veltrane {

namespace {

// In the order of the plotter's feedback, index for index; the panel must hold a QLineEdit of each
// name.
constexpr const char* kFormulaFields[kFormulaCount] = {"EditRovX", "EditRovY", "EditRovZ"};

void ShowTrouble(QLineEdit& Edit, const TFormulaTrouble& Trouble) {
  if (Trouble.Points == 0) {
    // A default palette sets no colour, so the field falls back to the inherited ones.
    Edit.setPalette(QPalette());
    Edit.setToolTip(QString());
    return;
  }
  QPalette tinted = Edit.palette();
  tinted.setColor(QPalette::Base, TFormulaFeedbackView::kTint);
  Edit.setPalette(tinted);
  Edit.setToolTip(QString::fromStdString(FeedbackText(Trouble)));
}

}  // namespace

TFormulaFeedbackView::TFormulaFeedbackView(TControl_Panel& Panel, const TPlotter& Plotter)
    : QObject(&Panel), panel_(Panel), plotter_(Plotter) {
  connect(&panel_, &TControl_Panel::HandlerFinished, this, &TFormulaFeedbackView::HandlerFinished);
}

void TFormulaFeedbackView::Show() {
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    ShowTrouble(*panel_.findChild<QLineEdit*>(kFormulaFields[formula]),
                plotter_.Feedback()[formula]);
  }
}

// Only the renderings evaluate the formulas.
void TFormulaFeedbackView::HandlerFinished(const QString& Handler) {
  if (Handler == "Plocha" || Handler == "Sroubuj") Show();
}

}  // namespace veltrane
