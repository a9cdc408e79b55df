#include "gui/PanelHooks.h"

#include <cstdio>
#include <cstdlib>

#include <QThread>

#include "gui/ErrorDisplay.h"

namespace veltrane {

TPanelHooks WithPlatformDefaults(TPanelHooks Hooks) {
  if (!Hooks.ShowError) {
    Hooks.ShowError = [](const QString& Message) { ShowErrorBox(nullptr, Message); };
  }
  if (!Hooks.Sleep) {
    Hooks.Sleep = [](int Milliseconds) {
      QThread::msleep(static_cast<unsigned long>(Milliseconds));
    };
  }
  if (!Hooks.EndProgram) {
    // At once: the event loop is not resumed and queued input is dropped.
    Hooks.EndProgram = [](int Status) {
      std::fflush(nullptr);
      std::_Exit(Status);
    };
  }
  return Hooks;
}

}  // namespace veltrane
