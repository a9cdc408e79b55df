// The control panel Control_Panel: every input of the program, and the
// handlers its events run. Its creation creates the view window Draw3D.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "common/FloatError.h"
#include "engine/Plotter.h"
#include "gui/PanelHooks.h"
#include "gui/ViewWindow.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

class TPictureActions;
class TPictureControl;

class TControl_Panel : public QWidget {
  Q_OBJECT

 public:
  // Builds the controls, then runs SetDraw3D, which creates and shows the
  // view window. The panel itself is shown by the caller.
  explicit TControl_Panel(TPlotter& Plotter, TPanelHooks Hooks = {});
  ~TControl_Panel() override;

  TViewWindow* ViewWindow() const { return draw3d_.get(); }
  // The picture's actions and its mouse and keys, made with the view window.
  TPictureActions* PictureActions() const { return picture_actions_; }
  TPictureControl* PictureControl() const { return picture_control_; }
  // The plotter whose picture the view shows, as its last rendering left it.
  const TPlotter& Plotter() const { return plotter_; }

  // The texts of the sixteen inputs, as they stand, and t.
  TPanelState PanelState() const;
  // Puts every text of Panel into its input, as if typed, raising no event.
  void SetPanelState(const TPanelState& Panel);
  // Sets t alone, which no control shows; nothing is rendered.
  void SetT(std::string T) { t_ = std::move(T); }
  // The scene the renderings draw: the panel's texts, with the first
  // surface's look and the surfaces after it that the last panel file gave
  // (none at the start: the panel alone, as the renderings have always drawn
  // it). Setting them renders nothing.
  TSceneState SceneState() const;
  void SetSceneSurfaces(TSurfaceLook FirstLook, std::vector<TSurface> More);

  // Shows an error as the handlers do.
  void ShowError(const QString& Message) const { hooks_.ShowError(Message); }

  // Which facet a pixel shows in the renderings from now on; a change is
  // signalled, nothing is rendered.
  TOcclusion Occlusion() const { return plotter_.Occlusion; }
  void SetOcclusion(TOcclusion Occlusion);

  // The handlers. Each runs to its end on the user-interface thread; an error
  // abandons the rest of it and is shown, and the program goes on.
  void SetDraw3D();
  void Plocha();
  void Sroubuj();
  void SetY2();
  void Exit();
  // Asked before Exit ends the program: false keeps it running.
  void SetExitGuard(std::function<bool()> Guard) { exit_guard_ = std::move(Guard); }

  // The work of Plocha and SetY2, with an error left to the caller: for the
  // picture's own mouse and keys, which show no message box.
  void RenderWholeSurface();
  void DeriveY2();

  // Plocha for a window that shows an error itself: the handler's signals
  // are raised, and an error is given back as its message (empty when none)
  // instead of shown.
  QString PlochaKeepingError();

 signals:
  // A handler is about to run with the panel as it stands.
  void HandlerStarted(const QString& Handler, const veltrane::TPanelState& Panel);
  // A handler has run to its end or to an error.
  void HandlerFinished(const QString& Handler);
  // A handler ended in an error, about to be shown; Place: where a rendering
  // met its fault, or null.
  void HandlerFailed(const QString& Handler, const QString& Message,
                     const veltrane::TFaultPlace* Place);
  // The occlusion has changed (SetOcclusion).
  void OcclusionChanged(veltrane::TOcclusion Occlusion);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();
  void SetTabOrder();
  void ConnectEvents();
  template <typename TBody>
  void RunHandler(const char* Name, TBody&& Work);
  template <typename TBody>
  void RunHandler(const char* Name, TBody&& Work,
                  const std::function<void(const QString&)>& ShowError);

  TPlotter& plotter_;
  TPanelHooks hooks_;
  std::unique_ptr<TViewWindow> draw3d_;
  TPictureActions* picture_actions_ = nullptr;
  TPictureControl* picture_control_ = nullptr;
  std::function<bool()> exit_guard_;
  std::string t_ = TPanelState{}.T;  // no control holds it
  TSurfaceLook first_look_;
  std::vector<TSurface> more_surfaces_;
};

}  // namespace veltrane
