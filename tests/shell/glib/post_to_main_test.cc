/*
 * Checks that posted tasks run on the default main loop, in posting order and not inside the
 * posting call, and that a throwing task does not stop later ones.
 */
#include "shell/glib/postToMain.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace vorn::shell {
namespace {

// Runs the default main loop until `done` holds; false when it never does.
template <typename Fn>
bool runMainUntil(Fn done) {
  gint64 end = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > end) return false;
    // This call does not block; a blocking one could sleep past the time limit when nothing is
    // pending.
    g_main_context_iteration(nullptr, FALSE);
  }
  return true;
}

TEST(PostToMain, RunsTasksFromAnyThreadInOrderOnTheMainLoop) {
  std::vector<int> ran;
  postToMain([&] { ran.push_back(1); });
  // Joining here ensures that the second task is queued before the loop runs.
  std::thread([&] { postToMain([&] { ran.push_back(2); }); }).join();
  EXPECT_TRUE(ran.empty()) << "a posted task ran before the loop did";
  ASSERT_TRUE(runMainUntil([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(PostToMain, KeepsAThrowingTaskFromEndingTheLoop) {
  bool after = false;
  postToMain([] { throw std::runtime_error("a failing task"); });
  postToMain([] { throw 7; });
  postToMain([&] { after = true; });
  EXPECT_TRUE(runMainUntil([&] { return after; }));
}

}  // namespace
}  // namespace vorn::shell
