#include "gui/ViewFields.h"

#include <string>
#include <string_view>

#include <QLineEdit>
#include <QSignalBlocker>

#include "engine/NumberFields.h"
#include "gui/AngleSpinBox.h"
#include "gui/ControlPanel.h"
#include "gui/PanelLayout.h"

namespace veltrane {

namespace {

// The fields a change of the view may write, in the order TTexts holds them.
constexpr std::array<const char*, 7> kViewFieldNames = {
    "SpinEditAlfa", "SpinEditBeta", "EditX1", "EditX2", "EditY1", "EditY2", "EditD"};

std::string InitialText(std::string_view Name) {
  for (const TControlLayout& layout : kPanelLayout) {
    if (Name == layout.Name) return layout.Text;
  }
  return {};
}

// Runs Work; false when it raised an error, which is dropped.
template <typename Work>
bool Attempt(Work&& Body) {
  try {
    Body();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

TViewFields::TViewFields(TControl_Panel& Panel) : panel_(Panel) {}

TViewAngles TViewFields::Angles() const {
  const TPanelState panel = panel_.PanelState();
  return {WrapHorizontal(SpinValue(panel.SpinEditAlfa)),
          ClampVertical(SpinValue(panel.SpinEditBeta))};
}

TWindowEdges TViewFields::Window() const {
  const TPanelState panel = panel_.PanelState();
  return {ParseNumber(panel.EditX1), ParseNumber(panel.EditX2), ParseNumber(panel.EditY1)};
}

double TViewFields::Distance() const {
  return ParseNumber(panel_.PanelState().EditD);
}

std::optional<double> TViewFields::Aspect() const {
  const TViewWindow* view = panel_.ViewWindow();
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
  const TTexts before = Texts();
  if (WriteWindowAndDistance(Request) && RenderAnyAngles(Request)) return;
  SetTexts(before);
  Attempt([this] { panel_.RenderWholeSurface(); });
}

// The top edge is derived once, before the angles are tried: it does not
// depend on them.
bool TViewFields::WriteWindowAndDistance(const TViewRequest& Request) {
  if (Request.Distance) WriteEdit("EditD", *Request.Distance);
  if (!Request.Window) return true;
  WriteEdit("EditX1", Request.Window->X1);
  WriteEdit("EditX2", Request.Window->X2);
  WriteEdit("EditY1", Request.Window->Y1);
  return Attempt([this] { panel_.DeriveY2(); });
}

bool TViewFields::RenderAnyAngles(const TViewRequest& Request) {
  if (!Request.Angles) return Attempt([this] { panel_.RenderWholeSurface(); });
  for (const TViewAngles angles : TurnCandidates(*Request.Angles, Request.Direction)) {
    WriteAngles(angles);
    if (Attempt([this] { panel_.RenderWholeSurface(); })) return true;
  }
  return false;
}

TViewFields::TTexts TViewFields::Texts() const {
  TTexts texts;
  for (size_t i = 0; i < kViewFieldNames.size(); ++i)
    texts[i] = panel_.findChild<QWidget*>(kViewFieldNames[i])->property("text").toString();
  return texts;
}

void TViewFields::SetTexts(const TTexts& Texts) {
  for (size_t i = 0; i < kViewFieldNames.size(); ++i)
    SetText(kViewFieldNames[i], Texts[i]);
}

// A spin box is written with its Changed held back: the caller renders once,
// after both angles.
void TViewFields::SetText(const char* Name, const QString& Text) {
  if (auto* box = panel_.findChild<TAngleSpinBox*>(Name)) {
    const QSignalBlocker quiet(box);
    box->SetText(Text);
  } else {
    panel_.findChild<QLineEdit*>(Name)->setText(Text);
  }
}

void TViewFields::WriteAngles(TViewAngles Angles) {
  SetText("SpinEditAlfa", QString::number(Angles.Alfa));
  SetText("SpinEditBeta", QString::number(Angles.Beta));
}

void TViewFields::WriteEdit(const char* Name, double Value) {
  SetText(Name, QString::fromStdString(ShortNumberText(Value)));
}

}  // namespace veltrane
