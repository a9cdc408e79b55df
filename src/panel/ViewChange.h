// The arithmetic of turning and zooming the view from the picture, apart from
// any toolkit: the whole-degree angles a drag or a key gives, the angles tried
// in turn when the arithmetic refuses one, the window or eye distance a wheel
// notch gives, and the short texts they are written as.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/ViewSize.h"

namespace veltrane {

// A drag across the whole picture turns the view half a turn.
inline constexpr double kDegreesPerPixel = 180.0 / kViewSize;
// An arrow key turns the view as far as this many degrees.
inline constexpr int kKeyTurnDegrees = 5;
// The horizontal angle goes all the way round, 0 to 359; the vertical one
// stays within 0 to 90.
inline constexpr int kFullTurn = 360;
inline constexpr int kHighestVerticalAngle = 90;
// How many whole degrees beyond a refused angle a turn tries, in the
// direction of the motion, before the view stays as it was.
inline constexpr int kStepsPastRefusedAngle = 4;
// One wheel notch (or the + key) shrinks the window, or the eye's distance,
// by this factor; the other way grows it by its inverse.
inline constexpr double kZoomInFactor = 0.8;
// A wheel notch, in the units of the toolkit's wheel events.
inline constexpr int kWheelNotch = 120;
// The texts written keep at most this many significant digits.
inline constexpr int kShortTextDigits = 6;

// The view angles in whole degrees, as the spin boxes show them.
struct TViewAngles {
  int Alfa = 0;  // horizontal, 0..359
  int Beta = 0;  // vertical, 0..90
  bool operator==(const TViewAngles&) const = default;
};

// Which way a turn goes on each axis: -1, 0 or +1.
struct TTurnDirection {
  int Alfa = 0;
  int Beta = 0;
};

// The horizontal angle brought into 0..359; the vertical one pulled into 0..90.
int WrapHorizontal(long long Degrees);
int ClampVertical(long long Degrees);

// Angles to show and the direction of the motion that gave them.
struct TTurn {
  TViewAngles Angles;
  TTurnDirection Direction;
};

// The turn an arrow key gives: the view turns as a drag that way would turn
// it (Dx, Dy: -1, 0 or +1, screen directions), kKeyTurnDegrees at a time.
TTurn KeyTurn(TViewAngles From, int Dx, int Dy);

// Follows one drag so that the surface follows the hand: moving right turns
// the near side of the surface right (the horizontal angle falls), moving
// down turns it down (the eye rises). The exact degrees are kept, so that
// slow motion adds up; the angles reported are whole.
class TDragTurn {
 public:
  explicit TDragTurn(TViewAngles Start);

  // Dx, Dy: the pointer's motion in pixels, screen directions.
  void MoveBy(int Dx, int Dy);
  TViewAngles Angles() const;
  // The direction of the latest motion on each axis that moved.
  TTurnDirection Direction() const { return direction_; }

 private:
  double alfa_;  // 0 <= alfa_ < 360
  double beta_;  // 0 <= beta_ <= 90
  TTurnDirection direction_;
};

// The angles a turn tries, in order: the target, then whole degrees further
// in the direction of the motion, up to kStepsPastRefusedAngle of them, each
// once (a vertical angle held at its bound adds none).
std::vector<TViewAngles> TurnCandidates(TViewAngles Target, TTurnDirection Direction);

// The picture window as the panel holds it: left, right and bottom edges;
// the top edge is derived from them.
struct TWindowEdges {
  double X1 = 0;
  double X2 = 0;
  double Y1 = 0;
  bool operator==(const TWindowEdges&) const = default;
};

// The factor of Notches wheel notches: positive notches zoom in.
double ZoomFactor(int Notches);

// The window scaled by Factor about the picture's centre, where the picture
// is Aspect (its height over its width) times as high as it is wide, each
// edge the value of its short text; none when an edge leaves the doubles.
std::optional<TWindowEdges> ZoomWindow(const TWindowEdges& Window, double Aspect, double Factor);

// The eye's distance scaled by Factor, the value of its short text; none
// when it leaves the doubles.
std::optional<double> ZoomDistance(double Distance, double Factor);

// A finite value as a short text the number fields read back: at most six
// significant digits, "." as the point, an exponent only when the value is
// very large or very small, never "-0".
std::string ShortNumberText(double Value);
// The value the panel reads from that text.
double ShortValue(double Value);

}  // namespace veltrane
