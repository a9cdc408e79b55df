// The panel's texts that the picture's mouse and keys change (the two view
// angles, the picture window and the eye's distance), read as numbers, and a
// change of them shown through the panel's own whole-surface rendering, as
// typing the same texts would show it, but without a message box.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "panel/ViewChange.h"

namespace veltrane {

class TControl_Panel;

// What one pass of the event loop changes in the view.
struct TViewRequest {
  std::optional<TViewAngles> Angles;
  TTurnDirection Direction;  // of the motion that gave Angles
  std::optional<TWindowEdges> Window;
  std::optional<double> Distance;

  bool Empty() const { return !Angles && !Window && !Distance; }
};

class TViewFields {
 public:
  explicit TViewFields(TControl_Panel& Panel);

  // The values as the panel holds them. The window and the distance are read
  // as SetY2 reads its fields, and so may raise EFloatError.
  TViewAngles Angles() const;
  TWindowEdges Window() const;
  double Distance() const;
  // The view window's client height over its width; none while it has no width.
  std::optional<double> Aspect() const;
  // The view the panel opens with.
  static TViewRequest Initial();

  // Writes the request's texts (the angles as whole degrees, the window and
  // the distance as short texts, the top edge derived by SetY2) and renders
  // the whole surface once. A refused angle is stepped over in the direction
  // of the motion; when every try is refused, the texts go back to what they
  // were and the picture is rendered from them again, so that the panel
  // always shows the view on screen.
  void Show(const TViewRequest& Request);

 private:
  // The fields, in the order of the panel's controls held below.
  enum TField : size_t { kAlfa, kBeta, kX1, kX2, kY1, kY2, kDistance, kFieldCount };
  using TTexts = std::array<QString, kFieldCount>;

  std::string Text(TField Field) const;
  TTexts Texts() const;
  void SetTexts(const TTexts& Texts);
  void SetText(TField Field, const QString& Text);
  void WriteAngles(TViewAngles Angles);
  void WriteNumber(TField Field, double Value);
  // Each false when the arithmetic refused what it wrote.
  bool WriteWindowAndDistance(const TViewRequest& Request);
  bool RenderAnyAngles(const TViewRequest& Request);

  TControl_Panel& panel_;
  std::array<QWidget*, kFieldCount> controls_;
};

}  // namespace veltrane
