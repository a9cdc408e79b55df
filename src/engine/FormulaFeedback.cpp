#include "engine/FormulaFeedback.h"

#include <algorithm>
#include <bit>

namespace veltrane {

void TMessageCollector::Note(int Formula, double R, double S, const std::string& Message) {
  if (!seen_[Formula].insert({std::bit_cast<uint64_t>(R), std::bit_cast<uint64_t>(S)}).second)
    return;
  TFormulaTrouble& Trouble = feedback_[Formula];
  if (Trouble.Points++ == 0) {
    Trouble.Message = Message;
    Trouble.R = R;
    Trouble.S = S;
  }
}

void TEntryMessages::Clear() {
  for (int Formula = 0; Formula < kFormulaCount; ++Formula) {
    entries_[Formula].clear();
    first_[Formula] = {};
  }
}

void TEntryMessages::Note(int Formula, int32_t Entry, const std::string& Message) {
  entries_[Formula].push_back(Entry);
  TFirst& First = first_[Formula];
  if (First.Entry < 0 || Entry < First.Entry) {
    First.Entry = Entry;
    First.Message = Message;
  }
}

int32_t CountDistinct(std::vector<int32_t> A, const std::vector<int32_t>& B) {
  A.insert(A.end(), B.begin(), B.end());
  std::sort(A.begin(), A.end());
  return static_cast<int32_t>(std::unique(A.begin(), A.end()) - A.begin());
}

}  // namespace veltrane
