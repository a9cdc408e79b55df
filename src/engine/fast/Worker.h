// The renderings' second thread: one job at a time, started on it and waited
// for. The machine has two cores, and the whole-surface rendering splits its
// evaluating, tracing and painting into halves that do not share anything
// they write, so the two halves run side by side. On one thread the same job
// runs on the waiting thread when it is waited for, after that thread's own
// half: every sharing of the renderings hands out its work so that either
// half may come first and the other takes what is left.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace veltrane {

class TWorker {
 public:
  TWorker() = default;
  ~TWorker();
  TWorker(const TWorker&) = delete;
  TWorker& operator=(const TWorker&) = delete;

  // Whether the jobs run on a thread of their own (started by the first
  // job), or on the thread that waits for them, when it waits; no job may be
  // under way when it changes.
  void UseOneThread(bool OneThread) { one_thread_ = OneThread; }
  bool OneThread() const { return one_thread_; }

  // Runs Job on the worker thread (started the first time) and returns at
  // once, or, on one thread, keeps it for Wait. The previous job must have
  // been waited for.
  void Start(std::function<void()> Job);
  // Returns when the job has ended; an exception that escaped the job is
  // raised here.
  void Wait();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool quit_ = false;
  std::exception_ptr escaped_;
  std::thread thread_;
  bool one_thread_ = false;
  std::function<void()> kept_job_;  // on one thread, until it is waited for
  // A job is waiting or running; set under mutex_. Last and aligned, so that
  // it has its cache line to itself: one thread may look at it in a loop
  // while the other works.
  alignas(64) std::atomic<bool> busy_{false};
};

// A job on the worker, waited for at the latest when leaving the scope,
// however it is left: the job must not outlive what it works on.
class TWorkerJob {
 public:
  TWorkerJob(TWorker& Worker, std::function<void()> Job) : worker_(Worker) {
    worker_.Start(std::move(Job));
  }
  ~TWorkerJob() {
    if (waited_) return;
    try {
      worker_.Wait();
    } catch (...) {
      // Leaving by an exception already; that one stands.
    }
  }
  TWorkerJob(const TWorkerJob&) = delete;
  TWorkerJob& operator=(const TWorkerJob&) = delete;

  // Waits for the job; raises what escaped it.
  void Wait() {
    waited_ = true;
    worker_.Wait();
  }

 private:
  TWorker& worker_;
  bool waited_ = false;
};

}  // namespace veltrane
