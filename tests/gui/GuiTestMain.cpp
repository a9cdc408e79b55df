// The window tests' program: the toolkit started as QTEST_MAIN starts it,
// then the one test class that the first argument names.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QApplication>

#include "GuiTest.h"

namespace veltrane {

namespace {

std::map<std::string, TGuiTestRun>& Entries() {
  static std::map<std::string, TGuiTestRun> entries;
  return entries;
}

}  // namespace

TGuiTestEntry::TGuiTestEntry(const char* Name, TGuiTestRun Run) {
  Entries()[Name] = Run;
}

}  // namespace veltrane

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);  // takes the toolkit's own options
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  const auto& entries = veltrane::Entries();
  const auto found = argc >= 2 ? entries.find(argv[1]) : entries.end();
  if (found == entries.end()) {
    std::fprintf(stderr, "usage: %s CLASS [Qt Test options]\nclasses:", argv[0]);
    for (const auto& [name, run] : entries)
      std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // The class's name is left out of the arguments that Qt Test reads.
  std::vector<char*> arguments{argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  return found->second(static_cast<int>(arguments.size()), arguments.data());
}
