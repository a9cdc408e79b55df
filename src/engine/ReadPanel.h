// Reading the panel into the renderer's fields, and the derived top edge.
#pragma once

#include <string>

#include "graph3d/Draw3D.h"
#include "panel/PanelState.h"

namespace veltrane {

// The values a rendering owns for its own duration.
struct TRenderValues {
  std::string FormulaX, FormulaY, FormulaZ;  // Windows-1250 bytes, as typed
  double ViewAlpha = 0;
  double ViewBeta = 0;
  double VarT = 0;  // the evaluator's variable t
};

// Reads the 16 controls in their fixed order, then t, storing each result
// before the next is read; an error leaves the earlier fields written and the
// rest old.
void ReadPanel(const TPanelState& Panel, TDraw3D& Draw3D, TRenderValues& Values);

// Derives YMax from EditX1, EditX2, EditY1 and the view window's client size,
// writes it into Draw3D and, as two-decimal text, into Panel.EditY2.
void SetY2(TPanelState& Panel, TDraw3D& Draw3D, int ClientWidth, int ClientHeight);

}  // namespace veltrane
