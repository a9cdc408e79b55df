// veltrane-eval: evaluates formulas from the command line or standard input.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "EvalOptions.h"
#include "calcul/CalculForm.h"
#include "calcul/Codepage.h"
#include "common/FloatError.h"

namespace {

// One output line: the value and the message, or "fault" and the fault.
void EvaluateAndPrint(const veltrane::TCalculForm& form, const std::string& formulaUtf8) {
  double value = 0;
  std::string message;
  try {
    form.EvaluateFormula(veltrane::Utf8ToCp1250(formulaUtf8), value, message);
  } catch (const veltrane::EFloatError& fault) {
    std::printf("fault\t%s\n", fault.what());
    return;
  }
  std::printf("%.17g\t%s\n", value, veltrane::Cp1250ToUtf8(message).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  veltrane::TEvalOptions options;
  std::string error;
  if (!veltrane::ParseEvalOptions(args, options, error)) {
    std::fprintf(stderr, "veltrane-eval: %s\nTry 'veltrane-eval --help'.\n", error.c_str());
    return 2;
  }
  if (options.Help) {
    std::fputs(veltrane::EvalHelpText(), stdout);
    return 0;
  }
  veltrane::TCalculForm form;
  form.VarR = options.R;
  form.VarS = options.S;
  if (!options.Formulas.empty()) {
    for (const std::string& formula : options.Formulas)
      EvaluateAndPrint(form, formula);
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line))
    EvaluateAndPrint(form, line);
  return 0;
}
