// What the user has made of the panel: its sixteen texts with t, and the
// occlusion. Undo steps between two of these; a panel differs from the one
// last opened or saved when its snapshot does.
#pragma once

#include "gui/ControlPanel.h"
#include "panel/Occlusion.h"
#include "panel/PanelFields.h"
#include "panel/PanelState.h"

namespace veltrane {

struct TPanelSnapshot {
  TPanelState Panel;
  TOcclusion Occlusion = TOcclusion::Painter;

  friend bool operator==(const TPanelSnapshot& A, const TPanelSnapshot& B) {
    return A.Occlusion == B.Occlusion && SameTexts(A.Panel, B.Panel);
  }
};

inline TPanelSnapshot SnapshotOf(const TControl_Panel& Panel) {
  return {Panel.PanelState(), Panel.Occlusion()};
}

}  // namespace veltrane
