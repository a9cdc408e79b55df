/*
 * Drives a real control panel from test code and records what it does. The hooks and the
 * HandlerStarted connection fill the fixture's public lists and its run log while handlers
 * execute, and the accessors at the end filter that log. The free functions play the user, by key
 * presses or by a click on a message box.
 */
#include "PanelFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "gui/AngleSpinBox.h"

namespace veltrane {

// The hooks and the connection hold this, so a fixture must stay where it was built. The panel
// works on the plotter by reference, so plotter_ is made first and, being declared first,
// destroyed last.
TPanelFixture::TPanelFixture(bool RealErrorBox) : plotter_(std::make_unique<TPlotter>()) {
  TPanelHooks hooks;
  if (!RealErrorBox) hooks.ShowError = [this](const QString& Message) { Errors << Message; };
  hooks.Sleep = [this](int Milliseconds) {
    Sleeps.push_back(Milliseconds);
    // The pause is recorded before OnSleep runs, so the callback already finds it in Sleeps.
    if (OnSleep) OnSleep();
  };
  hooks.EndProgram = [this](int Status) {
    EndStatus = Status;
    ViewVisibleAtEnd = View().isVisible();
  };
  panel_ = std::make_unique<TControl_Panel>(*plotter_, hooks);
  QObject::connect(panel_.get(), &TControl_Panel::HandlerStarted,
                   [this](const QString& Handler, const TPanelState& Panel) {
                     // The texts are copied, so later edits to the panel leave the logged run as
                     // it was.
                     runs_.push_back({Handler, Panel});
                   });
}

std::vector<uint8_t> RasterRows(const TDraw3D& Draw3D) {
  std::vector<uint8_t> rows;
  for (int32_t y = 0; y < Draw3D.Height(); ++y) {
    const uint8_t* row = Draw3D.ScanLine(y);
    // Only the pixels' bytes are taken: 600 pixels give 1800 bytes a row, however far apart the
    // rows lie.
    rows.insert(rows.end(), row, row + 3 * static_cast<size_t>(Draw3D.Width()));
  }
  return rows;
}

// Taking the focus can itself run SetY2 ahead of Plocha, if EditX1, EditX2 or EditY1 had it in the
// active window.
void ChangeAngle(TPanelFixture& Fixture) {
  auto* box = Fixture.Control<TAngleSpinBox>("SpinEditAlfa");
  box->setFocus(Qt::TabFocusReason);
  QTest::keyClick(box, Qt::Key_Up);
}

// Call it before the action that opens the box, as that action blocks. The timer belongs to qApp
// and looks every 10 ms until a box is visible; Text must live until then, and the box must have
// Button.
void AnswerNextMessageBox(QMessageBox::StandardButton Button, QString* Text) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, Button, Text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    if (Text != nullptr) *Text = box->text();
    // The timer is stopped before the click, so that an event loop started by the click cannot
    // fire it again.
    timer->stop();
    timer->deleteLater();
    box->button(Button)->click();
  });
  timer->start();
}

// The callbacks use Answer, Questions and Shown, which are constructed after Files, so no question
// may be asked during construction.
TDesktopFixture::TDesktopFixture()
    : Files(
          Fixture.Panel(),
          [this](bool ForSaving, const QString&) {
            Questions << (ForSaving ? "save" : "open");
            return Answer;
          },
          [this](const QString& Title, const QString&) { Shown << Title; }),
      History(Fixture.Panel()),
      Menus(Fixture.Panel(), Files, History) {}

bool TPanelFixture::ShowActive() {
  panel_->show();
  panel_->activateWindow();
  return QTest::qWaitForWindowActive(panel_.get());
}

QStringList TPanelFixture::Handlers() const {
  QStringList names;
  for (const THandlerRun& run : runs_)
    names << run.Handler;
  return names;
}

QStringList TPanelFixture::SpinAlfaTexts() const {
  QStringList texts;
  for (const THandlerRun& run : runs_) {
    // Other handlers are passed over: a log of SetY2 and Plocha gives one text.
    if (run.Handler == "Plocha") texts << QString::fromStdString(run.Panel.SpinEditAlfa);
  }
  return texts;
}

}  // namespace veltrane
