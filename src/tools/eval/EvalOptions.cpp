/*
 * Turns the arguments of veltrane-eval into a TEvalOptions and holds its help text.
 * ParseEvalOptions goes through the arguments once, from left to right, and passes those starting
 * with -r or -s to ReadValueOption, which may move the shared index on past a separate value. The
 * first error ends the parse with Error set, and Options then keeps what was read before it.
 */
#include "EvalOptions.h"

#include <string>

#include "calcul/LanguageSummary.h"
#include "calcul/NumberText.h"
#include "common/FloatError.h"

namespace veltrane {

namespace {

// Read as the panel reads numbers: leading blanks, an optional sign, "." as
// the point whatever the locale, invalid text silently worth its digits.
bool ReadNumber(const std::string& Option, const std::string& Text, double& Value,
                std::string& Error) {
  // A number too large for a double arrives as EFloatError; it becomes an error that names the
  // option, and Value keeps what it had.
  try {
    Value = DecimalToDouble(ScanDecimal(Text, /*AllowSign=*/true, /*AllowLeadingSpaces=*/true));
    return true;
  } catch (const EFloatError& fault) {
    Error = Option + ": " + fault.what();
    return false;
  }
}

// "-r VALUE" or "-r=VALUE"; the separate value is the next argument whatever
// it looks like, so "-r -3.14" works.
bool ReadValueOption(const std::vector<std::string>& Args, size_t& I, double& Value,
                     std::string& Error) {
  const std::string& arg = Args[I];
  const std::string option = arg.substr(0, 2);
  // Anything glued to the letter must begin with "=": "-r=2" gives the text "2", while "-r2" is
  // refused as an unknown option.
  if (arg.size() > 2) {
    if (arg[2] != '=') {
      Error = "unknown option " + arg;
      return false;
    }
    return ReadNumber(option, arg.substr(3), Value, Error);
  }
  if (I + 1 >= Args.size()) {
    Error = "option " + option + " needs a value";
    return false;
  }
  // The increment moves the caller's loop index as well, so the value is not taken for a formula
  // on the next turn.
  return ReadNumber(option, Args[++I], Value, Error);
}

}  // namespace

bool ParseEvalOptions(const std::vector<std::string>& Args, TEvalOptions& Options,
                      std::string& Error) {
  bool optionsEnded = false;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string& arg = Args[i];
    // The size is tested before arg[0] is read. An empty argument and a lone "-" count as
    // formulas, and so does a second "--", because optionsEnded is looked at first.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      Options.Formulas.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      Options.Help = true;
    } else if (arg == "--version") {
      Options.Version = true;
    } else if (arg == "--explain") {
      Options.Explain = true;
    } else if (arg.compare(0, 2, "-r") == 0) {
      // Only the first two characters are compared, so a formula such as "-sin(r)" lands in the -s
      // branch and is refused for its "i"; it has to follow "--". When an option is repeated, the
      // last value stands.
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
  // The text quotes formulas such as "log(r)", so the literals need a delimiter.
  static const std::string kText =
      R"help(Usage: veltrane-eval [-r VALUE] [-s VALUE] [--explain] [--] [FORMULA ...]

Evaluates each FORMULA as the surface plotter does, with the variable r set
to the -r value and s to the -s value, and prints one line per formula: the
value with 17 significant digits, a tab, and the evaluator's message (empty
when all is well). A floating-point fault prints "fault", a tab and the
fault's text instead. Without FORMULA, formulas are read from standard input,
one per line, each line exactly as it stands.

Options:
  -r VALUE, -r=VALUE   the value of r (default 0), read like the panel's
                       number fields: "." is the decimal point, and text that
                       is not a number is not refused but worth its digits
  -s VALUE, -s=VALUE   the value of s (default 0), read in the same way
  --explain            instead of the values, print each formula as the
                       evaluator reads it: the formula, "  read as: " and
                       the read-back (itself a formula that gives the same
                       results), then "  warning: " and a sentence for each
                       trap (a word or number read otherwise than meant)
  --                   the end of the options: a formula that begins with
                       "-" goes after it (veltrane-eval -- '-2^2')
  -h, --help           show this text and exit
  --version            show the version and exit

)help" +
      std::string(FormulaLanguageSummary()) + R"help(
Exit status: 0, also when a formula gives an error or a fault; 1 when the
results cannot be written; 2 for a bad command line.
)help";
  // The string is static, so the pointer stays valid after the return.
  return kText.c_str();
}

}  // namespace veltrane
