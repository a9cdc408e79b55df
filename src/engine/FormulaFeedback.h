// What a rendering tells about its formulas: for each of x, y and z, the
// grid points at which EvaluateFormula gave a message.
//
// A grid point is a corner's parameters (r, s), told apart by their bits;
// one evaluated more than once (corners shared by cells, bands walked twice
// by the progressive rendering) counts once. The first point is the first
// in the order in which the rendering's grid walk first reaches its corners,
// whichever thread evaluated it, so that every way of rendering reports the
// same points as the plain one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace veltrane {

struct TFormulaTrouble {
  int32_t Points = 0;   // grid points whose evaluation gave a message
  std::string Message;  // at the first of them, as the evaluator wrote it (Windows-1250)
  double R = 0;         // the first one's parameters
  double S = 0;
};

// By formula: x, y, z.
using TFormulaFeedback = std::array<TFormulaTrouble, 3>;

inline constexpr int kFormulaCount = 3;

// Messages noted as the grid walk evaluates its corners, in its order.
class TMessageCollector {
 public:
  void Note(int Formula, double R, double S, const std::string& Message);
  const TFormulaFeedback& Feedback() const { return feedback_; }

 private:
  struct TPointHash {
    size_t operator()(const std::pair<uint64_t, uint64_t>& Point) const {
      return Point.first * 0x9E3779B97F4A7C15ull ^ Point.second;
    }
  };
  TFormulaFeedback feedback_;
  std::array<std::unordered_set<std::pair<uint64_t, uint64_t>, TPointHash>, kFormulaCount> seen_;
};

// The messages of the corners that one thread evaluated, in any order, by
// the corner's entry: entries are numbered in the order in which the grid
// walk first reaches them.
class TEntryMessages {
 public:
  void Clear();
  void Note(int Formula, int32_t Entry, const std::string& Message);

  const std::vector<int32_t>& Entries(int Formula) const { return entries_[Formula]; }
  int32_t FirstEntry(int Formula) const { return first_[Formula].Entry; }  // -1: none
  const std::string& FirstMessage(int Formula) const { return first_[Formula].Message; }

 private:
  struct TFirst {
    int32_t Entry = -1;
    std::string Message;
  };
  std::array<std::vector<int32_t>, kFormulaCount> entries_;
  std::array<TFirst, kFormulaCount> first_;
};

// Both threads' messages as feedback: each entry counted once, the first
// being the lowest entry; Parameters(Entry, R, S) gives its (r, s).
template <class TParameters>
TFormulaFeedback MergeEntryMessages(const TEntryMessages& A, const TEntryMessages& B,
                                    TParameters&& Parameters);

// The number of distinct entries in A and B together.
int32_t CountDistinct(std::vector<int32_t> A, const std::vector<int32_t>& B);

template <class TParameters>
TFormulaFeedback MergeEntryMessages(const TEntryMessages& A, const TEntryMessages& B,
                                    TParameters&& Parameters) {
  TFormulaFeedback feedback;
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    const int32_t entryA = A.FirstEntry(formula);
    const int32_t entryB = B.FirstEntry(formula);
    const bool takeB = entryB >= 0 && (entryA < 0 || entryB < entryA);
    const int32_t first = takeB ? entryB : entryA;
    if (first < 0) continue;
    TFormulaTrouble& trouble = feedback[formula];
    trouble.Points = CountDistinct(A.Entries(formula), B.Entries(formula));
    trouble.Message = takeB ? B.FirstMessage(formula) : A.FirstMessage(formula);
    Parameters(first, trouble.R, trouble.S);
  }
  return feedback;
}

}  // namespace veltrane
