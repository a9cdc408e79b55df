// What the control panel asks of the platform beyond its windows: showing an
// error, sleeping, ending the program. The program takes the real ones; a test
// passes its own.
#pragma once

#include <functional>

#include <QString>

namespace veltrane {

struct TPanelHooks {
  std::function<void(const QString& Message)> ShowError;  // modal, returns when dismissed
  std::function<void(int Milliseconds)> Sleep;            // blocks the user-interface thread
  std::function<void(int Status)> EndProgram;             // does not return
};

// Fills every hook left empty with the platform's own.
TPanelHooks WithPlatformDefaults(TPanelHooks Hooks);

}  // namespace veltrane
