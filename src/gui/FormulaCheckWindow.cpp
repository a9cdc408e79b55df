/*
 * Shows how the panel's formulas are understood, as HTML rebuilt from nothing on each change.
 * Refresh is the one path: it takes a single copy of the panel's state, reports on the three
 * formulas, appends the number field warnings and replaces the whole text. Edits, finished
 * handlers and the window's own showing all lead to it. Because a hidden window skips the work,
 * showing it must refresh again to catch up.
 */
#include "gui/FormulaCheckWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "calcul/Codepage.h"
#include "calcul/FormulaReadBack.h"
#include "gui/ControlPanel.h"
#include "gui/ViewWindow.h"
#include "panel/NumberFieldCheck.h"
#include "panel/PanelState.h"

namespace veltrane {

namespace {

constexpr int kGapBelowWindows = 8;

// Text is a pointer to member, so that one constant table serves whichever panel state Refresh has
// just read.
struct TCheckedFormula {
  const char* Name;  // as the panel labels it
  std::string TPanelState::*Text;
};

constexpr TCheckedFormula kCheckedFormulas[] = {
    {"x(r,s)", &TPanelState::EditRovX},
    {"y(r,s)", &TPanelState::EditRovY},
    {"z(r,s)", &TPanelState::EditRovZ},
};

// Typed text goes into HTML: without this, the "<" of a formula could open a tag and swallow what
// follows.
QString HtmlEscaped(const std::string& Utf8) {
  return QString::fromStdString(Utf8).toHtmlEscaped();
}

QString WarningParagraphs(const std::vector<std::string>& Warnings) {
  QString html;
  for (const std::string& warning : Warnings)
    html += "<p style='margin-left:16px; color:#9a3412'>&#9888; " + HtmlEscaped(warning) + "</p>";
  return html;
}

// One formula: as typed, its read-back, its warnings. The evaluator's texts
// are in its code page.
QString FormulaReport(const char* Name, const std::string& Formula) {
  const TFormulaReadBack readBack = ReadFormulaBack(Utf8ToCp1250(Formula));
  std::vector<std::string> warnings;
  warnings.reserve(readBack.Warnings.size());
  for (const std::string& warning : readBack.Warnings)
    warnings.push_back(Cp1250ToUtf8(warning));
  // Both places are filled in one call, so a "%1" or "%2" within the typed formula is left as it
  // is.
  QString html = QString("<p><b>%1 = </b><code>%2</code></p>").arg(Name, HtmlEscaped(Formula));
  if (!readBack.Text.empty()) {
    html += "<p style='margin-left:16px'>reads as <code><b>" + HtmlEscaped(readBack.Text) +
            "</b></code></p>";
  }
  if (warnings.empty()) return html + "<p style='margin-left:16px'>No trap.</p>";
  return html + WarningParagraphs(warnings);
}

}  // namespace

TFormulaCheckWindow::TFormulaCheckWindow(TControl_Panel& Panel, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), panel_(Panel) {
  setObjectName("FormulaCheckWindow");
  setWindowTitle(tr("Formula check"));
  // An open tool window must not keep the program running once its main windows are closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  report_ = new QTextEdit(this);
  report_->setObjectName("Report");
  report_->setReadOnly(true);
  report_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(report_);
  resize(560, 420);
  // The fields are looked up once, here: typing in a line edit added to the panel later would not
  // refresh the report.
  for (QLineEdit* edit : panel_.findChildren<QLineEdit*>())
    connect(edit, &QLineEdit::textChanged, this, &TFormulaCheckWindow::Refresh);
  connect(&panel_, &TControl_Panel::HandlerFinished, this, &TFormulaCheckWindow::Refresh);
  Refresh();
}

QAction* TFormulaCheckWindow::MakeOpeningAction(TControl_Panel& Panel, QObject* Owner) {
  auto* action = new QAction(tr("Formula &check\u2026"), Owner);
  action->setShortcut(QKeySequence(kShortcut));
  action->setShortcutContext(Qt::WindowShortcut);
  // The lambda keeps the pointer between triggers, hence mutable. Closing only hides the window,
  // so the next trigger finds the same one and does not place it anew; the pointer turns null if
  // the window is destroyed, and another is then made.
  QObject::connect(action, &QAction::triggered, &Panel,
                   [&Panel, window = QPointer<TFormulaCheckWindow>()]() mutable {
                     if (!window) {
                       window = new TFormulaCheckWindow(Panel, &Panel);
                       window->PlaceBelowPanel();
                     }
                     window->show();
                     window->raise();
                     window->activateWindow();
                   });
  Panel.addAction(action);
  if (Panel.ViewWindow() != nullptr) Panel.ViewWindow()->addAction(action);
  return action;
}

// Below the panel and the view window, as far as the panel's screen holds it.
void TFormulaCheckWindow::PlaceBelowPanel() {
  const QScreen* screen = panel_.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  int bottom = panel_.frameGeometry().bottom();
  if (panel_.ViewWindow() != nullptr)
    bottom = std::max(bottom, panel_.ViewWindow()->frameGeometry().bottom());
  QPoint place(panel_.frameGeometry().left(), bottom + kGapBelowWindows);
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow. With a room from 0 to 1919 and a width of 560, a panel at 1500 puts the window at 1359;
  // a room ending at 399 gives -161, raised to 0.
  place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - width())));
  place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
  move(place);
}

QString TFormulaCheckWindow::Text() const {
  return report_->toPlainText();
}

void TFormulaCheckWindow::Refresh() {
  if (!isVisible()) return;
  const TPanelState panel = panel_.PanelState();
  QString html;
  for (const TCheckedFormula& field : kCheckedFormulas)
    html += FormulaReport(field.Name, panel.*field.Text);
  html += "<p><b>" + tr("Number fields") + "</b></p>";
  const std::vector<std::string> warnings = NumberFieldWarnings(panel);
  html += warnings.empty() ? "<p style='margin-left:16px'>" + tr("Each holds a number.") + "</p>"
                           : WarningParagraphs(warnings);
  report_->setHtml(html);
}

void TFormulaCheckWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  Refresh();
}

}  // namespace veltrane
