// The renderings' second thread: jobs run there one after another, what
// escapes a job reaches the waiting thread, and a job is always waited for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/fast/Worker.h"

namespace veltrane {
namespace {

TEST(Worker, RunsJobsOnItsOwnThreadOneAfterAnother) {
  TWorker worker;
  std::thread::id ran;
  int sum = 0;
  for (int k = 1; k <= 100; ++k) {
    TWorkerJob job(worker, [&, k] {
      ran = std::this_thread::get_id();
      sum += k;
    });
    job.Wait();
  }
  EXPECT_EQ(sum, 5050);
  EXPECT_NE(ran, std::this_thread::get_id());
}

TEST(Worker, RaisesWhatEscapedTheJobAndGoesOn) {
  TWorker worker;
  TWorkerJob failing(worker, [] { throw std::runtime_error("the job's own error"); });
  EXPECT_THROW(failing.Wait(), std::runtime_error);
  bool ran = false;
  TWorkerJob next(worker, [&] { ran = true; });
  next.Wait();
  EXPECT_TRUE(ran);
}

TEST(Worker, LeavingTheScopeWaitsForTheJob) {
  TWorker worker;
  std::atomic<bool> done = false;
  try {
    TWorkerJob job(worker, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = true;
    });
    throw std::runtime_error("leaving early");
  } catch (const std::runtime_error&) {
    EXPECT_TRUE(done);
  }
}

}  // namespace
}  // namespace veltrane
