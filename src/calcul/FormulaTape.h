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

struct TFormulaTape {
  // Register 0 is the empty slot (1e-20); the constants follow with their
  // values. The registers of loads and steps are overwritten by each replay.
  std::vector<double> Registers;
  std::vector<TVariableLoad> Loads;
  std::vector<TTapeStep> Steps;
  TTapeEnd End = TTapeEnd::Value;
  uint32_t Result = 0;
  TFault Fault = TFault::Overflow;  // when End is SubstitutionFault
  std::string FaultText;
};

inline constexpr uint32_t kEmptyRegister = 0;

// Runs the rewriting of Formula (as typed, any letter case) with registers
// in the slots.
TFormulaTape TranslateFormula(const std::string& Formula);

}  // namespace veltrane
