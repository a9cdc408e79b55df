/*
 * Turns a finished formula reading into warning sentences about spellings and steps that are read
 * differently from how they look. ReadingWarnings builds a collector over the reading and calls
 * Collect, which either reports a substitution fault alone or scans the coded text, then the
 * nodes, then the coded text again for characters nothing took, and last the formula as a whole.
 * Each check stores a sentence with the position it concerns, and Sorted puts them in formula
 * order and drops repeated texts. The passes share the list of warnings and the record of zero
 * letters, so a collector serves for one Collect.
 */
#include "calcul/ReadBackWarnings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "calcul/Codes.h"
#include "calcul/Messages.h"
#include "calcul/NumberText.h"
#include "calcul/Operands.h"
#include "calcul/ReadBackWords.h"
#include "calcul/ReadBackWriter.h"

namespace veltrane {

namespace {

struct TWarning {
  size_t At = 0;  // where in the wrapped formula it begins
  std::string Text;
};

std::string Quoted(const std::string& Text) {
  return "\"" + Text + "\"";
}

// Only ASCII letters count, whatever the locale, so a byte above 127 is no letter.
bool IsLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

// A function word spelt otherwise than the language spells it.
std::string FunctionWordWarning(const std::string& Typed, unsigned char Code) {
  // Typed must not be empty, because its first character is read below; FunctionWords skips empty
  // spans before calling.
  const std::string word = FunctionWord(Code);
  std::string text = Quoted(Typed) + " is read as the function " + word;
  const auto first = static_cast<unsigned char>(Typed.front());
  // The comparison needs the unsigned byte: where char is signed, a code such as 200 would be
  // negative and fail it.
  if (first >= kCodeUnaryMinus) {
    return text + ": its byte is the code the evaluator writes for that word.";
  }
  const char letter = Lowered(Typed.substr(0, 1)).front();
  // Lowered has been applied, so A, F and L take this branch too. These letters cannot stand for a
  // variable, so no parenthesised spelling is suggested.
  if (letter == 'a' || letter == 'f' || letter == 'l') {
    return text +
           ": every a, f and l begins a function word, and the letters after it are "
           "dropped unread.";
  }
  text +=
      ": a function word is known by its first letter and a letter one or two places "
      "after it, and whatever stands between is dropped";
  // With s*r typed and read as a function, the advice ends in "write (s) for the variable s"; e
  // gets its own ending because it is a number.
  if (letter == 'e') return text + "; write (e) for the number e.";
  return text + "; write (" + std::string(1, letter) + ") for the variable " +
         std::string(1, letter) + ".";
}

// Value is what the reading kept of the run: for 2r read as 2, the sentence names 2 and, since the
// run holds a letter, advises a *. A run without letters ends in a full stop.
std::string NumberRunWarning(const std::string& Typed, double Value) {
  std::string text = Quoted(Typed) + " is read as the number " + NumberText(Value) +
                     ": a number runs on through the letters and digits after it and keeps "
                     "only the digits before the first one that does not belong";
  if (std::any_of(Typed.begin(), Typed.end(), IsLetter))
    return text + "; write * between a number and a letter.";
  return text + ".";
}

// What takes an operand, in a sentence: "^", "sin", "the minus".
std::string Taker(const TReadNode& Step) {
  // Function and Negate are handled before OperatorSign, which returns an empty text for a
  // function and the same "-" for negation as for subtraction.
  if (Step.Op == TTapeOp::Function) return FunctionWord(Step.Code);
  if (Step.Op == TTapeOp::Negate) return "the leading minus";
  return OperatorSign(Step.Op);
}

// Keeps a reference to the reading, which must outlive the collector. Collect is meant to run
// once, since Sorted moves the texts out and the zero letters already told stay recorded.
class TWarningCollector {
 public:
  explicit TWarningCollector(const TFormulaReading& Reading) : reading_(Reading) {}

  std::vector<std::string> Collect() {
    // This fault comes before any step is computed, so its sentence is the only one and the other
    // checks are skipped.
    if (reading_.End == TTapeEnd::SubstitutionFault) {
      Add(reading_.FaultSpan.Begin, Quoted(Typed(reading_.FaultSpan)) +
                                        " is too large for a number: evaluating the "
                                        "formula faults with " +
                                        Quoted(reading_.FaultText) +
                                        " before anything is computed.");
      return Sorted();
    }
    // The order of these passes matters only for sentences with the same position: the sort is
    // stable, so the pass that ran first comes first.
    FunctionWords();
    for (uint32_t id = 0; id < reading_.Nodes.size(); ++id)
      NodeWarnings(id);
    UnknownCharacters();
    WholeFormula();
    return Sorted();
  }

