// The control panel's inputs as plain data: the texts of its fields and spin
// boxes and the value of t, in UTF-8, as the user typed them. The window keeps its widgets in
// step with one of these; the command-line renderer fills one from options.
#pragma once

#include <string>

namespace veltrane {

struct TPanelState {
  std::string EditX1 = "-10";
  std::string EditX2 = "10";
  std::string EditY1 = "-10";
  std::string EditY2 = "10";
  std::string EditR1 = "-3.14";
  std::string EditR2 = "3.14";
  std::string EditS1 = "3.14";
  std::string EditS2 = "6.28";
  std::string EditRovX = "2*sin(r)*(4+2*cos(s))";
  std::string EditRovY = "r/2*cos(r)*(4+2*cos(s))";
  std::string EditRovZ = "2*sin(s)";
  std::string SpinEditAlfa = "30";
  std::string SpinEditBeta = "25";
  std::string EditAlfaLight = "60";
  std::string EditBetaLight = "30";
  std::string EditD = "40";
  // The formula variable t; at 0 it changes nothing, as when it had no field.
  std::string T = "0";
};

}  // namespace veltrane
