/*
 * Checks that buildOnConfigThread runs the builder on a separate, specially configured thread,
 * returns what it built, and ends the process if it throws.
 */
#include "lib/run.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>

namespace vorn_lib {
namespace {

TEST(ConfigThread, BuildsTheContextOnANamedThreadWithAn8MiBStack) {
  size_t stack = 0;
  char name[32] = {};
  bool otherThread = false;
  pthread_t caller = pthread_self();
  // The builder fills these locals by reference; they can be read afterwards because the call
  // returns only once the context exists.
  auto context = buildOnConfigThread([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    pthread_getname_np(pthread_self(), name, sizeof name);
    otherThread = !pthread_equal(caller, pthread_self());
    return vorn::config::generateContext();
  });
  EXPECT_TRUE(otherThread);
  EXPECT_GE(stack, 8u * 1024 * 1024);
  EXPECT_STREQ(name, "create-context");
  EXPECT_EQ(context.identity.identifier, "com.kelditch.vorn");
}

TEST(ConfigThreadDeathTest, AbortsWithTheGeneratedContextMessageWhenBuildingFails) {
  // The threadsafe style runs the death test in a freshly executed process, which suits code that
  // starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(buildOnConfigThread([]() -> vorn::config::Context { throw std::runtime_error("bad table"); }),
               "the generated context panicked during creation: bad table");
}

}  // namespace
}  // namespace vorn_lib
