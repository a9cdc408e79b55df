// Every window test class runs in one program, gui_tests, one class a
// process: "gui_tests CLASS [Qt Test options]" runs CLASS as its own
// QTEST_MAIN would, so that each class still starts from a fresh program.
// A test file names its class once, with VELTRANE_GUI_TEST, where QTEST_MAIN
// would stand.
#pragma once

#include <QTest>

namespace veltrane {

// Runs a fresh test object under QTest::qExec with the arguments given.
using TGuiTestRun = int (*)(int Argc, char** Argv);

// Enters Run under Name in the program's list; made by VELTRANE_GUI_TEST.
struct TGuiTestEntry {
  TGuiTestEntry(const char* Name, TGuiTestRun Run);
};

}  // namespace veltrane

#define VELTRANE_GUI_TEST(Class)                                                                  \
  static const veltrane::TGuiTestEntry kGuiTestEntryOf##Class(#Class, [](int Argc, char** Argv) { \
    Class test;                                                                                   \
    return QTest::qExec(&test, Argc, Argv);                                                       \
  });
