#include "gui/OncePerPass.h"

#include <utility>

namespace veltrane {

TOncePerPass::TOncePerPass(std::function<void()> Work, QObject* Parent)
    : QObject(Parent), work_(std::move(Work)) {}

// A queued call is a posted event: the loop delivers it after the events
// posted before it, and one posted while it delivers waits for the next pass.
void TOncePerPass::Ask() {
  if (queued_) return;
  queued_ = true;
  QMetaObject::invokeMethod(this, &TOncePerPass::Run, Qt::QueuedConnection);
}

// Cleared first: an ask made by the work itself queues the next run.
void TOncePerPass::Run() {
  queued_ = false;
  work_();
}

}  // namespace veltrane
