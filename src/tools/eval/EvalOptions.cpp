#include "EvalOptions.h"

#include "calcul/NumberText.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// Read as the panel reads numbers: leading blanks, an optional sign, "." as
// the point whatever the locale, invalid text silently worth its digits.
bool ReadNumber(const std::string& option, const std::string& text, double& value,
                std::string& error) {
  try {
    value = DecimalToDouble(ScanDecimal(text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
    return true;
  } catch (const EFloatError& fault) {
    error = option + ": " + fault.what();
    return false;
  }
}

// "-r VALUE" or "-r=VALUE"; the separate value is the next argument whatever
// it looks like, so "-r -3.14" works.
bool ReadValueOption(const std::vector<std::string>& args, size_t& i, double& value,
                     std::string& error) {
  const std::string& arg = args[i];
  const std::string option = arg.substr(0, 2);
  if (arg.size() > 2) {
    if (arg[2] != '=') {
      error = "unknown option " + arg;
      return false;
    }
    return ReadNumber(option, arg.substr(3), value, error);
  }
  if (i + 1 >= args.size()) {
    error = "option " + option + " needs a value";
    return false;
  }
  return ReadNumber(option, args[++i], value, error);
}

}  // namespace

bool ParseEvalOptions(const std::vector<std::string>& Args, TEvalOptions& Options,
                      std::string& Error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      Options.Formulas.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      Options.Help = true;
    } else if (arg.compare(0, 2, "-r") == 0) {
      if (!ReadValueOption(Args, i, Options.R, Error)) return false;
    } else if (arg.compare(0, 2, "-s") == 0) {
      if (!ReadValueOption(Args, i, Options.S, Error)) return false;
    } else {
      Error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

const char* EvalHelpText() {
  return R"(Usage: veltrane-eval [-r VALUE] [-s VALUE] [--] [FORMULA ...]

Evaluates each FORMULA with the variable r set to the -r value and s to the
-s value (default 0; the other variables are 0) and prints one line per
formula: the value (%.17g), a tab, and the evaluator's message (empty on
success). A floating-point fault prints "fault", a tab and the fault's text.
Without FORMULA, formulas are read from standard input, one per line, each
line exactly as it stands. A formula that begins with "-" goes after "--".

Formula language (any letter case, no blanks):
  operands   numbers (12, 1.5, .5, 2e5), PI, E, the variables R and S;
             X Y Z T J C N are 0
  functions  sin cos tan exp ln arctan sqr sqrt abs arcsin arccos fa
             (fa is the factorial), each applied to the one operand or
             group right after it, or to the power a^b that follows it
  operators  ^ (strongest, chains from the left: 2^3^2 is 64), then the
             functions, then * /, then a unary minus (only at the start or
             right after "("), then + -
  Surprises: "s+r" reads as a square (write "r+s"); "2r" is 2, not 2*r;
  "sinr" is sin(r); "sin(r)^2" is sin(r^2); every A, L and F starts a
  function; an unknown character counts as 1e-20; a blank breaks the
  formula. An error gives the value 1e20 and a message.

Options:
  -r VALUE, -r=VALUE   value of r (read like the panel's number fields)
  -s VALUE, -s=VALUE   value of s
  -h, --help           show this text
Exit status: 0; 2 for a bad command line.
)";
}

}  // namespace veltrane
