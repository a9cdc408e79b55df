// A shell command line run as a test's process: what it wrote on standard
// output, and how it exited.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace veltrane::testing {

struct TCommandRun {
  std::string Output;
  int Status = -1;  // the exit status, or -1 when the command did not exit by itself
};

inline TCommandRun RunCommand(const std::string& CommandLine) {
  TCommandRun run;
  FILE* pipe = popen(CommandLine.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.Output.append(buffer, got);
  const int status = pclose(pipe);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace veltrane::testing
