/*
 * Holds the user's help on formula syntax as one fixed string, written by hand rather than built
 * from the evaluator's tables, so a change to the evaluator's rules has to be repeated here.
 */
#include "calcul/LanguageSummary.h"

namespace veltrane {

// Returns a literal with static lifetime: callers may keep the pointer and must not free it. The
// factorial limit of 12 repeats kLargestFactorial, and the operator order repeats the phases of
// TGroupReducer::Run, where 2^3^2 collapses to 8^2 = 64.
const char* FormulaLanguageSummary() {
  // The text quotes formulas such as "log(r)", so the literal needs a delimiter.
  return R"help(Formula language (any letter case, no blanks):
  operands   numbers (12, 1.5, .5, 5., 2e5), PI, E, the variables R and S,
             T (the panel's t: 0 unless a panel file or veltrane-render
             sets it; always 0 in veltrane-eval); the letters X Y Z J C N
             are variables that are always 0
  functions  sin cos tan exp ln sqr (square) sqrt abs arctan arcsin arccos
             fa (factorial of a whole number from 1 to 12), each applied to
             the one operand or group right after it: sinr is sin(r)
  operators  ^ (strongest, chained from the left: 2^3^2 is 64), then the
             functions (sin(r)^2 is sin(r^2)), then * and /, then a unary
             minus (only at the start or right after "("), then + and -
  surprises  "s+r" and "s*r" read as a square (write "r+s"); "2r" is 2, not
             2*r; every A, L and F starts a function, so "log(r)" and
             "fact(4)" are errors; an unknown character counts as 1e-20; a
             blank breaks the formula
An error gives the value 1e20 and one of eight messages in Czech; a result
too large for a number, 0^(-1), and an exponent or factorial argument beyond
about two thousand million are faults. A formula longer than 4096 characters
is refused as a fault.
)help";
}

}  // namespace veltrane
