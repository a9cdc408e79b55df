/*
 * Reads the command line in two passes around the toolkit's start. The first scans the raw
 * argument vector and, at the first help or version option, prints the answer and hands back an
 * exit status. The second walks the arguments the toolkit left and yields a path or a refusal.
 * Both skip index 0, the program name.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/Version.h"

namespace veltrane {

namespace {

constexpr const char* kUsage =
    "Usage: veltrane [OPTION]... [FILE]\n"
    "Draws the parametric surface of three formulas of r and s, typed into the\n"
    "Control Panel; FILE is a panel file (.veltrane) to start with.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "  --             what follows is the file, even when it starts with -\n"
    "\n"
    "The toolkit's own options (-platform, -style, -geometry, ...) are taken too.\n"
    "veltrane-render draws the same pictures into files without a window.\n";

// Standard output, written and flushed: 0, or 1 when it cannot take it.
int Print(const char* Text) {
  std::fputs(Text, stdout);
  // A failed fputs leaves the stream's error flag set, so ferror still catches it here although
  // its own result is dropped.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerBeforeToolkit(int Argc, char* Argv[]) {
  for (int i = 1; i < Argc; ++i) {
    // With "veltrane -- --help" the scan ends here, and "--help" is left to be read as a file
    // name.
    if (std::strcmp(Argv[i], "--") == 0) break;
    if (std::strcmp(Argv[i], "--help") == 0 || std::strcmp(Argv[i], "-h") == 0)
      return Print(kUsage);
    if (std::strcmp(Argv[i], "--version") == 0)
      return Print((std::string("veltrane ") + kVersion + "\n").c_str());
  }
  return std::nullopt;
}

TStartFile ReadStartFile(const QStringList& Arguments) {
  TStartFile start;
  bool options = true;
  for (qsizetype i = 1; i < Arguments.size(); ++i) {
    const QString& argument = Arguments[i];
    // Just the first "--" separates: given "-- --", the second one becomes the path. A lone "-" is
    // a path too.
    if (options && argument == "--") {
      options = false;
    } else if (options && argument.startsWith('-') && argument != "-") {
      std::fprintf(stderr,
                   "veltrane: unknown option \"%s\"\n"
                   "Try \"veltrane --help\" for more information.\n",
                   argument.toLocal8Bit().constData());
      start.ExitStatus = 2;
      return start;
    } else {
      start.Path = argument;  // the last one, as always
    }
  }
  return start;
}

}  // namespace veltrane
