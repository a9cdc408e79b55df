/*
 * Counts, for each formula, the points that gave a message and keeps the first, either directly in
 * walk order or by entry numbers noted in any order.
 */
#include "engine/FormulaFeedback.h"

#include <algorithm>
#include <bit>

namespace veltrane {

void TMessageCollector::Note(int Formula, double R, double S, const std::string& Message) {
  // Comparing bits makes 0.0 and -0.0 two points.
  if (!seen_[Formula].insert({std::bit_cast<uint64_t>(R), std::bit_cast<uint64_t>(S)}).second)
    return;
  TFormulaTrouble& trouble = feedback_[Formula];
  if (trouble.Points++ == 0) {
    trouble.Message = Message;
    trouble.R = R;
    trouble.S = S;
  }
}

void TEntryMessages::Clear() {
  for (int formula = 0; formula < kFormulaCount; ++formula) {
    entries_[formula].clear();
    first_[formula] = {};
  }
}

void TEntryMessages::Note(int Formula, int32_t Entry, const std::string& Message) {
  entries_[Formula].push_back(Entry);
  TFirst& first = first_[Formula];
  if (first.Entry < 0 || Entry < first.Entry) {
    first.Entry = Entry;
    first.Message = Message;
  }
}

int32_t CountDistinct(std::vector<int32_t> A, const std::vector<int32_t>& B) {
  // Sorting brings duplicates together, as std::unique drops only adjacent ones: {1, 3} and {3, 5}
  // give 3.
  A.insert(A.end(), B.begin(), B.end());
  std::sort(A.begin(), A.end());
  return static_cast<int32_t>(std::unique(A.begin(), A.end()) - A.begin());
}

}  // namespace veltrane
