// The "Animate t" window: a slider for the panel's t between two ends, and
// Play, which sweeps it from the start to the end and starts again. Each
// move of the slider sets the panel's t and renders the whole surface once
// per pass of the event loop. An error is shown in the window, never in a
// message box, and stops the play; the program goes on.
#pragma once

#include <string>

#include <QString>
#include <QWidget>

#include "gui/OncePerPass.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace veltrane {

class TControl_Panel;

class TAnimateWindow : public QWidget {
  Q_OBJECT

 public:
  // The slider's steps from the start to the end, and the time between two
  // steps of the play: a sweep in about four seconds.
  static constexpr int kSteps = 100;
  static constexpr int kStepMilliseconds = 40;

  // A tool window of Parent's; shown by the caller.
  TAnimateWindow(TControl_Panel& Panel, QWidget* Parent);
  ~TAnimateWindow() override;

  // Puts the slider where the panel's t stands (at the nearer end when t is
  // not between them), leaving t as it is.
  void FollowPanel();

  void Play();
  void Pause();
  bool Playing() const;
  // One step of the play: the slider's next step, after the end the start.
  void Step();

  // The ends' texts are taken when their field is left or Enter is pressed.
  void TakeEnds();
  // The ends as taken.
  double Start() const { return start_; }
  double End() const { return end_; }

 protected:
  void hideEvent(QHideEvent* Event) override;

 private:
  void SliderMoved(int Position);
  void Render();
  void ShowT(const QString& Text);
  void ShowMessage(const QString& Message);

  TControl_Panel& panel_;
  QLineEdit* start_edit_;
  QLineEdit* end_edit_;
  QSlider* slider_;
  QLabel* t_label_;
  QPushButton* play_button_;
  QLabel* message_;
  QTimer* timer_;
  TOncePerPass render_;
  double start_ = 0;
  double end_ = 1;
  QString start_text_ = "0";  // the ends as taken
  QString end_text_ = "1";
  std::string shown_t_;  // the t under the slider
};

}  // namespace veltrane
