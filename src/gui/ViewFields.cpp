/*
 * Turns the panel's text controls into numbers and puts requested changes back into them as text,
 * so the controls themselves hold the view and no second copy has to be kept in step. Show drives
 * the writing: it copies the texts, writes the window and the distance, then tries angles until a
 * rendering succeeds, and restores the copy when none does. Errors raised while deriving the top
 * edge or rendering become a false result in Attempt, which is what steers Show. Reading has no
 * such guard, so its errors reach the caller.
 */
#include "gui/ViewFields.h"

#include <string_view>

#include <QLineEdit>
#include <QSignalBlocker>

#include "gui/AngleSpinBox.h"
#include "gui/ControlPanel.h"
#include "gui/PanelLayout.h"
#include "panel/NumberFields.h"

namespace veltrane {

namespace {

// The panel's controls that hold the fields, in the order of TField.
constexpr const char* kControlNames[] = {"SpinEditAlfa", "SpinEditBeta", "EditX1", "EditX2",
                                         "EditY1",       "EditY2",       "EditD"};

std::string InitialText(std::string_view Name) {
  for (const TControlLayout& layout : kPanelLayout) {
    if (Name == layout.Name) return layout.Text;
  }
  return {};
}

// Runs Body; false when it raised an error, which is dropped.
template <typename TWork>
bool Attempt(TWork&& Body) {
  try {
    Body();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

TViewFields::TViewFields(TControl_Panel& Panel) : panel_(Panel) {
  // Every entry must be found, since the reads and writes below use these pointers unchecked; the
  // panel's controls therefore have to exist before this constructor runs.
  for (size_t i = 0; i < kFieldCount; ++i)
    controls_[i] = panel_.findChild<QWidget*>(kControlNames[i]);
}

TViewAngles TViewFields::Angles() const {
  return {WrapHorizontal(SpinValue(Text(kAlfa))), ClampVertical(SpinValue(Text(kBeta)))};
}

TWindowEdges TViewFields::Window() const {
  return {ParseNumber(Text(kX1)), ParseNumber(Text(kX2)), ParseNumber(Text(kY1))};
}

double TViewFields::Distance() const {
  return ParseNumber(Text(kDistance));
}

std::optional<double> TViewFields::Aspect() const {
  const TViewWindow* view = panel_.ViewWindow();
  // Guards the division; a client area 800 wide and 600 high gives 0.75.
  if (view->ClientWidth() <= 0) return std::nullopt;
  return static_cast<double>(view->ClientHeight()) / view->ClientWidth();
}

TViewRequest TViewFields::Initial() {
  TViewRequest initial;
  initial.Angles =
      TViewAngles{SpinValue(InitialText("SpinEditAlfa")), SpinValue(InitialText("SpinEditBeta"))};
  initial.Window =
      TWindowEdges{ParseNumber(InitialText("EditX1")), ParseNumber(InitialText("EditX2")),
                   ParseNumber(InitialText("EditY1"))};
  initial.Distance = ParseNumber(InitialText("EditD"));
  return initial;
}

void TViewFields::Show(const TViewRequest& Request) {
  // Taken before the first write and over all the fields, so that the top edge, which the request
  // does not carry, can be put back too.
  const TTexts before = Texts();
  if (WriteWindowAndDistance(Request) && RenderAnyAngles(Request)) return;
  SetTexts(before);
  Attempt([this] { panel_.RenderWholeSurface(); });
}

// The top edge is derived once, before the angles are tried: it does not
// depend on them.
bool TViewFields::WriteWindowAndDistance(const TViewRequest& Request) {
  if (Request.Distance) WriteNumber(kDistance, *Request.Distance);
  // A change of distance alone ends here and leaves the top edge as it stands.
  if (!Request.Window) return true;
  WriteNumber(kX1, Request.Window->X1);
  WriteNumber(kX2, Request.Window->X2);
  WriteNumber(kY1, Request.Window->Y1);
  return Attempt([this] { panel_.DeriveY2(); });
}

bool TViewFields::RenderAnyAngles(const TViewRequest& Request) {
  if (!Request.Angles) return Attempt([this] { panel_.RenderWholeSurface(); });
  // The first angles that render stay in the fields; each refused try is overwritten by the next,
  // and the last one by the SetTexts in Show.
  for (const TViewAngles angles : TurnCandidates(*Request.Angles, Request.Direction)) {
    WriteAngles(angles);
    if (Attempt([this] { panel_.RenderWholeSurface(); })) return true;
  }
  return false;
}

// Read as the panel reads its texts for a rendering.
std::string TViewFields::Text(TField Field) const {
  return controls_[Field]->property("text").toString().toStdString();
}

TViewFields::TTexts TViewFields::Texts() const {
  TTexts texts;
  for (size_t i = 0; i < kFieldCount; ++i)
    texts[i] = controls_[i]->property("text").toString();
  return texts;
}

void TViewFields::SetTexts(const TTexts& Texts) {
  for (size_t i = 0; i < kFieldCount; ++i)
    SetText(static_cast<TField>(i), Texts[i]);
}

// A spin box is written with its Changed held back: the caller renders once,
// after both angles.
void TViewFields::SetText(TField Field, const QString& Text) {
  // Whatever is not a TAngleSpinBox is cast to QLineEdit unchecked, so a control named in
  // kControlNames must be one of the two.
  if (auto* box = qobject_cast<TAngleSpinBox*>(controls_[Field])) {
    const QSignalBlocker quiet(box);
    box->SetText(Text);
  } else {
    static_cast<QLineEdit*>(controls_[Field])->setText(Text);
  }
}

void TViewFields::WriteAngles(TViewAngles Angles) {
  SetText(kAlfa, QString::number(Angles.Alfa));
  SetText(kBeta, QString::number(Angles.Beta));
}

void TViewFields::WriteNumber(TField Field, double Value) {
  SetText(Field, QString::fromStdString(ShortNumberText(Value)));
}

}  // namespace veltrane