 private:
  std::string Typed(TSourceSpan Span) const { return reading_.Typed(Span); }

  void Add(size_t At, std::string Text) { warnings_.push_back({At, std::move(Text)}); }

  void FunctionWords() {
    const std::string& coded = reading_.CodedText;
    for (size_t p = 0; p < coded.size(); ++p) {
      const auto code = static_cast<unsigned char>(coded[p]);
      if (code < kCodeSin || code > kCodeFactorial) continue;
      // CodedSpans runs parallel to CodedText: entry p tells which typed characters became the
      // coded character p.
      const std::string typed = Typed(reading_.CodedSpans[p]);
      // Case is ignored, so SIN passes without a warning. A code byte typed directly differs from
      // its word and is reported.
      if (typed.empty() || Lowered(typed) == FunctionWord(code)) continue;
      Add(reading_.CodedSpans[p].Begin, FunctionWordWarning(typed, code));
    }
  }

  void NodeWarnings(uint32_t Id) {
    const TReadNode& node = reading_.Nodes[Id];
    const std::string typed = Typed(node.Span);
    switch (node.Kind) {
      case TReadNodeKind::Number:
        // A run that is a complete unsigned decimal was read as it looks and needs no sentence;
        // the others were cut short.
        if (!ScanDecimal(typed, /*AllowSign=*/false, /*AllowLeadingSpaces=*/false).Valid)
          Add(node.Span.Begin, NumberRunWarning(typed, node.Value));
        break;
      case TReadNodeKind::Pi:
        if (Lowered(typed) != "pi") {
          Add(node.Span.Begin, Quoted(typed) +
                                   " is read as pi: p takes the character after it "
                                   "as its i, unread.");
        }
        break;
      case TReadNodeKind::Euler:
        break;
      case TReadNodeKind::Variable:
        AlwaysZero(node);
        break;
      case TReadNodeKind::Stray:
        StrayTaken(Id, typed);
        break;
      case TReadNodeKind::Step:
        // Both checks may report the same step, as they concern different things: what a function
        // takes, and whether the step's own value is used.
        FunctionOfPower(node, typed);
        Dropped(Id, typed);
        break;
    }
  }

  void AlwaysZero(const TReadNode& Variable) {
    static constexpr char kZeroLetters[] = "XYZJCN";
    // The array ends in the terminating zero of the string, so its end less one bounds the six
    // letters, and reaching that bound means the letter is not among them.
    if (std::find(std::begin(kZeroLetters), std::end(kZeroLetters) - 1, Variable.Letter) ==
        std::end(kZeroLetters) - 1)
      return;
    // Each letter is told once, at the first of its nodes in id order.
    if (zero_letters_said_.find(Variable.Letter) != std::string::npos) return;
    zero_letters_said_ += Variable.Letter;
    const std::string letter = Lowered(std::string(1, Variable.Letter));
    Add(Variable.Span.Begin, letter + " is read as a variable that is always 0.");
  }

  // A character that is no operand, taken as one by a step or as the value.
  void StrayTaken(uint32_t Id, const std::string& Typed) {
    const TReadNode& stray = reading_.Nodes[Id];
    // A stray that no step takes matters here only when it is the result, which means the formula
    // came down to no number at all.
    if (stray.TakenBy == kNoNode) {
      if (Id != reading_.Result) return;
      Add(stray.Span.Begin, "It holds no number, so it is read as the number 1e-20.");
      return;
    }
    const TReadNode& step = reading_.Nodes[stray.TakenBy];
    // A function and a negation keep their single operand in A although it stands after them, so
    // only A of a binary step counts as before. With nothing typed, A of a multiplication gives "*
    // has nothing before it", and A of sin gives "sin has nothing after it".
    const bool before = step.Op != TTapeOp::Function && step.Op != TTapeOp::Negate && step.A == Id;
    std::string text = Taker(step);
    if (Typed.empty()) {
      text += before ? " has nothing before it" : " has nothing after it";
      text += ", and takes the number 1e-20 instead.";
    } else {
      text += " takes " + (Typed == " " ? std::string("a blank") : Quoted(Typed)) +
              ", which is no number, as the number 1e-20.";
    }
    Add(stray.Span.Begin, text);
  }

