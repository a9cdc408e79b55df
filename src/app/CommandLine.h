// The desktop program's command line: --help and --version are answered on
// standard output before the toolkit starts, so that they need no display;
// the toolkit then takes its own options (-platform, -style, ...), and what
// is left is at most a panel file to start with, any other option being
// refused on standard error with exit status 2.
#pragma once

#include <optional>

#include <QStringList>

namespace veltrane {

// The exit status when the command line asks only for help or the version,
// printed; none when the program is to start.
std::optional<int> AnswerBeforeToolkit(int Argc, char* Argv[]);

// The panel file to start with, empty for none, from the arguments the
// toolkit left; an option is refused with a message on standard error and
// the exit status 2.
struct TStartFile {
  QString Path;
  std::optional<int> ExitStatus;
};
TStartFile ReadStartFile(const QStringList& Arguments);

}  // namespace veltrane
