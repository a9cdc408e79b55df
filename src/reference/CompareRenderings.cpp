#include "reference/CompareRenderings.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/FloatError.h"
#include "reference/PlainRenderings.h"

namespace veltrane::reference {

namespace {

void Render(TRendering Rendering, bool Plain, TPlotter& Plotter, const TPanelState& Panel,
            IRenderHost& Host, TRenderStats& Stats) {
  if (!Plain) {
    if (Rendering == TRendering::Whole) Plotter.Plocha(Panel, Host);
    if (Rendering == TRendering::Progressive) Plotter.Sroubuj(Panel, Host);
    return;
  }
  if (Rendering == TRendering::Whole) PlainPlocha(Plotter, Panel, Host, Stats);
  if (Rendering == TRendering::Progressive) PlainSroubuj(Plotter, Panel, Host, Stats);
}

// A field of the renderer or the evaluator, by its name and its bits.
struct TFieldBits {
  const char* Name;
  uint64_t Bits;
  bool operator==(const TFieldBits&) const = default;
};

TFieldBits Field(const char* Name, double Value) {
  return {Name, std::bit_cast<uint64_t>(Value)};
}

// Every double of the renderer's state and the evaluator's variables, then
// the current colour and the kind of projection.
std::vector<TFieldBits> FieldBits(const TPlotter& P) {
  const TDraw3D& d = P.Draw3D;
  std::vector<TFieldBits> fields = {
      Field("LightAlpha", d.LightAlpha),
      Field("LightBeta", d.LightBeta),
      Field("LightDir.x", d.LightDir.x),
      Field("LightDir.y", d.LightDir.y),
      Field("LightDir.z", d.LightDir.z),
      Field("Distance", d.Distance),
      Field("Eye.x", d.Eye.x),
      Field("Eye.y", d.Eye.y),
      Field("Eye.z", d.Eye.z),
      Field("ViewDir.x", d.ViewDir.x),
      Field("ViewDir.y", d.ViewDir.y),
      Field("ViewDir.z", d.ViewDir.z),
      Field("ScaleX", d.ScaleX),
      Field("ScaleY", d.ScaleY),
      Field("OffsetX", d.OffsetX),
      Field("OffsetY", d.OffsetY),
      Field("XMin", d.XMin),
      Field("XMax", d.XMax),
      Field("YMin", d.YMin),
      Field("YMax", d.YMax),
      Field("RMin", d.RMin),
      Field("RMax", d.RMax),
      Field("RStep", d.RStep),
      Field("SMin", d.SMin),
      Field("SMax", d.SMax),
      Field("SStep", d.SStep),
      Field("VarR", P.CalculForm.VarR),
      Field("VarS", P.CalculForm.VarS),
      Field("VarT", P.CalculForm.VarT),
  };
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 2; ++column)
      fields.push_back(Field("ProjMatrix", d.ProjMatrix[row][column]));
  fields.push_back({"colour", d.ColorR * 65536u + d.ColorG * 256u + d.ColorB});
  fields.push_back({"ProjKind", static_cast<uint64_t>(d.ProjKind)});
  return fields;
}

// The name of the first field whose bits differ, or empty.
std::string FirstDifferingField(const TPlotter& A, const TPlotter& B) {
  const std::vector<TFieldBits> fieldsA = FieldBits(A);
  const std::vector<TFieldBits> fieldsB = FieldBits(B);
  for (size_t i = 0; i < fieldsA.size(); ++i)
    if (fieldsA[i] != fieldsB[i]) return fieldsA[i].Name;
  return {};
}

// The first pixel whose bytes differ, as "(x, y)", or empty. Pictures and
// stores are compared whole first: they are alike unless a test fails.
std::string FirstDifferingPixel(const TDraw3D& A, const TDraw3D& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return "the size";
  const size_t bytes = static_cast<size_t>(A.BytesPerLine()) * A.Height();
  if (std::memcmp(A.Bits(), B.Bits(), bytes) == 0) return {};
  for (int32_t y = 0; y < A.Height(); ++y) {
    if (std::memcmp(A.ScanLine(y), B.ScanLine(y), A.BytesPerLine()) == 0) continue;
    int32_t x = 0;
    while (std::memcmp(A.ScanLine(y) + ptrdiff_t{3} * x, B.ScanLine(y) + ptrdiff_t{3} * x, 3) == 0)
      ++x;
    char at[32];
    std::snprintf(at, sizeof at, "(%d, %d)", x, y);
    return at;
  }
  return {};
}

// The first of the first Records records of the store whose bits differ, or
// -1.
int32_t FirstDifferingFacet(const TFacetStore& A, const TFacetStore& B, int32_t Records) {
  if (std::memcmp(A.data(), B.data(), sizeof(TFacet) * Records) == 0) return -1;
  // Records are the same when every byte is: the rule is bit for bit, also
  // for the doubles' signs of zero.
  for (int32_t i = 0; i < Records; ++i)
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (std::memcmp(&A[i], &B[i], sizeof(TFacet)) != 0) return i;
  return -1;
}

}  // namespace

std::string RunRendering(TRendering Rendering, bool Plain, TPlotter& Plotter,
                         const TPanelState& Panel, IRenderHost& Host, TRenderStats& Stats) {
  std::string outcome = "done";
  try {
    Render(Rendering, Plain, Plotter, Panel, Host, Stats);
  } catch (const EFloatError& error) {
    outcome = "fault " + std::to_string(static_cast<int>(error.Fault())) + ": " + error.what();
  } catch (...) {
    if (!Plain) Stats = Plotter.Stats();
    throw;
  }
  if (!Plain) Stats = Plotter.Stats();
  return outcome;
}

std::string FirstDifference(const TPlotter& A, const TPlotter& B, int32_t Records) {
  const std::string pixel = FirstDifferingPixel(A.Draw3D, B.Draw3D);
  if (!pixel.empty()) return "the picture, at " + pixel;
  const int32_t facet = FirstDifferingFacet(*A.Facets, *B.Facets, Records);
  if (facet >= 0) return "the facet store, at record " + std::to_string(facet);
  const std::string field = FirstDifferingField(A, B);
  if (!field.empty()) return "the field " + field;
  return {};
}

}  // namespace veltrane::reference
