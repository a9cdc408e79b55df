#include "engine/ReadPanel.h"

#include "calcul/Codepage.h"
#include "common/FloatError.h"
#include "panel/NumberFields.h"
#include "panel/TwoDecimals.h"

namespace veltrane {

// Each result is stored before the next control is read: an overflow in one
// field leaves the fields before it new and the rest as they were.
void ReadPanel(const TPanelState& Panel, TDraw3D& Draw3D, TRenderValues& Values) {
  Draw3D.XMin = ParseLimit(Panel.EditX1);
  Draw3D.XMax = ParseLimit(Panel.EditX2);
  Draw3D.YMin = ParseLimit(Panel.EditY1);
  Draw3D.YMax = ParseLimit(Panel.EditY2);
  Draw3D.RMin = ParseLimit(Panel.EditR1);
  Draw3D.RMax = ParseLimit(Panel.EditR2);
  Draw3D.SMin = ParseLimit(Panel.EditS1);
  Draw3D.SMax = ParseLimit(Panel.EditS2);
  Values.FormulaX = Utf8ToCp1250(Panel.EditRovX);
  Values.FormulaY = Utf8ToCp1250(Panel.EditRovY);
  Values.FormulaZ = Utf8ToCp1250(Panel.EditRovZ);
  Values.ViewAlpha = ViewAngle(Panel.SpinEditAlfa);
  Values.ViewBeta = ViewAngle(Panel.SpinEditBeta);
  Draw3D.LightAlpha = ParseNumber(Panel.EditAlfaLight);
  Draw3D.LightBeta = ParseNumber(Panel.EditBetaLight);
  Draw3D.Distance = ParseNumber(Panel.EditD);
  Values.VarT = ParseNumber(Panel.T);
}

void SetY2(TPanelState& Panel, TDraw3D& Draw3D, int ClientWidth, int ClientHeight) {
  Draw3D.XMin = ParseNumber(Panel.EditX1);
  Draw3D.XMax = ParseNumber(Panel.EditX2);
  Draw3D.YMin = ParseNumber(Panel.EditY1);
  // The product first, then the quotient, then the sum, all with a 64-bit
  // significand; a client width of 0 faults here, before EditY2 is written.
  const long double product = static_cast<long double>(ClientHeight) *
                              (static_cast<long double>(Draw3D.XMax) - Draw3D.XMin);
  Draw3D.YMax = StoreDouble(Divide(product, ClientWidth) + Draw3D.YMin);
  Panel.EditY2 = TwoDecimalText(Draw3D.YMax);
}

}  // namespace veltrane
