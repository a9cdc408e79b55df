#include "calcul/FormulaCache.h"

namespace veltrane {

TFormulaTape& TFormulaCache::TapeOfOther(const std::string& Formula) {
  for (size_t i = 0; i < kFormulas; ++i) {
    TEntry& entry = entries_[i];
    if (entry.Used && SameText(entry.Formula, Formula)) {
      lastFound_ = i;
      return entry.Tape;
    }
  }
  TEntry& entry = entries_[nextVictim_];
  nextVictim_ = (nextVictim_ + 1) % kFormulas;
  entry.Used = false;  // stays unused if the translation throws
  entry.Tape = TranslateFormula(Formula);
  entry.Formula = Formula;
  entry.Used = true;
  lastFound_ = &entry - entries_.data();
  return entry.Tape;
}

}  // namespace veltrane
