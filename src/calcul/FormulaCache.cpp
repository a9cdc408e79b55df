/*
 * Looks through all four entries for the formula's tape and, when none matches, translates the
 * formula into the entry whose turn it is.
 */
#include "calcul/FormulaCache.h"

namespace veltrane {

TFormulaTape& TFormulaCache::TapeOfOther(const std::string& Formula) {
  for (size_t i = 0; i < kFormulas; ++i) {
    TEntry& entry = entries_[i];
    if (entry.Used && SameText(entry.Formula, Formula)) {
      last_found_ = i;
      return entry.Tape;
    }
  }
  // Overwrites a tape that callers may still hold by reference: after four different formulas, a
  // fifth replaces the first one's entry.
  TEntry& entry = entries_[next_victim_];
  next_victim_ = (next_victim_ + 1) % kFormulas;
  entry.Used = false;  // stays unused if the translation throws
  entry.Tape = TranslateFormula(Formula);
  entry.Formula = Formula;
  entry.Used = true;
  last_found_ = &entry - entries_.data();
  return entry.Tape;
}

}  // namespace veltrane
