// --version of the three programs: the project's version, on standard
// output, with nothing else done; the desktop program answers without a
// display.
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

}  // namespace
