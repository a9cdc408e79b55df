// A scene's surfaces and the panel that a rendering of one of them reads.
#include "panel/Scene.h"

#include "panel/PanelFields.h"

namespace veltrane {

bool IsSurfaceKey(const std::string& Key) {
  for (const TSurfaceField& field : kSurfaceFields)
    if (Key == field.Key) return true;
  return false;
}

TSurfaceTexts TScene::Texts(int Surface) const {
  if (Surface != 0) return More[static_cast<size_t>(Surface) - 1].Texts;
  TSurfaceTexts texts;
  for (const TSurfaceField& field : kSurfaceFields)
    texts.*field.Text = Panel.*field.PanelText;
  return texts;
}

void TScene::SetTexts(int Surface, const TSurfaceTexts& Texts) {
  if (Surface != 0) {
    More[static_cast<size_t>(Surface) - 1].Texts = Texts;
    return;
  }
  for (const TSurfaceField& field : kSurfaceFields)
    Panel.*field.PanelText = Texts.*field.Text;
}

TPanelState TScene::SurfacePanel(int Surface) const {
  TPanelState panel = Panel;
  if (Surface == 0) return panel;
  const TSurfaceTexts& texts = More[static_cast<size_t>(Surface) - 1].Texts;
  for (const TSurfaceField& field : kSurfaceFields)
    panel.*field.PanelText = texts.*field.Text;
  return panel;
}

int64_t TScene::NominalFacetCount() const {
  int64_t facets = NominalFacets(FirstLook.Grid);
  for (const TSurface& surface : More)
    facets += NominalFacets(surface.Look.Grid);
  return facets;
}

bool operator==(const TScene& A, const TScene& B) {
  return SameTexts(A.Panel, B.Panel) && A.FirstLook == B.FirstLook && A.More == B.More;
}

std::string SurfacePlace(const TScene& Scene, int Surface) {
  std::string place = "Surface " + std::to_string(Surface + 1);
  const std::string& name = Scene.Look(Surface).Name;
  if (!name.empty()) place += " (" + name + ")";
  return place;
}

}  // namespace veltrane
