// --version of the three programs: the project's version, on standard
// output, with nothing else done; the desktop program answers without a
// display, and so does its --help; it refuses an option it does not know.
#include <gtest/gtest.h>

#include <string>

#include "support/RunCommand.h"

namespace {

using veltrane::testing::TCommandRun;

// Runs a command line through the shell without a display; standard error
// is dropped.
TCommandRun RunWithoutDisplay(const std::string& CommandLine) {
  return veltrane::testing::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                       CommandLine + " 2>/dev/null");
}

const struct {
  const char* Name;
  const char* Path;
} kPrograms[] = {
    {"veltrane", VELTRANE_DESKTOP_EXE},
    {"veltrane-eval", VELTRANE_EVAL_EXE},
    {"veltrane-render", VELTRANE_RENDER_EXE},
};

TEST(Version, EveryProgramPrintsTheProjectsVersion) {
  for (const auto& program : kPrograms) {
    SCOPED_TRACE(program.Name);
    const TCommandRun run = RunWithoutDisplay(std::string("'") + program.Path + "' --version");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output, std::string(program.Name) + " " VELTRANE_PROJECT_VERSION "\n");
  }
}

// Asked among other options, the version is all that the tools do: no
// picture is rendered, no formula evaluated.
TEST(Version, TheToolsDoNothingElse) {
  const TCommandRun render = RunWithoutDisplay(std::string("'") + VELTRANE_RENDER_EXE +
                                               "' -o /nonexistent/a.png --version");
  EXPECT_EQ(render.Status, 0);
  EXPECT_EQ(render.Output, "veltrane-render " VELTRANE_PROJECT_VERSION "\n");
  const TCommandRun eval =
      RunWithoutDisplay(std::string("'") + VELTRANE_EVAL_EXE + "' r --version");
  EXPECT_EQ(eval.Status, 0);
  EXPECT_EQ(eval.Output, "veltrane-eval " VELTRANE_PROJECT_VERSION "\n");
}

// A version written where standard output cannot take it is a failure.
TEST(Version, AVersionThatCannotBeWrittenExitsOne) {
  for (const auto& program : kPrograms) {
    SCOPED_TRACE(program.Name);
    EXPECT_EQ(RunWithoutDisplay(std::string("'") + program.Path + "' --version >/dev/full").Status,
              1);
  }
}

// --help prints the usage and ends; an unknown option is named on standard
// error, after the toolkit has taken its own, with the status 2.
TEST(Version, TheDesktopProgramAnswersHelpAndRefusesUnknownOptions) {
  const std::string program = std::string("'") + VELTRANE_DESKTOP_EXE + "'";
  for (const char* help : {" --help", " -h", " -platform offscreen --help"}) {
    SCOPED_TRACE(help);
    const TCommandRun run = RunWithoutDisplay(program + help);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output.rfind("Usage: veltrane [OPTION]... [FILE]\n", 0), 0U) << run.Output;
  }
  const TCommandRun unknown = veltrane::testing::RunCommand(
      "env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=\"$(mktemp -d)\" " + program +
      " -platform offscreen --bogus 2>&1 >/dev/null");
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Output.find("veltrane: unknown option \"--bogus\"\n"), std::string::npos)
      << unknown.Output;
}

}  // namespace
