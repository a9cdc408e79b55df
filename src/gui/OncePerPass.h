// Runs a piece of work at most once per pass of the event loop, however
// often it is asked for: every ask of one pass is answered by a single run,
// queued behind the events already waiting, so that the run sees the state
// they leave. A burst of input never builds a backlog of work.
#pragma once

#include <functional>

#include <QObject>

namespace veltrane {

class TOncePerPass : public QObject {
 public:
  explicit TOncePerPass(std::function<void()> Work, QObject* Parent = nullptr);

  // Queues one run unless one is already queued.
  void Ask();
  bool Queued() const { return queued_; }

 private:
  void Run();

  std::function<void()> work_;
  bool queued_ = false;
};

}  // namespace veltrane
