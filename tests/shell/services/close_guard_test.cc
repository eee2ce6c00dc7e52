/*
 * Checks the guard that closes a window when its page does not answer a close request. The fixture
 * counts closes and sets a 40 ms wait; the tests play the page's part and run the main loop so the
 * wait can end.
 */
#include "shell/services/window/CloseGuard.h"

#include <chrono>

#include <gtest/gtest.h>

namespace vorn::shell::window {
namespace {

// Runs the default main context for about `ms`.
void spin(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(1000);
  }
}

struct GuardTest : ::testing::Test {
  int destroyed = 0;
  CloseGuard guard{[this] { ++destroyed; }, 40};
};

TEST_F(GuardTest, ClosesAnywayWhenThePageDoesNotAnswer) {
  guard.pageAsked();
  EXPECT_TRUE(guard.waiting());
  EXPECT_EQ(destroyed, 0);
  spin(150);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(guard.waiting());
}

TEST_F(GuardTest, APreventedCloseKeepsTheWindow) {
  guard.pageAsked();
  guard.pagePrevented();
  spin(100);
  EXPECT_EQ(destroyed, 0);
  guard.pageAsked();  // asked again later: a new wait
  spin(100);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(GuardTest, ACrashedPageLetsTheWindowCloseAtOnce) {
  guard.pageAsked();
  guard.webProcessGone();
  EXPECT_EQ(destroyed, 1);
  guard.pageAsked();
  EXPECT_EQ(destroyed, 2);
  guard.pageReloaded();
  guard.pageAsked();
  // The reload ended the crashed state, so this request waits again instead of closing at once,
  // and the prevention below cancels that wait.
  EXPECT_EQ(destroyed, 2);
  guard.pagePrevented();
  spin(100);
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace vorn::shell::window
