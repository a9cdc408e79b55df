// The control panel's fixed layout: every control with its name, kind, place,
// size, initial text and font, and the order in which Tab visits them.
#pragma once

#include <array>

#include <QFont>
#include <QStringList>

namespace veltrane {

enum class TControlKind { Label, Edit, DisabledEdit, SpinBox, Button };

struct TControlLayout {
  const char* Name;
  TControlKind Kind;
  int Left, Top, Width, Height;  // client coordinates, pixels
  const char* Text;              // initial text, caption or spin value
  int FontPixels;                // 0: the panel's default font
};

// The panel window: caption, outer place, and the client size that gives an
// outer size of about 279 x 494 pixels under a frame like the one the layout
// was drawn for (4-pixel borders, a 19-pixel caption bar).
inline constexpr const char* kPanelCaption = "Control Panel";
inline constexpr int kPanelLeft = 1;
inline constexpr int kPanelTop = 118;
inline constexpr int kPanelClientWidth = 279 - 2 * 4;
inline constexpr int kPanelClientHeight = 494 - 2 * 4 - 19;

inline constexpr int kDefaultFontPixels = 10;
inline constexpr int kLargeFontPixels = 15;  // labels and formula fields
inline constexpr int kCreditFontPixels = 9;

// Both view-angle spin boxes: 0 to 90 in steps of 5.
inline constexpr int kAngleMin = 0;
inline constexpr int kAngleMax = 90;
inline constexpr int kAngleStep = 5;

extern const std::array<TControlLayout, 35> kPanelLayout;

// Tab visits the controls in this order; EditY2, disabled, is not among them.
extern const std::array<const char*, 17> kTabOrder;

// The panel's sans-serif face whose lines are the given number of pixels
// high, not scaled for the screen's resolution.
QFont PanelFont(int Pixels);

}  // namespace veltrane
