// What the user has made of the panel: its sixteen texts with t, the
// occlusion, and the scene's looks and further surfaces. Undo steps between
// two of these; a panel differs from the one last opened or saved when its
// snapshot does.
#pragma once

#include <utility>
#include <vector>

#include "gui/ControlPanel.h"
#include "panel/Occlusion.h"
#include "panel/PanelFields.h"
#include "panel/PanelState.h"
#include "panel/Scene.h"

namespace veltrane {

struct TPanelSnapshot {
  TPanelState Panel;
  TOcclusion Occlusion = TOcclusion::Painter;
  TSurfaceLook FirstLook;
  std::vector<TSurface> More;

  friend bool operator==(const TPanelSnapshot& A, const TPanelSnapshot& B) {
    return A.Occlusion == B.Occlusion && SameTexts(A.Panel, B.Panel) &&
           A.FirstLook == B.FirstLook && A.More == B.More;
  }
};

inline TPanelSnapshot SnapshotOf(const TControl_Panel& Panel) {
  TSceneState scene = Panel.SceneState();
  return {std::move(scene.Panel), Panel.Occlusion(), std::move(scene.FirstLook),
          std::move(scene.More)};
}

}  // namespace veltrane
