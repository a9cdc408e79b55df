// veltrane-eval: evaluates formulas from the command line or standard input.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "calcul/CalculForm.h"
#include "calcul/Codepage.h"
#include "calcul/FormulaReadBack.h"
#include "common/FloatError.h"
#include "common/SystemErrorText.h"
#include "common/Version.h"
#include "tools/eval/EvalOptions.h"
#include "tools/eval/LineReader.h"

namespace {

// One output line: the value and the message, or "fault" and the fault.
void EvaluateAndPrint(const veltrane::TCalculForm& Form, const std::string& FormulaUtf8) {
  double value = 0;
  std::string message;
  try {
    Form.EvaluateFormula(veltrane::Utf8ToCp1250(FormulaUtf8), value, message);
  } catch (const veltrane::EFloatError& fault) {
    std::printf("fault\t%s\n", fault.what());
    return;
  }
  std::printf("%.17g\t%s\n", value, veltrane::Cp1250ToUtf8(message).c_str());
}

// The formula, then its read-back and warnings, indented.
void ExplainAndPrint(const std::string& FormulaUtf8) {
  const veltrane::TFormulaReadBack readBack =
      veltrane::ReadFormulaBack(veltrane::Utf8ToCp1250(FormulaUtf8));
  std::printf("%s\n", FormulaUtf8.c_str());
  if (!readBack.Text.empty()) std::printf("  read as: %s\n", readBack.Text.c_str());
  for (const std::string& warning : readBack.Warnings)
    std::printf("  warning: %s\n", veltrane::Cp1250ToUtf8(warning).c_str());
}

// One formula's lines: its value and message, or its read-back.
void AnswerFormula(const veltrane::TCalculForm& Form, const std::string& FormulaUtf8,
                   bool Explain) {
  if (Explain) {
    ExplainAndPrint(FormulaUtf8);
  } else {
    EvaluateAndPrint(Form, FormulaUtf8);
  }
}

// The results are the tool's whole output: when they cannot all be written
// (a full disk, say), that is a failure, not a success.
int FinishOutput(const char* What = "the results") {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "veltrane-eval: cannot write %s: %s\n", What,
                 veltrane::SystemErrorText(errno).c_str());
    return 1;
  }
  return 0;
}

// A formula of kMaxFormulaLength characters takes at most four bytes a
// character in UTF-8: a longer line is refused unread, whatever its length.
constexpr size_t kLongestLine = 4 * veltrane::kMaxFormulaLength;

// One output line per input line, in order; a line too long to be a formula
// gets its refusal as a fault line, and the lines after it their results.
int EvaluateLines(const veltrane::TCalculForm& Form, bool Explain) {
  veltrane::TLineReader reader(stdin, kLongestLine);
  std::string line;
  bool overlong = false;
  while (reader.Next(line, overlong)) {
    if (overlong) {
      std::printf(
          "fault\tA line of more than %zu bytes is refused: a formula may hold at most %zu "
          "characters.\n",
          kLongestLine, veltrane::kMaxFormulaLength);
    } else {
      AnswerFormula(Form, line, Explain);
    }
  }
  if (reader.Failed()) {
    std::fprintf(stderr, "veltrane-eval: cannot read standard input: %s\n",
                 veltrane::SystemErrorText(errno).c_str());
    FinishOutput();
    return 1;
  }
  return FinishOutput();
}

int Run(const std::vector<std::string>& Args) {
  veltrane::TEvalOptions options;
  std::string error;
  if (!veltrane::ParseEvalOptions(Args, options, error)) {
    std::fprintf(stderr, "veltrane-eval: %s\nTry 'veltrane-eval --help'.\n", error.c_str());
    return 2;
  }
  if (options.Help) {
    std::fputs(veltrane::EvalHelpText(), stdout);
    return FinishOutput("the help text");
  }
  if (options.Version) {
    std::printf("veltrane-eval %s\n", veltrane::kVersion);
    return FinishOutput("the version");
  }
  veltrane::TCalculForm form;
  form.VarR = options.R;
  form.VarS = options.S;
  if (!options.Formulas.empty()) {
    for (const std::string& formula : options.Formulas)
      AnswerFormula(form, formula, options.Explain);
    return FinishOutput();
  }
  return EvaluateLines(form, options.Explain);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    // Nothing but a fault of the system itself gets here (no memory left,
    // a code page the C library cannot convert).
    std::fprintf(stderr, "veltrane-eval: %s\n", error.what());
    return 1;
  }
}
