#include "calcul/FormulaReading.h"

#include <algorithm>
#include <utility>

#include "calcul/Codes.h"
#include "calcul/GroupReducer.h"
#include "calcul/Operands.h"
#include "calcul/SlotText.h"
#include "calcul/StepRecording.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// The working text with a node in each slot. A slot read where no
// placeholder stands is the empty value: it becomes a stray node that knows
// its character. Each position also keeps the characters of the formula it
// has come to stand for, so that every node made by a collapse knows them.
struct TReadingText : TSlotText<uint32_t, kNoNode> {
  using TBase = TSlotText<uint32_t, kNoNode>;

  TReadingText(std::vector<TReadNode>& Nodes, std::vector<TSourceSpan> Spans)
      : nodes_(&Nodes), spans_(std::move(Spans)) {}

  // The spans were given with the coded text, which this is.
  void Reset(std::string Text) { TBase::Reset(std::move(Text)); }

  uint32_t Slot(std::ptrdiff_t P) const {
    if (At(P) == kPlaceholder) return TBase::Slot(P);
    TReadNode stray;
    stray.StrayByte = At(P);
    if (P >= 1 && P <= Length()) {
      stray.Span = spans_[P - 1];
      stray.Spanned = true;
    }
    nodes_->push_back(stray);
    return static_cast<uint32_t>(nodes_->size() - 1);
  }

  void Collapse(std::ptrdiff_t A, std::ptrdiff_t B, uint32_t V) {
    if (A < 1 || A > Length()) return;
    const std::ptrdiff_t last = B < Length() ? B : Length();
    const TSourceSpan merged{spans_[A - 1].Begin, spans_[last - 1].End};
    TReadNode& node = (*nodes_)[V];
    if (!node.Spanned) {
      // A fresh operand or step: what it stands for is what it replaces.
      if (node.Kind == TReadNodeKind::Number && At(A) == 'P') node.Kind = TReadNodeKind::Pi;
      if (node.Kind == TReadNodeKind::Number && At(A) == 'E') node.Kind = TReadNodeKind::Euler;
      node.Span = merged;
      node.Spanned = true;
    }
    spans_[A - 1] = merged;
    spans_.erase(spans_.begin() + A, spans_.begin() + last);
    TBase::Collapse(A, B, V);
  }

  const std::vector<TSourceSpan>& Spans() const { return spans_; }

 private:
  std::vector<TReadNode>* nodes_;
  std::vector<TSourceSpan> spans_;
};

// The operands of PlaceOperands, as nodes.
class TReadingOperands {
 public:
  explicit TReadingOperands(std::vector<TReadNode>& Nodes) : nodes_(Nodes) {}

  uint32_t Variable(int Letter, TVariableField) {
    TReadNode node;
    node.Kind = TReadNodeKind::Variable;
    node.Letter = static_cast<char>(Letter);
    return Add(node);
  }

  uint32_t Constant(double Value) {
    TReadNode node;
    node.Kind = TReadNodeKind::Number;
    node.Value = Value;
    return Add(node);
  }

 private:
  uint32_t Add(const TReadNode& Node) {
    nodes_.push_back(Node);
    return static_cast<uint32_t>(nodes_.size() - 1);
  }

  std::vector<TReadNode>& nodes_;
};

// The collapses of the reduction, as step nodes that know their group.
class TReadingSteps : public TStepRecording<TReadingSteps, uint32_t, kNoNode> {
 public:
  explicit TReadingSteps(std::vector<TReadNode>& Nodes) : nodes_(Nodes) {}

  void StartGroup() { ++group_; }

  uint32_t Step(TTapeOp Op, uint32_t A, uint32_t B, unsigned char Code) {
    TReadNode node;
    node.Kind = TReadNodeKind::Step;
    node.Op = Op;
    node.Code = Code;
    node.A = A;
    node.B = B;
    node.Group = group_;
    nodes_.push_back(node);
    const auto id = static_cast<uint32_t>(nodes_.size() - 1);
    nodes_[A].TakenBy = id;
    if (B != kNoNode) nodes_[B].TakenBy = id;
    return id;
  }

 private:
  std::vector<TReadNode>& nodes_;
  int group_ = 0;
};

// The first operand character from P on: after a fault of substitution, the
// start of the number that faulted, since every operand before it is a
// placeholder by then.
std::ptrdiff_t NextOperandChar(const TReadingText& Text, std::ptrdiff_t P) {
  while (P <= Text.Length() && !IsOperandChar(Text.At(P)))
    ++P;
  return P;
}

}  // namespace

std::string TFormulaReading::Typed(TSourceSpan Span) const {
  // Position 0 and the last position of the wrapped text are the parentheses.
  const size_t begin = std::clamp<size_t>(Span.Begin, 1, Formula.size() + 1) - 1;
  const size_t end = std::clamp<size_t>(Span.End, 1, Formula.size() + 1) - 1;
  return begin < end ? Formula.substr(begin, end - begin) : std::string();
}

std::vector<uint32_t> TFormulaReading::UntakenSteps() const {
  std::vector<uint32_t> steps;
  for (uint32_t id = 0; id < Nodes.size(); ++id)
    if (Nodes[id].Kind == TReadNodeKind::Step && Nodes[id].TakenBy == kNoNode) steps.push_back(id);
  return steps;
}

TFormulaReading ReadFormula(const std::string& Formula) {
  TFormulaReading reading;
  reading.Formula = Formula;
  reading.CodedText = CodeKeywords("(" + Formula + ")", reading.CodedSpans);
  TReadingText text(reading.Nodes, reading.CodedSpans);
  TReadingOperands operands(reading.Nodes);
  std::ptrdiff_t lastOperand = 0;
  try {
    PlaceOperands(text, reading.CodedText, operands);
  } catch (const EFloatError& fault) {
    for (std::ptrdiff_t p = 1; p <= text.Length(); ++p)
      if (text.At(p) == kPlaceholder) lastOperand = p;
    const std::ptrdiff_t first = NextOperandChar(text, lastOperand + 1);
    std::ptrdiff_t last = first;
    while (IsOperandChar(text.At(last + 1)))
      ++last;
    if (first <= text.Length()) {
      reading.FaultSpan = {text.Spans()[first - 1].Begin, text.Spans()[last - 1].End};
    }
    reading.End = TTapeEnd::SubstitutionFault;
    reading.FaultText = fault.what();
    return reading;
  }
  // The driver's loop (ReduceText), counting the groups.
  TReadingSteps steps(reading.Nodes);
  while (text.Length() > 1) {
    TGroup group;
    if (!FindInnermostGroup(text.WorkText, group)) {
      reading.End = TTapeEnd::Syntax;
      reading.LeftText = text.WorkText;
      reading.LeftSlots = text.Slots;
      return reading;
    }
    steps.StartGroup();
    ReduceGroupWith(text, steps, group);
  }
  reading.End = TTapeEnd::Value;
  reading.Result = text.Slot(1);
  return reading;
}

}  // namespace veltrane
