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
  TCommandRun Run;
  FILE* Pipe = popen(CommandLine.c_str(), "r");
  if (Pipe == nullptr) return Run;
  char Buffer[4096];
  size_t Got;
  while ((Got = fread(Buffer, 1, sizeof Buffer, Pipe)) > 0)
    Run.Output.append(Buffer, Got);
  const int Status = pclose(Pipe);
  Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return Run;
}

}  // namespace veltrane::testing
