// The renderings' second thread: jobs run there one after another, what
// escapes a job reaches the waiting thread, and a job is always waited for.
// On one thread, a job runs on the waiting thread when it waits, and the
// same holds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

TEST(Worker, OnOneThreadAJobRunsWhereAndWhenItIsWaitedFor) {
  TWorker worker;
  worker.UseOneThread(true);
  std::vector<std::string> steps;
  std::thread::id ran;
  {
    TWorkerJob job(worker, [&] {
      ran = std::this_thread::get_id();
      steps.push_back("job");
    });
    steps.push_back("this thread's half");
    job.Wait();
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"this thread's half", "job"}));
  EXPECT_EQ(ran, std::this_thread::get_id());

  TWorkerJob failing(worker, [] { throw std::runtime_error("the job's own error"); });
  EXPECT_THROW(failing.Wait(), std::runtime_error);

  bool done = false;
  try {
    TWorkerJob job(worker, [&] { done = true; });
    throw std::runtime_error("leaving early");
  } catch (const std::runtime_error&) {
    EXPECT_TRUE(done);
  }
}

}  // namespace
}  // namespace veltrane
