#include "gui/AnimateWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "gui/AnimationExportRow.h"
#include "gui/ControlPanel.h"
#include "gui/ErrorDisplay.h"
#include "panel/NumberFields.h"

namespace veltrane {

namespace {

// Where Value lies from Start (0) to End (1), held within them. Ends far
// apart are compared at half their size, whose difference stays finite.
double Fraction(double Value, double Start, double End) {
  double fraction = (Value - Start) / (End - Start);
  if (!std::isfinite(fraction)) fraction = (Value / 2 - Start / 2) / (End / 2 - Start / 2);
  if (!std::isfinite(fraction)) return 0;
  return std::clamp(fraction, 0.0, 1.0);
}

}  // namespace

TAnimateWindow::TAnimateWindow(TControl_Panel& Panel, QWidget* Parent)
    : QWidget(Parent, Qt::Tool), panel_(Panel), render_([this] { Render(); }) {
  setObjectName("AnimateWindow");
  setWindowTitle(tr("Animate t"));
  setAttribute(Qt::WA_QuitOnClose, false);

  start_edit_ = new QLineEdit(start_text_, this);
  start_edit_->setObjectName("StartEdit");
  end_edit_ = new QLineEdit(end_text_, this);
  end_edit_->setObjectName("EndEdit");
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("Slider");
  slider_->setRange(0, kSteps);
  slider_->setPageStep(kSteps / 10);
  slider_->setMinimumWidth(300);
  t_label_ = new QLabel(this);
  t_label_->setObjectName("TLabel");
  t_label_->setTextFormat(Qt::PlainText);
  play_button_ = new QPushButton(tr("Play"), this);
  play_button_->setObjectName("PlayButton");
  message_ = new QLabel(this);
  message_->setObjectName("Message");
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  timer_ = new QTimer(this);
  timer_->setInterval(kStepMilliseconds);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(tr("Start:"), this), 0, 0);
  grid->addWidget(start_edit_, 0, 1);
  grid->addWidget(new QLabel(tr("End:"), this), 0, 2);
  grid->addWidget(end_edit_, 0, 3);
  grid->addWidget(slider_, 1, 0, 1, 4);
  grid->addWidget(t_label_, 2, 0, 1, 3);
  grid->addWidget(play_button_, 2, 3);
  grid->addWidget(message_, 3, 0, 1, 4);
  grid->addWidget(new TAnimationExportRow(panel_, *this), 4, 0, 1, 4);

  for (QLineEdit* edit : {start_edit_, end_edit_})
    connect(edit, &QLineEdit::editingFinished, this, &TAnimateWindow::TakeEnds);
  connect(slider_, &QSlider::valueChanged, this, &TAnimateWindow::SliderMoved);
  connect(play_button_, &QPushButton::clicked, this, [this] { Playing() ? Pause() : Play(); });
  connect(timer_, &QTimer::timeout, this, &TAnimateWindow::Step);
  // Escape closes the window, as it closes a dialog.
  auto* close = new QAction(this);
  close->setShortcut(QKeySequence::Cancel);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
  // A rendering with another t (an undo, a panel file) moves the slider to it.
  connect(&panel_, &TControl_Panel::HandlerStarted, this,
          [this](const QString& Handler, const TPanelState& Rendered) {
            if ((Handler == "Plocha" || Handler == "Sroubuj") && Rendered.T != shown_t_)
              FollowPanel();
          });
  FollowPanel();
}

// A t the evaluator cannot read (too large) puts the slider at the start.
// A line edit that has the focus finishes its editing when it is destroyed,
// and by then this window is a QWidget only: its slot must not run.
TAnimateWindow::~TAnimateWindow() {
  for (QLineEdit* edit : {start_edit_, end_edit_})
    edit->disconnect(this);
}

void TAnimateWindow::FollowPanel() {
  const std::string t = panel_.PanelState().T;
  double fraction = 0;
  try {
    fraction = Fraction(ParseNumber(t), start_, end_);
  } catch (const std::exception&) {
  }
  const QSignalBlocker quiet(slider_);
  slider_->setValue(static_cast<int>(std::lround(fraction * kSteps)));
  ShowT(QString::fromStdString(t));
}

void TAnimateWindow::Play() {
  timer_->start();
  play_button_->setText(tr("Pause"));
}

void TAnimateWindow::Pause() {
  timer_->stop();
  play_button_->setText(tr("Play"));
}

bool TAnimateWindow::Playing() const {
  return timer_->isActive();
}

void TAnimateWindow::Step() {
  const int next = slider_->value() + 1;
  slider_->setValue(next > kSteps ? 0 : next);
}

// An end that is not a number, or ends that are equal, are refused: the
// previous ends come back into the fields and nothing else changes. Ends
// taken leave t as it is; the slider moves to it.
void TAnimateWindow::TakeEnds() {
  const QString startText = start_edit_->text().trimmed();
  const QString endText = end_edit_->text().trimmed();
  if (startText == start_text_ && endText == end_text_) return;
  const std::optional<double> start = ReadNumber(startText.toStdString());
  const std::optional<double> end = ReadNumber(endText.toStdString());
  QString refusal;
  if (!start) {
    refusal = tr("The start \"%1\" is not a number.").arg(startText);
  } else if (!end) {
    refusal = tr("The end \"%1\" is not a number.").arg(endText);
  } else if (*start == *end) {
    refusal = tr("The start and the end are equal.");
  }
  if (!refusal.isEmpty()) {
    start_edit_->setText(start_text_);
    end_edit_->setText(end_text_);
    ShowMessage(refusal + tr(" The ends stay %1 and %2.").arg(start_text_, end_text_));
    return;
  }
  start_ = *start;
  end_ = *end;
  start_text_ = startText;
  end_text_ = endText;
  ShowMessage({});
  FollowPanel();
}

void TAnimateWindow::hideEvent(QHideEvent* Event) {
  Pause();
  QWidget::hideEvent(Event);
}

// The text of the slider's value is the one the evaluator reads back as it.
void TAnimateWindow::SliderMoved(int Position) {
  const double t = std::lerp(start_, end_, static_cast<double>(Position) / kSteps);
  const std::string text = ExactNumberText(t);
  panel_.SetT(text);
  ShowT(QString::fromStdString(text));
  render_.Ask();
}

// Rendered as Plocha, so that the formula fields' feedback follows t.
void TAnimateWindow::Render() {
  const QString error = panel_.PlochaKeepingError();
  if (!error.isEmpty()) Pause();
  ShowMessage(error);
}

void TAnimateWindow::ShowT(const QString& Text) {
  shown_t_ = Text.toStdString();
  t_label_->setText(tr("t = %1").arg(Text));
}

// A message that quotes a long text is shortened as the error box shortens
// it, and shown whole in the tooltip.
// The window grows to show the message whole, wrapped to its width.
void TAnimateWindow::ShowMessage(const QString& Message) {
  message_->setText(ShownErrorText(Message));
  message_->setToolTip(Message);
  layout()->activate();
  const int needed = layout()->totalHeightForWidth(width());
  if (needed > height()) resize(width(), needed);
}

}  // namespace veltrane
