// Against a real Secret Service: run through with-secret-service.sh.
#include <cstdlib>

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include "lib/TokenStore.h"

namespace vorn_lib {
namespace {

class SecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, and the variable's text becomes the
    // reported reason. Any value counts, even an empty one.
    if (const char* why = std::getenv("VORN_SECRET_SERVICE_SKIP")) GTEST_SKIP() << why;
  }
};

// Lookups used in place of the real executable path. The account name is derived from the path, so
// these functions decide which keyring entry a TokenStore sees: the first two differ in letter
// case only, the third is another path.
Result<std::string> pathA() { return std::string("/opt/Vorn/vorn"); }
Result<std::string> pathAUpper() { return std::string("/OPT/VORN/VORN"); }
Result<std::string> pathB() { return std::string("/opt/vorn-copy/vorn"); }

TEST_F(SecretServiceTest, SavesLoadsAndDeletesTheToken) {
  TokenStore tokens(makeSecretServiceStore(), &pathA);
  auto first = tokens.load();
  ASSERT_TRUE(first.ok()) << first.error();
  // Needs a keyring without an entry for this path. A token left by an earlier run would fail
  // here, which is one reason the test deletes its own at the end.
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
  // A separate entry for each path keeps a second copy of the program from reading the first one's
  // token. Having none is a success with no value, so both are checked.
  auto otherEntry = TokenStore(makeSecretServiceStore(), &pathB).load();
  ASSERT_TRUE(otherEntry.ok());
  EXPECT_FALSE(otherEntry.value().has_value());

  ASSERT_TRUE(tokens.remove().ok());
  ASSERT_TRUE(tokens.remove().ok());  // deleting twice is fine
  auto after = tokens.load();
  ASSERT_TRUE(after.ok()) << after.error();
  EXPECT_FALSE(after.value().has_value());
}

// An item of the token's own schema, service and account that carries one more
// attribute: a search by service and account finds it beside the program's own.
bool storeSecondItem(const std::string& account) {
  // Storing with the same attributes would replace the existing item. The additional "copy"
  // attribute makes this a second item, while its service and account still match the program's
  // search.
  static const SecretSchema schema = {"com.kelditch.vorn.SignInToken",
                                      SECRET_SCHEMA_NONE,
                                      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"copy", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, {}}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  GError* error = nullptr;
  // The attributes follow as name and value pairs closed by a null pointer, without which the call
  // would read past its arguments. The null before the error is the absent cancellable.
  bool stored = secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, "second", "tok-other", nullptr, &error,
                                           "service", "Vorn", "account", account.c_str(), "copy", "1", nullptr);
  // Frees the error if the call set one and does nothing when it is still null. The caller learns
  // just whether the item was stored.
  g_clear_error(&error);
  return stored;
}

TEST_F(SecretServiceTest, SeveralMatchingItemsAreAFailureNotOneOfThem) {
  TokenStore tokens(makeSecretServiceStore(), &pathB);
  ASSERT_TRUE(tokens.save("tok-mine").ok());
  // Uses the account name derived from the path the TokenStore was given, so both items answer the
  // same search.
  ASSERT_TRUE(storeSecondItem(accountNameForPath(pathB().value())));
  auto loaded = tokens.load();
  ASSERT_FALSE(loaded.ok()) << "loaded " << loaded.value().value_or("nothing");
  // The error states how many items matched, here the program's own and the one added beside it.
  // Neither token is picked, since nothing tells which one is right.
  EXPECT_NE(loaded.error().find("2 sign-in tokens"), std::string::npos) << loaded.error();

  // Deleting takes every matching item away.
  ASSERT_TRUE(tokens.remove().ok());
  auto after = tokens.load();
  ASSERT_TRUE(after.ok()) << after.error();
  // An empty result shows that the item with the additional attribute went too, as one left over
  // would still be found. It also leaves no entry for this path, which the test above relies on
  // when both run against the same keyring again.
  EXPECT_FALSE(after.value().has_value());
}

}  // namespace
}  // namespace vorn_lib
