/*
 * Turns drags, arrow keys and wheel notches into new view angles, window edges or eye distances.
 * TDragTurn adds up exact degrees and rounds them when Angles is read, while KeyTurn steps from
 * whole angles; either result, with its direction, suits TurnCandidates. Zoomed values pass
 * through ShortValue, so they equal what is read back from their text.
 */
#include "panel/ViewChange.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "panel/NumberFields.h"

namespace veltrane {

namespace {

int Sign(int Value) {
  return (Value > 0) - (Value < 0);
}

bool AllFinite(std::initializer_list<double> Values) {
  return std::all_of(Values.begin(), Values.end(), [](double V) { return std::isfinite(V); });
}

}  // namespace

int WrapHorizontal(long long Degrees) {
  // The % operator keeps the sign of the dividend, so -5 stays -5 and becomes 355 by the addition;
  // the second % brings 365 back to 5.
  return static_cast<int>((Degrees % kFullTurn + kFullTurn) % kFullTurn);
}

int ClampVertical(long long Degrees) {
  return static_cast<int>(std::clamp<long long>(Degrees, 0, kHighestVerticalAngle));
}

TTurn KeyTurn(TViewAngles From, int Dx, int Dy) {
  const TTurnDirection direction{-Sign(Dx), Sign(Dy)};
  const TViewAngles angles{
      WrapHorizontal(From.Alfa + static_cast<long long>(direction.Alfa) * kKeyTurnDegrees),
      ClampVertical(From.Beta + static_cast<long long>(direction.Beta) * kKeyTurnDegrees)};
  return {angles, direction};
}

TDragTurn::TDragTurn(TViewAngles Start)
    : alfa_(WrapHorizontal(Start.Alfa)), beta_(ClampVertical(Start.Beta)) {}

void TDragTurn::MoveBy(int Dx, int Dy) {
  // An axis that did not move keeps its angle and its earlier direction.
  if (Dx != 0) {
    alfa_ = std::fmod(alfa_ - Dx * kDegreesPerPixel, kFullTurn);
    if (alfa_ < 0) alfa_ += kFullTurn;
    direction_.Alfa = -Sign(Dx);
  }
  if (Dy != 0) {
    beta_ = std::clamp(beta_ + Dy * kDegreesPerPixel, 0.0, double{kHighestVerticalAngle});
    direction_.Beta = Sign(Dy);
  }
}

TViewAngles TDragTurn::Angles() const {
  // Rounding can reach 360, as from 359.7, and the wrap turns that into 0.
  return {WrapHorizontal(std::llround(alfa_)), ClampVertical(std::llround(beta_))};
}

std::vector<TViewAngles> TurnCandidates(TViewAngles Target, TTurnDirection Direction) {
  std::vector<TViewAngles> candidates{Target};
  for (int step = 1; step <= kStepsPastRefusedAngle; ++step) {
    const TViewAngles next{
        WrapHorizontal(Target.Alfa + static_cast<long long>(step) * Direction.Alfa),
        ClampVertical(Target.Beta + static_cast<long long>(step) * Direction.Beta)};
    // With Beta rising from 89 and Alfa still, the list is 89 and 90: the later steps clamp to 90
    // again and are dropped.
    if (next != candidates.back()) candidates.push_back(next);
  }
  return candidates;
}

double ZoomFactor(int Notches) {
  return std::pow(kZoomInFactor, Notches);
}

std::optional<TWindowEdges> ZoomWindow(const TWindowEdges& Window, double Aspect, double Factor) {
  // Halving before adding keeps the sum of two huge edges from overflowing.
  const double centre = Window.X1 / 2 + Window.X2 / 2;
  const double x1 = centre + (Window.X1 - centre) * Factor;
  const double x2 = centre + (Window.X2 - centre) * Factor;
  const double height = (Window.X2 - Window.X1) * Aspect;
  // The height shrinks about its middle: for a width of 20, Aspect 1 and Factor 0.8, the bottom
  // edge rises by 0.2 * 20 / 2 = 2.
  const double y1 = Window.Y1 + (1 - Factor) * height / 2;
  if (!AllFinite({x1, x2, y1})) return std::nullopt;
  return TWindowEdges{ShortValue(x1), ShortValue(x2), ShortValue(y1)};
}

std::optional<double> ZoomDistance(double Distance, double Factor) {
  const double distance = Distance * Factor;
  if (!std::isfinite(distance)) return std::nullopt;
  return ShortValue(distance);
}

// std::to_chars, unlike printf, ignores the locale the toolkit sets.
std::string ShortNumberText(double Value) {
  if (Value == 0) Value = 0;  // no "-0"
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, Value, std::chars_format::general, kShortTextDigits);
  return std::string(text, result.ptr);
}

double ShortValue(double Value) {
  return ParseNumber(ShortNumberText(Value));
}

}  // namespace veltrane
