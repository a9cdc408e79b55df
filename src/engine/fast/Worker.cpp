/*
 * Passes one job at a time between two threads through busy_: Start sets it, Loop clears it once
 * the job has ended, and Wait watches for that. mutex_ guards the job, its exception and quit_,
 * and both sides sleep on changed_. With one thread set, Start only keeps the job and Wait runs
 * it.
 */
#include "engine/fast/Worker.h"

#include <chrono>
#include <utility>

namespace veltrane {

namespace {

// A rendering hands the worker its next job within some tens of
// microseconds, and waits for a job about as long: both sides look for a
// while before they sleep, since waking a sleeping thread costs about that
// much again.
constexpr auto kLookBeforeSleeping = std::chrono::microseconds(100);

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

template <class TPredicate>
bool LookFor(TPredicate&& Seen) {
  const auto until = std::chrono::steady_clock::now() + kLookBeforeSleeping;
  for (int round = 0;; ++round) {
    if (Seen()) return true;
    Relax();
    // The clock is read once in 64 rounds, first at round 63, so a look may slightly overrun its
    // limit.
    if (round % 64 == 63 && std::chrono::steady_clock::now() > until) return false;
  }
}

}  // namespace

TWorker::~TWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TWorker::Start(std::function<void()> Job) {
  if (one_thread_) {
    kept_job_ = std::move(Job);
    return;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(Job);
    busy_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

void TWorker::Wait() {
  if (one_thread_) {
    // Emptied before the call, so a job that throws is not run again by a second Wait.
    if (kept_job_) std::exchange(kept_job_, nullptr)();
    return;
  }
  if (!LookFor([this] { return !busy_.load(std::memory_order_acquire); })) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !busy_.load(std::memory_order_relaxed); });
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (escaped_) std::rethrow_exception(std::exchange(escaped_, nullptr));
}

void TWorker::Loop() {
  for (;;) {
    // The outcome does not matter: the wait below tests busy_ again under the lock.
    LookFor([this] { return busy_.load(std::memory_order_acquire); });
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return busy_.load(std::memory_order_relaxed) || quit_; });
      if (quit_) return;
      job = std::move(job_);
    }
    std::exception_ptr escaped;
    try {
      job();
    } catch (...) {
      escaped = std::current_exception();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Stored before busy_ falls, so a Wait that sees the job ended finds its exception.
      escaped_ = escaped;
      busy_.store(false, std::memory_order_release);
    }
    changed_.notify_all();
  }
}

}  // namespace veltrane
