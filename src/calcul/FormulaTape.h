// A formula translated once into the list of slot operations that its
// text-rewriting evaluation performs. The coded text, the operands' places and
// every collapse of the group reduction follow from the formula alone; the
// variables' values only decide where an evaluation stops early (a tested
// condition or a fault). So the rewriting is run once with register numbers
// in the slots instead of values, and each evaluation replays the recorded
// operations on doubles with the same arithmetic functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calcul/Operands.h"
#include "common/FloatError.h"

namespace veltrane {

enum class TTapeOp : unsigned char { Power, Function, Multiply, Divide, Negate, Add, Subtract };

// Result = Op(A, B); a function takes A only, Code is its code byte.
struct TTapeStep {
  TTapeOp Op;
  unsigned char Code;
  uint32_t A;
  uint32_t B;
  uint32_t Result;
};

// A variable read into a register at the start of every replay.
struct TVariableLoad {
  uint32_t Register;
  char Letter;
  TVariableField Field;
};

// How the rewriting ends once every step has run without a stop.
enum class TTapeEnd {
  Value,             // the value is in register Result
  Syntax,            // the parentheses no longer pair up
  SubstitutionFault  // a number of the formula faulted before any step
};

// What a step's result depends on, as bits: one per variable load (there
// are at most nine variable letters), and kAlwaysRun for a power and every
// step computed from one. A whole power draws on the evaluation's budget, so
// it runs at every replay; every other step is a pure function of its
// operands' bits.
using TInputMask = uint64_t;
inline constexpr TInputMask kAlwaysRun = TInputMask{1} << 63;

inline TInputMask LoadBit(size_t Load) {
  return TInputMask{1} << (Load < 62 ? Load : 62);
}

struct TFormulaTape {
  // Register 0 is the empty slot (1e-20); the constants follow with their
  // values. Each load and each step has a register of its own, which
  // replays overwrite.
  std::vector<double> Registers;
  std::vector<TVariableLoad> Loads;
  std::vector<TTapeStep> Steps;
  std::vector<TInputMask> StepInputs;  // one per step
  TTapeEnd End = TTapeEnd::Value;
  uint32_t Result = 0;
  TFault Fault = TFault::Overflow;  // when End is SubstitutionFault
  std::string FaultText;

  // Between replays: whether the registers hold the results of a replay
  // that ran every step without a stop or a fault. Then a step whose inputs
  // kept their bits would compute the very same result again, and the next
  // replay runs only the steps that Changed inputs reach; the last such
  // list is kept for the next point, which usually changes the same ones.
  bool Warm = false;
  TInputMask PartialChanged = 0;
  std::vector<TTapeStep> PartialSteps;
};

inline constexpr uint32_t kEmptyRegister = 0;

// Runs the rewriting of Formula (as typed, any letter case) with registers
// in the slots.
TFormulaTape TranslateFormula(const std::string& Formula);

}  // namespace veltrane
