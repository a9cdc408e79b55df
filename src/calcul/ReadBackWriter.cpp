/*
 * Rebuilds formula text from the nodes of a reading by walking down from a node to its operands.
 * Groups decide the parentheses: an operand step made in another group is wrapped, one of the same
 * group is written bare. WriteLeftText uses the same walk for the placeholders of a working text
 * that could not be reduced to one value.
 */
#include "calcul/ReadBackWriter.h"

#include <string>

#include "calcul/Codes.h"
#include "calcul/EvalState.h"
#include "calcul/ReadBackWords.h"

namespace veltrane {

std::string Parenthesised(std::string Text) {
  Text.insert(Text.begin(), '(');
  Text.push_back(')');
  return Text;
}

namespace {

class TReadBackWriter {
 public:
  TReadBackWriter(const TFormulaReading& Reading, bool Explicit)
      : reading_(Reading), explicit_(Explicit) {}

  std::string Write(uint32_t Id) const {
    const TReadNode& node = reading_.Nodes[Id];
    switch (node.Kind) {
      case TReadNodeKind::Number:
        return NumberText(node.Value);
      case TReadNodeKind::Pi:
        return "pi";
      case TReadNodeKind::Euler:
        return "e";
      case TReadNodeKind::Variable:
        return std::string(1, static_cast<char>(node.Letter - 'A' + 'a'));
      case TReadNodeKind::Stray:
        // A stray character counts as the value of an empty slot, so that number is written in its
        // place.
        return NumberText(kEmptySlot);
      case TReadNodeKind::Step:
        break;
    }
    return WriteStep(node);
  }

 private:
  std::string WriteStep(const TReadNode& Step) const {
    switch (Step.Op) {
      case TTapeOp::Function:
        return WriteFunction(Step);
      case TTapeOp::Negate:
        return std::string("-").append(Operand(Step.A, Step.Group));
      default:
        return Join(Operand(Step.A, Step.Group), OperatorSign(Step.Op),
                    Operand(Step.B, Step.Group));
    }
  }

  std::string WriteFunction(const TReadNode& Step) const {
    const std::string word = FunctionWord(Step.Code);
    const TReadNode& argument = reading_.Nodes[Step.A];
    // Only a step of the function's own group may follow the word bare, giving sinr^2, or sin(r^2)
    // when explicit. A plain operand gets parentheses in both modes, as in sin(r).
    if (argument.Kind == TReadNodeKind::Step && argument.Group == Step.Group && !explicit_)
      return word + Write(Step.A);
    return word + Parenthesised(Write(Step.A));
  }

  // A step of an earlier group was a group of its own.
  std::string Operand(uint32_t Id, int Group) const {
    const TReadNode& node = reading_.Nodes[Id];
    // For a product whose left operand is a sum from an inner group this gives (r+2)*s; without
    // the parentheses the sum would no longer be made first.
    if (node.Kind == TReadNodeKind::Step && node.Group != Group) return Parenthesised(Write(Id));
    return Write(Id);
  }

  // An s with r or n two places after it would read as a function word:
  // in parentheses it stays the variable.
  static std::string Join(std::string Left, const char* Sign, const std::string& Right) {
    // The sign is one character long, so the first character of Right stands two places after the
    // last of Left.
    if (!Left.empty() && Left.back() == 's' && !Right.empty() &&
        (Right.front() == 'r' || Right.front() == 'n')) {
      // The final s is overwritten by the opening parenthesis and then appended again: 2*s before
      // *r becomes 2*(s)*r.
      Left.back() = '(';
      Left += "s)";
    }
    return Left + Sign + Right;
  }

  const TFormulaReading& reading_;
  bool explicit_;
};

}  // namespace

std::string WriteNode(const TFormulaReading& Reading, uint32_t Id, bool Explicit) {
  return TReadBackWriter(Reading, Explicit).Write(Id);
}

std::string WriteLeftText(const TFormulaReading& Reading) {
  std::string text;
  // LeftSlots runs parallel to LeftText, and its entry is a node id where the character is a
  // placeholder.
  for (size_t p = 0; p < Reading.LeftText.size(); ++p) {
    const auto c = static_cast<unsigned char>(Reading.LeftText[p]);
    if (c == static_cast<unsigned char>(kPlaceholder)) {
      // Two values side by side, apart: "2 r", not the number "2r".
      if (p > 0 && Reading.LeftText[p - 1] == kPlaceholder) text += ' ';
      // Explicit form puts every function argument in parentheses, so it is plain what each
      // function in the leftover text has taken.
      text += WriteNode(Reading, Reading.LeftSlots[p], /*Explicit=*/true);
    } else if (c >= kCodeSin && c <= kCodeFactorial) {
      text += FunctionWord(c);
    } else if (c == kCodeUnaryMinus) {
      text += '-';
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

}  // namespace veltrane
