// The panel's texts by the names that the command line and panel files give
// them: veltrane-render's option without its dashes, the key in a file.
#pragma once

#include <string>

#include "panel/PanelState.h"

namespace veltrane {

struct TPanelField {
  const char* Key;
  std::string TPanelState::*Text;
};

inline constexpr TPanelField kPanelFields[] = {
    {"x", &TPanelState::EditRovX},
    {"y", &TPanelState::EditRovY},
    {"z", &TPanelState::EditRovZ},
    {"alpha", &TPanelState::SpinEditAlfa},
    {"beta", &TPanelState::SpinEditBeta},
    {"light-alpha", &TPanelState::EditAlfaLight},
    {"light-beta", &TPanelState::EditBetaLight},
    {"distance", &TPanelState::EditD},
    {"x1", &TPanelState::EditX1},
    {"x2", &TPanelState::EditX2},
    {"y1", &TPanelState::EditY1},
    {"y2", &TPanelState::EditY2},
    {"r1", &TPanelState::EditR1},
    {"r2", &TPanelState::EditR2},
    {"s1", &TPanelState::EditS1},
    {"s2", &TPanelState::EditS2},
    {"t", &TPanelState::T},
};

// The occlusion (Occlusion.h) that a rendering of the panel asks for, by
// the option's name too: its value is the mode's name, "painter" or
// "exact", as a string like the texts. It is not one of the panel's texts:
// no field of the panel shows it, and a panel file without it asks for the
// painter's.
inline constexpr const char* kOcclusionKey = "occlusion";

// Whether every field of A holds the text of the same field of B.
inline bool SameTexts(const TPanelState& A, const TPanelState& B) {
  for (const TPanelField& field : kPanelFields)
    if (A.*field.Text != B.*field.Text) return false;
  return true;
}

}  // namespace veltrane
