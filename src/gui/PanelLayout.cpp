#include "gui/PanelLayout.h"

#include <QFontMetrics>

namespace veltrane {

namespace {
constexpr auto kLabel = TControlKind::Label;
constexpr auto kEdit = TControlKind::Edit;
constexpr int kLarge = kLargeFontPixels;
constexpr int kCredit = kCreditFontPixels;
}  // namespace

// clang-format off
const std::array<TControlLayout, 35> kPanelLayout = {{
    {"StaticText10", kLabel, 61, 7, 76, 20, "Perspective", kLarge},
    {"StaticText13", kLabel, 168, 8, 32, 20, "Light", kLarge},
    {"StaticText7", kLabel, 13, 33, 93, 20, "Horizont. angle", kLarge},
    {"SpinEditAlfa", TControlKind::SpinBox, 124, 33, 39, 26, "30", 0},
    {"EditAlfaLight", kEdit, 170, 33, 41, 24, "60", 0},
    {"StaticText8", kLabel, 13, 59, 86, 20, "Vertical angle", kLarge},
    {"SpinEditBeta", TControlKind::SpinBox, 124, 59, 39, 26, "25", 0},
    {"EditBetaLight", kEdit, 170, 59, 41, 24, "30", 0},
    {"StaticText9", kLabel, 13, 85, 69, 20, "Center Dist", kLarge},
    {"EditD", kEdit, 124, 85, 39, 24, "40", 0},
    {"StaticText4", kLabel, 13, 111, 39, 20, "x(r,s)=", kLarge},
    {"EditRovX", kEdit, 59, 111, 150, 28, "2*sin(r)*(4+2*cos(s))", kLarge},
    {"StaticText5", kLabel, 13, 137, 40, 20, "y(r,s)=", kLarge},
    {"EditRovY", kEdit, 59, 137, 150, 28, "r/2*cos(r)*(4+2*cos(s))", kLarge},
    {"StaticText6", kLabel, 13, 163, 39, 20, "z(r,s)=", kLarge},
    {"EditRovZ", kEdit, 59, 163, 150, 28, "2*sin(s)", kLarge},
    // The credit line: a marker and a short line, both in the small face.
    {"StaticText11", kLabel, 15, 192, 0, 13, "\u00bb", kCredit},
    {"StaticText12", kLabel, 22, 192, 0, 13, "Veltrane surface plotter", kCredit},
    {"Start_Button", TControlKind::Button, 135, 196, 39, 19, "Start", 0},
    {"StaticText14", kLabel, 58, 209, 39, 20, "Scale", kLarge},
    {"Exit_Button", TControlKind::Button, 135, 222, 40, 19, "Exit", 0},
    {"StaticText15", kLabel, 12, 235, 20, 20, "x =", kLarge},
    {"EditX1", kEdit, 32, 235, 39, 24, "-10", 0},
    {"EditX2", kEdit, 77, 235, 40, 24, "10", 0},
    {"StaticText16", kLabel, 12, 261, 21, 20, "y =", kLarge},
    {"EditY1", kEdit, 32, 261, 39, 24, "-10", 0},
    {"EditY2", TControlKind::DisabledEdit, 77, 261, 40, 24, "10", 0},
    {"StaticText1", kLabel, 12, 287, 111, 20, "Parameters Limits", kLarge},
    {"StaticText2", kLabel, 12, 313, 15, 20, "r=", kLarge},
    {"EditR1", kEdit, 32, 313, 39, 24, "-3.14", 0},
    {"EditR2", kEdit, 77, 313, 40, 24, "3.14", 0},
    {"StaticText3", kLabel, 12, 339, 18, 20, "s=", kLarge},
    {"EditS1", kEdit, 32, 339, 39, 24, "3.14", 0},
    {"EditS2", kEdit, 77, 339, 40, 24, "6.28", 0},
}};
// clang-format on

const std::array<const char*, 17> kTabOrder = {
    "Start_Button", "EditX1",        "EditX2",        "EditY1",       "Exit_Button", "EditR1",
    "EditR2",       "EditS1",        "EditS2",        "EditRovX",     "EditRovY",    "EditRovZ",
    "EditD",        "EditAlfaLight", "EditBetaLight", "SpinEditAlfa", "SpinEditBeta"};

// A face "N pixels high" is one whose lines are N pixels apart (ascent and
// descent together), which is how the layout's sizes were measured; the
// em size that gives it depends on the face.
QFont PanelFont(int Pixels) {
  QFont font;
  // The face the layout was drawn with comes first; where it is not at hand,
  // a sans-serif face of similar widths stands in.
  font.setFamilies(QStringList{"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans Condensed"});
  font.setStyleHint(QFont::SansSerif);
  for (int em = Pixels; em > 1; --em) {
    font.setPixelSize(em);
    if (QFontMetrics(font).height() <= Pixels) break;
  }
  return font;
}

}  // namespace veltrane
