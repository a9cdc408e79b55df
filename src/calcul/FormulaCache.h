// The translated formulas of one evaluator object: the last few formulas it
// evaluated, so that the three formulas of a rendering are translated once
// per rendering, and the remembered function results they share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "calcul/FormulaTape.h"
#include "calcul/FunctionMemo.h"

namespace veltrane {

class TFormulaCache {
 public:
  // The tape of Formula, translated now unless it is among the last few. A
  // rendering asks for its formulas in turn, so the entry after the last one
  // found is looked at first, here; the others in TapeOfOther.
  TFormulaTape& TapeOf(const std::string& Formula) {
    size_t next = last_found_ + 1;
    if (next == kFormulas || !entries_[next].Used) next = 0;
    TEntry& entry = entries_[next];
    if (entry.Used && SameText(entry.Formula, Formula)) {
      last_found_ = next;
      return entry.Tape;
    }
    return TapeOfOther(Formula);
  }

  TFunctionMemo& Memo() { return memo_; }

 private:
  struct TEntry {
    bool Used = false;
    std::string Formula;
    TFormulaTape Tape;
  };

  static constexpr size_t kFormulas = 4;

  TFormulaTape& TapeOfOther(const std::string& Formula);

  static uint64_t Word(const char* P) {
    uint64_t word;
    std::memcpy(&word, P, sizeof word);
    return word;
  }

  // Texts of a few dozen bytes compare faster word by word here than through
  // a library call.
  static bool SameText(const std::string& A, const std::string& B) {
    const size_t n = A.size();
    if (n != B.size()) return false;
    const char* p = A.data();
    const char* q = B.data();
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
      if (Word(p + i) != Word(q + i)) return false;
    if (i == n) return true;
    // The last bytes as one more word, over bytes compared already.
    if (n >= 8) return Word(p + n - 8) == Word(q + n - 8);
    for (; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
  }

  std::array<TEntry, kFormulas> entries_;
  size_t next_victim_ = 0;  // the entries are replaced in turn
  size_t last_found_ = 0;
  TFunctionMemo memo_;
};

}  // namespace veltrane
