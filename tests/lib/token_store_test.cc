#include "lib/TokenStore.h"

#include <map>

#include <gtest/gtest.h>

namespace vorn_lib {
namespace {

TEST(Fnv1a64, MatchesThePublishedVectors) {
  EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

TEST(AccountName, IsSixteenHexDigitsOfTheLowerCasedPath) {
  std::string name = accountNameForPath("/usr/bin/vorn");
  ASSERT_EQ(name.size(), 8u + 16u);
  EXPECT_TRUE(name.starts_with("account-"));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a64("/usr/bin/vorn")));
  EXPECT_EQ(name, std::string("account-") + hex);
  EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 8), std::string::npos);
}

TEST(AccountName, PathsThatDifferOnlyInLetterCaseShareOneEntry) {
  EXPECT_EQ(accountNameForPath("/Opt/VORN/vorn"), accountNameForPath("/opt/vorn/vorn"));
  // Full Unicode lower-casing, not only ASCII.
  EXPECT_EQ(accountNameForPath("/home/ÅSA/Ærø/ΣΟΦΊΑ/vorn"), accountNameForPath("/home/åsa/ærø/σοφία/vorn"));
  // No normalisation: a decomposed letter is another path, lower-cased on its own.
  EXPECT_EQ(accountNameForPath("/home/A\xcc\x8asa/vorn"), accountNameForPath("/home/a\xcc\x8asa/vorn"));
  EXPECT_NE(accountNameForPath("/home/A\xcc\x8asa/vorn"), accountNameForPath("/home/åsa/vorn"));
  // Full mapping: capital I with a dot above becomes i and a combining dot, not a plain i.
  EXPECT_EQ(accountNameForPath("/home/\xc4\xb0/vorn"), accountNameForPath("/home/i\xcc\x87/vorn"));
  EXPECT_NE(accountNameForPath("/home/\xc4\xb0/vorn"), accountNameForPath("/home/i/vorn"));
  EXPECT_NE(accountNameForPath("/opt/vorn/vorn"), accountNameForPath("/opt/vorn2/vorn"));
}

TEST(AccountName, BytesThatAreNotUtf8HashAsReplacementCharacters) {
  std::string bad = "/opt/v\xff\xfe/vorn";
  EXPECT_EQ(accountNameForPath(bad), accountNameForPath(bad));
  EXPECT_EQ(accountNameForPath(bad), accountNameForPath("/opt/v\xef\xbf\xbd\xef\xbf\xbd/vorn"));
  // A cut-off sequence counts once, and the byte after it is kept.
  EXPECT_EQ(accountNameForPath("/opt/\xe2\x82/V"), accountNameForPath("/opt/\xef\xbf\xbd/v"));
  EXPECT_NE(accountNameForPath(bad), accountNameForPath("/opt/v/vorn"));
}

TEST(ExecutablePath, IsTheRunningProgram) {
  auto path = executablePath();
  ASSERT_TRUE(path.ok()) << path.error();
  EXPECT_NE(path.value().find("vorn_lib_tests"), std::string::npos);
}

}  // namespace
}  // namespace vorn_lib
