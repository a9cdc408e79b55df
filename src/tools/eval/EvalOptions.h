// The command line of veltrane-eval.
#pragma once

#include <string>
#include <vector>

namespace veltrane {

struct TEvalOptions {
  double R = 0;
  double S = 0;
  bool Help = false;
  bool Version = false;
  bool Explain = false;  // print each formula's read-back and warnings instead of its value
  std::vector<std::string> Formulas;  // as typed (UTF-8); none: read standard input
};

// Reads the arguments after the program name. Returns false with Error set for
// an unknown option, a missing option value or a value too large for a double.
bool ParseEvalOptions(const std::vector<std::string>& Args, TEvalOptions& Options,
                      std::string& Error);

// How the tool and its formula language are used, for --help.
const char* EvalHelpText();

}  // namespace veltrane
