#include "calcul/Tokenizer.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "calcul/Codes.h"

namespace veltrane {

namespace {

// A rewrite decided at one position: the code to write there and how many
// characters after it to delete.
struct TRewrite {
  unsigned char Code = 0;
  std::ptrdiff_t Delete = 0;
};

class TKeywordPass {
 public:
  TKeywordPass(std::string& Text, std::vector<TSourceSpan>* Spans) : text_(Text), spans_(Spans) {}

  // One left-to-right pass; true when the last character of the keyword set
  // met in the pass was rewritten, which is what asks for another pass.
  bool Run() {
    bool changed = false;
    for (std::ptrdiff_t i = 1; i <= Length(); ++i) {
      if (!IsKeywordChar(At(i))) continue;
      changed = false;
      const TRewrite rewrite = Recognise(i);
      if (rewrite.Code == 0) continue;
      Apply(i, rewrite);
      changed = true;
    }
    return changed;
  }

 private:
  static bool IsKeywordChar(int C) { return C == '-' || (C >= 'A' && C <= 'Z'); }

  std::ptrdiff_t Length() const { return static_cast<std::ptrdiff_t>(text_.size()); }

  // The character at 1-based position p, or -1 where there is none, which
  // equals no character that the rows test for.
  int At(std::ptrdiff_t P) const {
    if (P < 1 || P > Length()) return -1;
    return static_cast<unsigned char>(text_[P - 1]);
  }

  // The recognition rows, first match wins. Every A, L and F starts a
  // function; S, C, E, T and the minus only under their conditions.
  TRewrite Recognise(std::ptrdiff_t I) const {
    switch (At(I)) {
      case '-':
        if (At(I - 1) == '(') return {kCodeUnaryMinus, 0};
        break;
      case 'S':
        if (At(I + 2) == 'N') return {kCodeSin, 2};
        if (At(I + 2) == 'R')
          return At(I + 3) == 'T' ? TRewrite{kCodeSqrt, 3} : TRewrite{kCodeSqr, 2};
        break;
      case 'C':
        if (At(I + 1) == 'O') return {kCodeCos, 2};
        break;
      case 'E':
        if (At(I + 1) == 'X') return {kCodeExp, 2};
        break;
      case 'L':
        return {kCodeLn, 1};
      case 'A':
        if (At(I + 3) == 'T') return {kCodeArcTan, 5};
        if (At(I + 3) == 'S') return {kCodeArcSin, 5};
        if (At(I + 3) == 'C') return {kCodeArcCos, 5};
        return {kCodeAbs, 2};
      case 'T':
        if (At(I + 1) == 'A') return {kCodeTan, 2};
        break;
      case 'F':
        return {kCodeFactorial, 1};
    }
    return {};
  }

  // Deletes fewer characters when the text ends sooner.
  void Apply(std::ptrdiff_t I, const TRewrite& Rewrite) {
    text_[I - 1] = static_cast<char>(Rewrite.Code);
    const std::ptrdiff_t available = Length() - I;
    const std::ptrdiff_t deleted = Rewrite.Delete < available ? Rewrite.Delete : available;
    text_.erase(I, deleted);
    if (spans_ != nullptr && deleted > 0) {
      (*spans_)[I - 1].End = (*spans_)[I - 1 + deleted].End;
      spans_->erase(spans_->begin() + I, spans_->begin() + I + deleted);
    }
  }

  std::string& text_;
  std::vector<TSourceSpan>* spans_;
};

void UpperCaseAscii(std::string& Text) {
  for (char& c : Text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string CodeKeywordsWith(std::string Source, std::vector<TSourceSpan>* Spans) {
  UpperCaseAscii(Source);
  // Every rewrite turns a keyword character into a code, so the passes end.
  while (TKeywordPass(Source, Spans).Run()) {
  }
  return Source;
}

}  // namespace

std::string CodeKeywords(std::string Source) {
  return CodeKeywordsWith(std::move(Source), nullptr);
}

std::string CodeKeywords(std::string Source, std::vector<TSourceSpan>& Spans) {
  Spans.resize(Source.size());
  for (std::size_t i = 0; i < Spans.size(); ++i)
    Spans[i] = {i, i + 1};
  return CodeKeywordsWith(std::move(Source), &Spans);
}

}  // namespace veltrane
