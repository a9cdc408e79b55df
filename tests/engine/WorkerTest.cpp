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
  TWorker Worker;
  std::thread::id Ran;
  int Sum = 0;
  for (int k = 1; k <= 100; ++k) {
    TWorkerJob Job(Worker, [&, k] {
      Ran = std::this_thread::get_id();
      Sum += k;
    });
    Job.Wait();
  }
  EXPECT_EQ(Sum, 5050);
  EXPECT_NE(Ran, std::this_thread::get_id());
}

TEST(Worker, RaisesWhatEscapedTheJobAndGoesOn) {
  TWorker Worker;
  TWorkerJob Failing(Worker, [] { throw std::runtime_error("the job's own error"); });
  EXPECT_THROW(Failing.Wait(), std::runtime_error);
  bool Ran = false;
  TWorkerJob Next(Worker, [&] { Ran = true; });
  Next.Wait();
  EXPECT_TRUE(Ran);
}

TEST(Worker, LeavingTheScopeWaitsForTheJob) {
  TWorker Worker;
  std::atomic<bool> Done = false;
  try {
    TWorkerJob Job(Worker, [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Done = true;
    });
    throw std::runtime_error("leaving early");
  } catch (const std::runtime_error&) {
    EXPECT_TRUE(Done);
  }
}

}  // namespace
}  // namespace veltrane
