// The picture's context menu in the view window, with its shortcuts: "Save
// picture…" writes the picture as PNG, BMP, PPM or SVG at 1, 2 or 4 times
// the view's size, anti-aliased or not; "Copy picture" puts the picture on
// the clipboard as an image. Saving renders the panel of the picture on
// screen again, the way that made it and with its occlusion, on a plotter
// of its own through the engine's PictureExport, as veltrane-render does:
// the picture on screen and the panel stay as they are. "Exact occlusion",
// checked, has every rendering show in each pixel the facet nearest to the
// eye (engine/Occlusion.h); switching it draws the picture again, by the
// rendering that made it.
#pragma once

#include <functional>
#include <optional>

#include <QAction>
#include <QObject>
#include <QString>
#include <QWidget>

#include "gui/ImageView.h"
#include "output/PictureExport.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

class TControl_Panel;

// What the user chose to save: the file and the picture's size.
struct TSaveChoice {
  QString Path;
  int32_t Scale = 1;  // times the view's picture: 1, 2 or 4
  bool Antialiased = false;
};

// The dialogs, replaceable by a test.
struct TPictureDialogs {
  // The file and the size, or none when cancelled. Given the view's
  // picture size in pixels.
  std::function<std::optional<TSaveChoice>(QWidget* Parent, QSize Picture)> AskSave;
  std::function<void(const QString& Message)> ShowError;
};

class TPictureActions : public QObject {
  Q_OBJECT

 public:
  // Adds the actions to Image, whose context menu they become, with
  // shortcuts for Image's window; follows Panel's renderings to know which
  // made the picture. Empty dialogs are the platform's own.
  TPictureActions(TControl_Panel& Panel, TImageView& Image, TPictureDialogs Dialogs);

  QAction* SaveAction() const { return save_; }
  QAction* CopyAction() const { return copy_; }
  QAction* ExactOcclusionAction() const { return exact_; }

  // The request for a choice: the format by the file's extension, the size
  // the chosen times the view's picture, the occlusion of the renderings,
  // and, anti-aliased, the largest factor up to 3 that keeps the rendering
  // within the largest size.
  TPictureRequest RequestFor(const TSaveChoice& Choice) const;

  // Renders and writes the file; an error is shown, and no file is left
  // written in part.
  void Save(const TSaveChoice& Choice);
  void Copy();

 private:
  void AskAndSave();
  void SetExactOcclusion(bool Exact);

  TControl_Panel& control_panel_;
  TImageView& image_;
  TPictureDialogs dialogs_;
  TSceneState scene_;         // of the picture on screen, or the start-up panel
  bool progressive_ = false;  // the picture was drawn by Sroubuj
  QAction* save_;
  QAction* copy_;
  QAction* exact_;
};

}  // namespace veltrane
