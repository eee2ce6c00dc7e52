// Against a real Secret Service: run through with-secret-service.sh.
#include <cstdlib>

#include <gtest/gtest.h>

#include "lib/TokenStore.h"

namespace vorn_lib {
namespace {

class SecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* why = std::getenv("VORN_SECRET_SERVICE_SKIP")) GTEST_SKIP() << why;
  }
};

Result<std::string> pathA() { return std::string("/opt/Vorn/vorn"); }
Result<std::string> pathAUpper() { return std::string("/OPT/VORN/VORN"); }
Result<std::string> pathB() { return std::string("/opt/vorn-copy/vorn"); }

TEST_F(SecretServiceTest, SavesLoadsAndDeletesTheToken) {
  TokenStore tokens(makeSecretServiceStore(), &pathA);
  auto first = tokens.load();
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_FALSE(first.value().has_value());

  ASSERT_TRUE(tokens.save("tok-1 ünïcode").ok());
  ASSERT_TRUE(tokens.save("tok-2").ok());  // replaces
  auto loaded = tokens.load();
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded.value(), std::optional<std::string>("tok-2"));

  // Same entry for a path that differs in letter case only, none for another path.
  auto sameEntry = TokenStore(makeSecretServiceStore(), &pathAUpper).load();
  ASSERT_TRUE(sameEntry.ok());
  EXPECT_EQ(sameEntry.value(), std::optional<std::string>("tok-2"));
  auto otherEntry = TokenStore(makeSecretServiceStore(), &pathB).load();
  ASSERT_TRUE(otherEntry.ok());
  EXPECT_FALSE(otherEntry.value().has_value());

  ASSERT_TRUE(tokens.remove().ok());
  ASSERT_TRUE(tokens.remove().ok());  // deleting twice is fine
  auto after = tokens.load();
  ASSERT_TRUE(after.ok()) << after.error();
  EXPECT_FALSE(after.value().has_value());
}

}  // namespace
}  // namespace vorn_lib
