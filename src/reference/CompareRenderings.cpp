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
  const TDraw3D& D = P.Draw3D;
  std::vector<TFieldBits> Fields = {
      Field("LightAlpha", D.LightAlpha),
      Field("LightBeta", D.LightBeta),
      Field("LightDir.x", D.LightDir.x),
      Field("LightDir.y", D.LightDir.y),
      Field("LightDir.z", D.LightDir.z),
      Field("Distance", D.Distance),
      Field("Eye.x", D.Eye.x),
      Field("Eye.y", D.Eye.y),
      Field("Eye.z", D.Eye.z),
      Field("ViewDir.x", D.ViewDir.x),
      Field("ViewDir.y", D.ViewDir.y),
      Field("ViewDir.z", D.ViewDir.z),
      Field("ScaleX", D.ScaleX),
      Field("ScaleY", D.ScaleY),
      Field("OffsetX", D.OffsetX),
      Field("OffsetY", D.OffsetY),
      Field("XMin", D.XMin),
      Field("XMax", D.XMax),
      Field("YMin", D.YMin),
      Field("YMax", D.YMax),
      Field("RMin", D.RMin),
      Field("RMax", D.RMax),
      Field("RStep", D.RStep),
      Field("SMin", D.SMin),
      Field("SMax", D.SMax),
      Field("SStep", D.SStep),
      Field("VarR", P.CalculForm.VarR),
      Field("VarS", P.CalculForm.VarS),
      Field("VarT", P.CalculForm.VarT),
  };
  for (int Row = 0; Row < 3; ++Row)
    for (int Column = 0; Column < 2; ++Column)
      Fields.push_back(Field("ProjMatrix", D.ProjMatrix[Row][Column]));
  Fields.push_back({"colour", D.ColorR * 65536u + D.ColorG * 256u + D.ColorB});
  Fields.push_back({"ProjKind", D.ProjKind});
  return Fields;
}

// The name of the first field whose bits differ, or empty.
std::string FirstDifferingField(const TPlotter& A, const TPlotter& B) {
  const std::vector<TFieldBits> FieldsA = FieldBits(A);
  const std::vector<TFieldBits> FieldsB = FieldBits(B);
  for (size_t i = 0; i < FieldsA.size(); ++i)
    if (FieldsA[i] != FieldsB[i]) return FieldsA[i].Name;
  return {};
}

// The first pixel whose bytes differ, as "(x, y)", or empty. Pictures and
// stores are compared whole first: they are alike unless a test fails.
std::string FirstDifferingPixel(const TDraw3D& A, const TDraw3D& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return "the size";
  const size_t Bytes = static_cast<size_t>(A.BytesPerLine()) * A.Height();
  if (std::memcmp(A.Bits(), B.Bits(), Bytes) == 0) return {};
  for (int32_t Y = 0; Y < A.Height(); ++Y) {
    if (std::memcmp(A.ScanLine(Y), B.ScanLine(Y), A.BytesPerLine()) == 0) continue;
    int32_t X = 0;
    while (std::memcmp(A.ScanLine(Y) + 3 * X, B.ScanLine(Y) + 3 * X, 3) == 0)
      ++X;
    char At[32];
    std::snprintf(At, sizeof At, "(%d, %d)", X, Y);
    return At;
  }
  return {};
}

// The first of the first Records records of the store whose bits differ, or
// -1.
int32_t FirstDifferingFacet(const TFacetStore& A, const TFacetStore& B, int32_t Records) {
  if (std::memcmp(A.data(), B.data(), sizeof(TFacet) * Records) == 0) return -1;
  for (int32_t i = 0; i < Records; ++i)
    if (std::memcmp(&A[i], &B[i], sizeof(TFacet)) != 0) return i;
  return -1;
}

}  // namespace

std::string RunRendering(TRendering Rendering, bool Plain, TPlotter& Plotter,
                         const TPanelState& Panel, IRenderHost& Host, TRenderStats& Stats) {
  std::string Outcome = "done";
  try {
    Render(Rendering, Plain, Plotter, Panel, Host, Stats);
  } catch (const EFloatError& Error) {
    Outcome = "fault " + std::to_string(static_cast<int>(Error.Fault())) + ": " + Error.what();
  } catch (...) {
    if (!Plain) Stats = Plotter.Stats();
    throw;
  }
  if (!Plain) Stats = Plotter.Stats();
  return Outcome;
}

std::string FirstDifference(const TPlotter& A, const TPlotter& B, int32_t Records) {
  const std::string Pixel = FirstDifferingPixel(A.Draw3D, B.Draw3D);
  if (!Pixel.empty()) return "the picture, at " + Pixel;
  const int32_t Facet = FirstDifferingFacet(*A.Facets, *B.Facets, Records);
  if (Facet >= 0) return "the facet store, at record " + std::to_string(Facet);
  const std::string Field = FirstDifferingField(A, B);
  if (!Field.empty()) return "the field " + Field;
  return {};
}

}  // namespace veltrane::reference
