/*
 * Tests a queue that runs posted jobs one after another and, when given a time limit, moves past a
 * job that is stuck. The jobs signal through promises and the tests wait on the matching futures
 * with a long limit, so a broken worker fails a test instead of hanging it.
 */
#include "shell/services/SerialWorker.h"

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace vorn::shell::services {
namespace {

using namespace std::chrono_literals;

// Generous: only a broken worker ever waits this long.
constexpr auto answerLimit = 30s;

TEST(SerialWorker, RunsJobsInTheOrderTheyWereQueued) {
  std::mutex mutex;
  std::vector<int> order;
  std::promise<void> last;
  {
    SerialWorker worker(50ms);
    for (int i = 0; i < 200; ++i) {
      // `i` is copied because the loop has moved on by the time the job runs.
      worker.post([&, i] {
        std::lock_guard lock(mutex);
        order.push_back(i);
      });
    }
    // Queued last, so once it has signalled, the 200 jobs before it have run if the order holds.
    worker.post([&] { last.set_value(); });
    ASSERT_EQ(last.get_future().wait_for(answerLimit), std::future_status::ready);
  }
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

TEST(SerialWorker, AStuckJobDoesNotHoldBackTheJobsAfterIt) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started, later;
  SerialWorker worker(100ms);
  worker.post([&, released] {
    started.set_value();
    released.wait();
  });
  // Makes sure the first job is really running and blocked before the second is queued.
  ASSERT_EQ(started.get_future().wait_for(answerLimit), std::future_status::ready);
  worker.post([&] { later.set_value(); });
  EXPECT_EQ(later.get_future().wait_for(answerLimit), std::future_status::ready) << "the stuck job held the queue";
  // Lets the stuck job return, so its thread does not stay blocked on the future.
  release.set_value();
}

// A worker without a limit, and a job that must not be left behind on a worker with one.
TEST(SerialWorker, AJobThatMayNotBeLeftWaitsForTheOneBeforeIt) {
  for (bool limited : {false, true}) {
    SCOPED_TRACE(limited ? "a write on a limited worker" : "a worker without a limit");
    std::promise<void> release, started;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> later;
    auto done = later.get_future();
    auto worker = limited ? std::make_unique<SerialWorker>(50ms) : std::make_unique<SerialWorker>();
    // `Stuck::wait` overrides the limit for this job. The half second waited below is ten times
    // the 50ms limit, so a worker that ignored the flag would have moved on by then.
    worker->post(
        [&, released] {
          started.set_value();
          released.wait();
        },
        SerialWorker::Stuck::wait);
    worker->post([&] { later.set_value(); });
    ASSERT_EQ(started.get_future().wait_for(answerLimit), std::future_status::ready);
    // Still waiting after many times what the limited worker takes to move on.
    EXPECT_EQ(done.wait_for(500ms), std::future_status::timeout);
    release.set_value();
    EXPECT_EQ(done.wait_for(answerLimit), std::future_status::ready);
  }
}

}  // namespace
}  // namespace vorn::shell::services