  void FunctionOfPower(const TReadNode& Step, const std::string& Typed) {
    if (Step.Op != TTapeOp::Function) return;
    const TReadNode& argument = reading_.Nodes[Step.A];
    // An argument step in the function's own group is a power taken without parentheses, as in
    // sinr^2. In sin(r^2) the power belongs to another group, and nothing is said.
    if (argument.Kind != TReadNodeKind::Step || argument.Group != Step.Group) return;
    Add(Step.Span.Begin, "In " + Quoted(Typed) + ", " + FunctionWord(Step.Code) +
                             " takes the whole power " + Quoted(reading_.Typed(argument.Span)) +
                             ": ^ binds before a function word.");
  }

  // Characters the language does not know that no step takes: they break
  // the formula where they stand.
  void UnknownCharacters() {
    // Strays taken by a step are told by StrayTaken; their start positions are gathered so that
    // the same character is not reported again below.
    std::vector<size_t> taken;
    for (const TReadNode& node : reading_.Nodes)
      if (node.Kind == TReadNodeKind::Stray && node.TakenBy != kNoNode)
        taken.push_back(node.Span.Begin);
    const std::string& coded = reading_.CodedText;
    // The first and last coded characters are the parentheses wrapped around the formula, so both
    // are left out.
    for (size_t p = 1; p + 1 < coded.size(); ++p) {
      const auto c = static_cast<unsigned char>(coded[p]);
      if (IsOperandChar(c) || std::strchr("+-*/^()", c) != nullptr || c >= kCodeUnaryMinus)
        continue;
      const TSourceSpan span = reading_.CodedSpans[p];
      if (std::find(taken.begin(), taken.end(), span.Begin) != taken.end()) continue;
      const std::string typed = Typed(span);
      Add(span.Begin, (typed == " " ? std::string("A blank") : Quoted(typed)) +
                          " is no part of the formula language: it breaks the formula where it "
                          "stands.");
    }
  }

  // A step whose value nothing takes, though the formula gives a value.
  void Dropped(uint32_t Id, const std::string& Typed) {
    const TReadNode& step = reading_.Nodes[Id];
    // The result is exempt because no step takes it either, though its value is the formula's.
    if (reading_.End != TTapeEnd::Value || step.TakenBy != kNoNode || Id == reading_.Result) return;
    Add(step.Span.Begin,
        Quoted(Typed) + " is computed but its value is dropped: nothing takes it.");
  }

  void WholeFormula() {
    // Lies at or beyond the last character of the wrapped formula, so these sentences sort last.
    // For a formula of 3 characters the syntax sentence gets 5 and the one about r and s gets 6.
    const size_t end = reading_.Formula.size() + 2;
    if (reading_.End == TTapeEnd::Syntax) {
      Add(end, "Wrapped in parentheses and read, it comes down to " +
                   Quoted(WriteLeftText(reading_)) +
                   ", whose parentheses do not pair up: unless a step stops it first, it gives "
                   "1e20 and " +
                   Quoted(kMsgSyntax) + ".");
    }
    bool readsR = false;
    bool readsS = false;
    // A variable node counts as read even if the step that takes it is dropped.
    for (const TReadNode& node : reading_.Nodes) {
      readsR = readsR || (node.Kind == TReadNodeKind::Variable && node.Letter == 'R');
      readsS = readsS || (node.Kind == TReadNodeKind::Variable && node.Letter == 'S');
    }
    if (!readsR && !readsS)
      Add(end + 1, "It reads neither r nor s, so it has the same value at every r and s.");
  }

  std::vector<std::string> Sorted() {
    std::stable_sort(warnings_.begin(), warnings_.end(),
                     [](const TWarning& A, const TWarning& B) { return A.At < B.At; });
    // A trap met twice is told once.
    std::vector<std::string> texts;
    // The list is already sorted, so the earliest of equal texts is the one kept. Texts are
    // compared, not positions, so two different sentences about one place both stay.
    for (TWarning& warning : warnings_)
      if (std::find(texts.begin(), texts.end(), warning.Text) == texts.end())
        texts.push_back(std::move(warning.Text));
    return texts;
  }

  const TFormulaReading& reading_;
  std::vector<TWarning> warnings_;
  // Upper-case letters for which AlwaysZero has already added its sentence.
  std::string zero_letters_said_;
};

}  // namespace

std::vector<std::string> ReadingWarnings(const TFormulaReading& Reading) {
  return TWarningCollector(Reading).Collect();
}

}  // namespace veltrane
