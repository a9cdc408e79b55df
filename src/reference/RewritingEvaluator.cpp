#include "reference/RewritingEvaluator.h"

#include "calcul/EvalState.h"
#include "calcul/GroupReduction.h"
#include "calcul/Messages.h"
#include "calcul/Operands.h"
#include "calcul/Tokenizer.h"

namespace veltrane {

void EvaluateFormulaByRewriting(const TCalculForm& Form, const std::string& Formula, double& Value,
                                std::string& Message) {
  RefuseOverlongFormula(Formula);
  TEvalState state;
  // A number too large for a double faults here, before Message is cleared.
  SubstituteOperands(state, Form, CodeKeywords("(" + Formula + ")"));
  state.PowerBudget = Form.EvaluationPowerBudget();
  Message.clear();
  // A failed test has left its text in Message; parentheses that no longer
  // pair up have not.
  if (ReduceGroups(state, Message) == TReductionEnd::Syntax) Message = kMsgSyntax;
  Value = Message.empty() ? state.Slot(1) : kErrorValue;
}

}  // namespace veltrane
