// The Animate t window's row that writes its sweep as an animated PNG: the
// number of frames, each frame's time, and "Export animation…", which asks
// for a file, renders the window's start to end at the view's size on a
// plotter of its own (as veltrane-render --animate-t does), with a progress
// dialog that can cancel, and writes the file whole or not at all. An error
// is shown as the handlers show theirs (a message box) and names the file
// and the frame; the row tells what was written.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;

namespace veltrane {

class TAnimateWindow;
class TControl_Panel;

class TAnimationExportRow : public QWidget {
  Q_OBJECT

 public:
  TAnimationExportRow(TControl_Panel& Panel, TAnimateWindow& Window);

  // Asks for the file, then writes it (ExportTo).
  void Export();
  // Renders and writes the animation to Path; a name without .png gets it.
  void ExportTo(QString Path);

 private:
  // Names the file written by its name alone, which fits the row, and by
  // its whole Path in the tooltip.
  void ShowStatus(const QString& Text, const QString& Path = {});

  TControl_Panel& panel_;
  TAnimateWindow& window_;
  QSpinBox* frames_;
  QSpinBox* frame_ms_;
  QPushButton* export_button_;
  QLabel* status_;
};

}  // namespace veltrane
