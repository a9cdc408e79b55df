#include "gui/AnimationExportRow.h"

#include <exception>
#include <optional>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

#include "gui/AnimateWindow.h"
#include "gui/ControlPanel.h"
#include "imagefile/WholeFile.h"
#include "output/AnimationExport.h"
#include "output/PictureExport.h"

namespace veltrane {

namespace {

// The wait cursor for as long as it lives.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

// The frames and their time start as Play sweeps: one frame a step of the
// slider, each shown as long as a step of the play.
TAnimationExportRow::TAnimationExportRow(TControl_Panel& Panel, TAnimateWindow& Window)
    : QWidget(&Window), panel_(Panel), window_(Window) {
  setObjectName("AnimationExportRow");
  frames_ = new QSpinBox(this);
  frames_->setObjectName("FramesSpin");
  frames_->setRange(2, kMostFrames);
  frames_->setValue(TAnimateWindow::kSteps + 1);
  frame_ms_ = new QSpinBox(this);
  frame_ms_->setObjectName("FrameMsSpin");
  frame_ms_->setRange(kShortestFrameMs, kLongestFrameMs);
  frame_ms_->setValue(TAnimateWindow::kStepMilliseconds);
  frame_ms_->setSuffix(tr(" ms"));
  export_button_ = new QPushButton(tr("Export animation…"), this);
  export_button_->setObjectName("ExportButton");
  status_ = new QLabel(this);
  status_->setObjectName("ExportStatus");
  status_->setTextFormat(Qt::PlainText);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(new QLabel(tr("Frames:"), this), 0, 0);
  grid->addWidget(frames_, 0, 1);
  grid->addWidget(new QLabel(tr("Each frame:"), this), 0, 2);
  grid->addWidget(frame_ms_, 0, 3);
  grid->addWidget(export_button_, 0, 4);
  grid->addWidget(status_, 1, 0, 1, 5);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  connect(export_button_, &QPushButton::clicked, this, &TAnimationExportRow::Export);
}

void TAnimationExportRow::Export() {
  // Ends typed and not yet taken are taken, or refused, first.
  window_.TakeEnds();
  window_.Pause();
  // The dialog adds .png to a name without it before it asks whether a file
  // already there is replaced.
  QFileDialog dialog(this, tr("Export animation"), {}, tr("Animated PNG (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("png");
  dialog.selectFile(tr("animation.png"));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    ExportTo(dialog.selectedFiles().constFirst());
}

// The panel as it stands, at the view's size and occlusion, t at each frame
// as veltrane-render --animate-t takes it.
void TAnimationExportRow::ExportTo(QString Path) {
  if (!Path.endsWith(".png", Qt::CaseInsensitive)) Path += ".png";
  const QSize size = panel_.ViewWindow()->Image()->Picture().size();
  TPictureRequest request;
  request.Width = size.width();
  request.Height = size.height();
  request.Occlusion = panel_.Occlusion();
  const TSweepOfT sweep{window_.Start(), window_.End(), frames_->value()};

  QProgressDialog progress(tr("Rendering the animation…"), tr("Cancel"), 0, sweep.Frames, this);
  progress.setWindowTitle(tr("Export animation"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  progress.setValue(0);
  int framesDone = 0;
  const TFrameProgress follow = [&](int Done) {
    framesDone = Done;
    progress.setValue(Done);
    return !progress.wasCanceled();
  };
  try {
    std::optional<std::string> bytes;
    {
      const TWaitCursor wait;
      bytes =
          RenderSceneAnimationOfT(panel_.SceneState(), request, sweep, frame_ms_->value(), follow);
      if (bytes) {
        // The file dialog has asked before a file already there is replaced.
        WriteWholeFile(QFile::encodeName(Path).toStdString(), *bytes, TReplace::EvenReadOnly);
      }
    }
    progress.reset();
    if (!bytes) {
      ShowStatus(tr("Export cancelled: nothing was written."));
      return;
    }
    ShowStatus(tr("%1 frames of %2 × %3 pixels written to %4.")
                   .arg(sweep.Frames)
                   .arg(request.Width)
                   .arg(request.Height)
                   .arg(QFileInfo(Path).fileName()),
               Path);
  } catch (const std::exception& error) {
    progress.reset();
    QString message = tr("The animation was not saved to \"%1\": ").arg(Path);
    if (framesDone < sweep.Frames)
      message += tr("frame %1, t = %2: ")
                     .arg(framesDone + 1)
                     .arg(QString::fromStdString(FrameT(sweep, framesDone)));
    message += QString::fromUtf8(error.what());
    ShowStatus({});
    panel_.ShowError(message);
  }
}

void TAnimationExportRow::ShowStatus(const QString& Text, const QString& Path) {
  status_->setText(Text);
  status_->setToolTip(Path);
}

}  // namespace veltrane
