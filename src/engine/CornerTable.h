// The distinct grid corners of one rendering, each evaluated once and
// projected at most once.
//
// An evaluation is a pure function of the formula and the exact values of
// the variables, and within one rendering the formulas stay fixed and only
// VarR and VarS change. So a corner whose (VarR, VarS) was already evaluated
// in this rendering may take the point found then: adjacent cells share
// corners, and the progressive rendering computes every band but the first
// twice. The walk of VarR and VarS is not touched, so every bit stays as the
// plain evaluation gives it. The key is the exact bits of both parameters,
// not their values: after a rounding drift two keys a hair apart are two
// corners, and 0 and -0 are two keys.
//
// The pixel of a corner depends only on its point and the view of the
// rendering, so it is kept with the point once a triangle has needed it.
// Each filled facet records which entries its four corners are, so that the
// drawing finds their pixels. For exact occlusion the table keeps each
// corner's sight point (graph3d/DepthPlane.h) with its pixel, found in the
// same projection.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graph3d/CornerPixel.h"
#include "graph3d/DepthPlane.h"
#include "graph3d/Draw3D.h"
#include "graph3d/Points.h"

namespace veltrane {

class TCornerTable {
 public:
  static constexpr int32_t kNone = -1;
  using TFacetCorners = std::array<int32_t, 4>;

  // Forgets every corner and every facet's entries: a new rendering.
  void Clear();

  // The entry of the corner at (R, S), or kNone.
  int32_t Find(double R, double S) const;
  // Records the point evaluated at (R, S), which Find did not know; returns
  // its entry.
  int32_t Add(double R, double S, const TPoint3D& Point);
  // Find, or else Add with its point yet to be set (Added tells which), in
  // one look-up.
  int32_t FindOrAdd(double R, double S, bool& Added);
  const TPoint3D& Point(int32_t Entry) const { return points_[Entry]; }
  // Sets the point of an entry added before its point was known, and
  // forgets its pixel. Two threads may set (and project) different entries
  // at the same time.
  void SetPoint(int32_t Entry, const TPoint3D& Point) {
    points_[Entry] = Point;
    projected_[Entry] = kNothingKept;
  }
  int32_t Entries() const { return static_cast<int32_t>(points_.size()); }

  // The pixel of the entry's point (CornerPixel); a fault is raised each
  // time it is asked for, since nothing is kept then.
  TPixelPoint Pixel(int32_t Entry, const TDraw3D& Draw3D);
  // Sets the pixel of the entry's point, projected elsewhere.
  void SetPixel(int32_t Entry, TPixelPoint Pixel) {
    pixels_[Entry] = Pixel;
    projected_[Entry] = kPixelKept;
  }

  // Whether Pixel keeps the sight point of each entry it projects; set it
  // after Clear, before the first entry, and only under central projection.
  void KeepSights(bool Keep) { keep_sights_ = Keep; }
  // The entry's sight point, when Pixel kept it; null otherwise.
  const TSightPoint* Sight(int32_t Entry) const {
    return projected_[Entry] == kSightKept ? &sights_[Entry] : nullptr;
  }

  // The entries of a facet's four corners, kNone for a facet that the grid
  // did not fill (the axis strip).
  void SetFacetCorners(int32_t Facet, const TFacetCorners& Entries);
  // Room for the entries of facets below Count, so that setting them moves
  // none that another thread may be reading.
  void MakeRoomForFacets(int32_t Count);
  TFacetCorners FacetCorners(int32_t Facet) const;
  // The pixel of a facet's corner, whose point is Point: the entry's when the
  // grid filled the facet (Entries its FacetCorners), projected on the spot
  // for the axis strip.
  TPixelPoint FacetPixel(const TFacetCorners& Entries, int Corner, const TPoint3D& Point,
                         const TDraw3D& Draw3D) {
    return Entries[Corner] != kNone ? Pixel(Entries[Corner], Draw3D) : CornerPixel(Draw3D, Point);
  }

 private:
  struct TSlot {
    uint64_t R, S;
    int32_t Entry;  // kNone: empty
  };
  size_t SlotOf(uint64_t R, uint64_t S) const;
  void Grow();

  std::vector<TSlot> slots_;  // open addressing, a power of two in size
  std::vector<TPoint3D> points_;
  std::vector<TPixelPoint> pixels_;
  // By entry: what pixels_ and sights_ hold.
  enum : uint8_t { kNothingKept, kPixelKept, kSightKept };
  std::vector<uint8_t> projected_;
  std::vector<TSightPoint> sights_;  // by entry, when keep_sights_
  bool keep_sights_ = false;
  std::vector<TFacetCorners> facet_corners_;
};

}  // namespace veltrane
