/*
 * Takes the self-update path link by link: parsing and ordering versions, picking an update out of
 * a manifest, restricting download addresses, verifying a signature, and finally replacing a
 * program file. The last step depends on the earlier ones, since installPackage accepts a package
 * only when its signature, its signed version, the offered version and the running version all fit
 * together. Refusals come back as results with an error text, so the tests check ok() and, where
 * the reason matters, part of the message.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <sodium.h>
#include "tests/shell/services/UpdaterFixtures.h"

#include "config/Context.h"
#include "shell/services/updater/Installer.h"
#include "shell/services/updater/Manifest.h"
#include "shell/services/updater/Minisign.h"
#include "shell/services/updater/Version.h"
#include "tests/shell/services/TempHome.h"

namespace vorn::shell::updater {
namespace {

using testing::base64;
using testing::fixture;
using testing::slurp;

// Neighbours are compared both ways, so a comparison that calls two of them equal or ignores
// argument order fails. The order holds some surprises: alpha.2 comes before alpha.10 because
// numeric parts compare as numbers, and alpha.beta follows both because numbers rank below words.
// In alpha-3 the hyphen belongs to a single identifier, which compares as text against "alpha" and
// is longer, so it lands after alpha.beta.
TEST(Version, OrdersByPrecedenceWithPreReleases) {
  const char* ascending[] = {"0.0.1-alpha",   "0.0.1-alpha.1", "0.0.1-alpha.2", "0.0.1-alpha.10", "0.0.1-alpha.beta",
                             "0.0.1-alpha-3", "0.0.1-alpha-4", "0.0.1-beta",    "0.0.1-beta.2",   "0.0.1-rc.1",
                             "0.0.1",         "0.0.2",         "0.1.0",         "1.0.0",          "1.0.10",
                             "10.0.0"};
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto a = parseVersion(ascending[i]), b = parseVersion(ascending[i + 1]);
    ASSERT_TRUE(a && b) << ascending[i] << " " << ascending[i + 1];
    EXPECT_LT(compareVersions(*a, *b), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(compareVersions(*b, *a), 0);
  }
  // Build metadata after the plus sign has no part in precedence, so the two count as equal.
  EXPECT_EQ(compareVersions(*parseVersion("1.2.3+build.5"), *parseVersion("1.2.3")), 0);
}

TEST(Version, RefusesWhatIsNotASemanticVersion) {
  // The less obvious refusals are leading zeros, also in a numeric pre-release part (1.2.3-01), an
  // empty identifier between two dots, a lone trailing hyphen or plus, and a major number of
  // twenty nines, which exceeds the largest 64-bit value of about 1.8e19.
  for (const char* bad : {"", "1", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.2.3-", "1.2.3-01", "1.2.3-a..b", "1.2.3+",
                          "1.2.x", " 1.2.3", "1.2.3-ä", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parseVersion(bad)) << bad;
  }
}

// Inside the raw string the \n stays a backslash and a letter, which the JSON parser later turns
// into a line break. The version goes in twice, as the field and as the end of the url.
std::string manifest(const std::string& version) {
  return R"({"version":")" + version + R"(","notes":" Better rivers \n","pub_date":"2026-12-01T10:00:00Z",
    "platforms":{"linux-x86_64":{"url":"https://vorn.example/vorn/vorn-)" +
         version + R"(","signature":"c2ln"}}})";
}

// The result has two layers: an error means the manifest is unusable, while success with an empty
// optional means it is valid but offers nothing to install.
TEST(Manifest, OffersOnlyAStrictlyNewerVersion) {
  // A release outranks its own pre-releases, so 0.0.1 is an update for 0.0.1-alpha-3.
  auto newer = newerManifest(manifest("0.0.1"), "0.0.1-alpha-3");
  ASSERT_TRUE(newer.ok()) << newer.error();
  ASSERT_TRUE(newer.value().has_value());
  EXPECT_EQ(newer.value()->version, "0.0.1");
  // Notes arrive untrimmed, with the leading space and the line break kept.
  EXPECT_EQ(newer.value()->notes, " Better rivers \n");
  EXPECT_EQ(newer.value()->pubDate, "2026-12-01T10:00:00Z");
  EXPECT_EQ(newer.value()->url, "https://vorn.example/vorn/vorn-0.0.1");
  EXPECT_EQ(newer.value()->raw["version"], "0.0.1");

  auto equal = newerManifest(manifest("0.0.1-alpha-3"), "0.0.1-alpha-3");
  ASSERT_TRUE(equal.ok());
  EXPECT_FALSE(equal.value().has_value());
  auto older = newerManifest(manifest("0.0.1-alpha-2"), "0.0.1-alpha-3");
  ASSERT_TRUE(older.ok());
  EXPECT_FALSE(older.value().has_value());
}

TEST(Manifest, RefusesMalformedManifests) {
  // An empty optional would not pass here, as each text must give an error. That includes the
  // manifest with only a Windows entry: a missing platform is a failure, not "no update". Where
  // the version parses it is 1.0.0, newer than the running 0.0.1, so its age cannot be the reason.
  for (const char* text : {
           "",
           "[]",
           "{\"version\":\"1.0.0\"}",
           "{\"version\":\"x\",\"platforms\":{}}",
           R"({"version":"1.0.0","platforms":{"windows-x86_64":{"url":"https://a/b","signature":"s"}}})",
           R"({"version":"1.0.0","platforms":{"linux-x86_64":{"url":"","signature":"s"}}})",
           R"({"version":"1.0.0","platforms":{"linux-x86_64":{"url":"https://a/b"}}})",
           R"({"version":"1.0.0","notes":5,"platforms":{"linux-x86_64":{"url":"https://a/b","signature":"s"}}})",
       }) {
    auto r = newerManifest(text, "0.0.1");
    EXPECT_FALSE(r.ok()) << text;
  }
}

TEST(Manifest, FetchesOverHttpsOrFromLoopbackOnly) {
  for (const char* ok : {"https://vorn.example/vorn/latest.json", "http://127.0.0.1:8123/latest.json",
                         "http://[::1]:8123/p", "http://localhost/p"}) {
    EXPECT_TRUE(checkTransport(ok).ok()) << ok;
  }
  for (const char* bad : {"http://vorn.example/latest.json", "http://127.0.0.2/p", "ftp://127.0.0.1/p",
                          "file:///tmp/vorn", "https:///p", "not a url"}) {
    EXPECT_FALSE(checkTransport(bad).ok()) << bad;
  }
}

TEST(Minisign, VerifiesPackagesSignedByTheMinisignTool) {
  std::string package = fixture("package.bin");
  // The key travels as base64 of the whole .pub file, comment line included, not just of the key
  // line inside it.
  std::string key = base64(fixture("good.pub"));
  ASSERT_EQ(key.size(), 152u);  // as the build setting holds it
  EXPECT_TRUE(checkMinisignPublicKey(key).ok());
  // Minisign signs either a hash of the file (prehashed) or the file itself (legacy), and both
  // forms have to verify.
  for (const char* sig : {"package.prehashed.minisig", "package.legacy.minisig"}) {
    auto r = verifyMinisign(package, base64(fixture(sig)), key);
    ASSERT_TRUE(r.ok()) << sig << ": " << r.error();
    // On success the value is the signature's trusted comment, the kind of text signedVersion
    // reads a version from.
    EXPECT_EQ(r.value(), "vorn 0.0.2") << sig;
  }
}

TEST(Installer, InstallsOnlyAPackageSignedAsTheOfferedVersionAndNewerThanTheRunningOne) {
  struct Case {
    const char* what;
    const char* signature;
    const char* key;
    const char* offered;
    const char* refusal;  // empty: installs
  };
  // Every row installs the same package bytes and runs as 0.0.1-alpha-3; only signature, key and
  // offer vary. In the third row 0.0.2 and 0.0.3 are both newer than the running version, so only
  // the mismatch between them can refuse it. The two "not newer" rows sign and offer the same
  // version, so they pass that comparison and fail on age.
  const Case cases[] = {
      {"signed as the version offered", "package.prehashed.minisig", "good.pub", "0.0.2", ""},
      {"another key's package of a newer version", "package.newer.minisig", "release-key.pub", "0.0.3", ""},
      {"an older package offered as a newer version", "package.prehashed.minisig", "good.pub", "0.0.3",
       "signed as version 0.0.2, but 0.0.3 was offered"},
      {"a newer package offered as another version", "package.newer.minisig", "release-key.pub", "0.0.2",
       "signed as version 0.0.3, but 0.0.2 was offered"},
      {"signed and offered as older than the running program", "package.older.minisig", "release-key.pub",
       "0.0.1-alpha-2", "not newer than the running 0.0.1-alpha-3"},
      {"signed and offered as the running version", "package.running.minisig", "release-key.pub", "0.0.1-alpha-3",
       "not newer than the running 0.0.1-alpha-3"},
      {"a signed comment without a version", "package.unversioned.minisig", "release-key.pub", "0.0.2",
       "names no version"},
  };
  for (const auto& c : cases) {
    // A new home for each row keeps one row's installed file from satisfying the next.
    testing::TempHome home;
    home.write("vorn", "old program");
    auto installed = installPackage(fixture("package.bin"), base64(fixture(c.signature)), base64(fixture(c.key)),
                                    home / "vorn", c.offered, "0.0.1-alpha-3");
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(installed.ok()) << c.what << ": " << installed.error();
      EXPECT_EQ(slurp(home / "vorn"), fixture("package.bin")) << c.what;
    } else {
      ASSERT_FALSE(installed.ok()) << c.what;
      EXPECT_NE(installed.error().find(c.refusal), std::string::npos) << c.what << ": " << installed.error();
      // A refusal has to leave the existing program byte for byte as it was.
      EXPECT_EQ(slurp(home / "vorn"), "old program") << c.what;
    }
  }
}

TEST(Installer, ReadsTheVersionOnlyFromAProductCommentWithAStrictVersion) {
  EXPECT_EQ(signedVersion("vorn 1.2.0").value(), "1.2.0");
  EXPECT_EQ(signedVersion("vorn 0.0.1-alpha-3").value(), "0.0.1-alpha-3");
  // The match is exact: lower-case name, one space, a full version and nothing before or after.
  // The last entry has the shape of minisign's default comment; the version inside its file name
  // does not count.
  for (const char* comment : {"", "vorn", "vorn ", "vorn 1.2", "vorn 1.2.0 extra", "Vorn 1.2.0", " vorn 1.2.0",
                              "timestamp:1797520684\tfile:vorn-1.2.0\thashed"}) {
    EXPECT_FALSE(signedVersion(comment).ok()) << comment;
  }
}

TEST(Minisign, TheConfiguredKeyIsAUsableKey) {
  // A key that does not parse ends every start-up.
  auto key = checkMinisignPublicKey(config::generateContext().updater.pubkey);
  EXPECT_TRUE(key.ok()) << key.error();
}

TEST(Minisign, RefusesTamperedPackagesWrongKeysAndForgedComments) {
  std::string package = fixture("package.bin");
  std::string key = base64(fixture("good.pub"));
  for (const char* name : {"package.prehashed.minisig", "package.legacy.minisig"}) {
    std::string sig = fixture(name);
    std::string tampered = package;
    // Flipping one bit keeps the length, so this tests the content; the appended byte below tests
    // the length.
    tampered[0] ^= 1;
    EXPECT_FALSE(verifyMinisign(tampered, base64(sig), key).ok()) << name;
    EXPECT_FALSE(verifyMinisign(package + "x", base64(sig), key).ok()) << name;

    auto wrong = verifyMinisign(package, base64(sig), base64(fixture("other.pub")));
    ASSERT_FALSE(wrong.ok());
    // A wrong key must be reported as such, not merely as a failed check.
    EXPECT_NE(wrong.error().find("another key"), std::string::npos);

    std::string forged = sig;
    // Both texts are 10 characters long, so only the version in the trusted comment changes while
    // the package and its own signature still match. The refusal must therefore come from the
    // signature that covers the comment.
    forged.replace(forged.find("vorn 0.0.2"), 10, "vorn 9.9.9");
    EXPECT_FALSE(verifyMinisign(package, base64(forged), key).ok()) << name;
  }
  std::string sig = base64(fixture("package.prehashed.minisig"));
  EXPECT_FALSE(verifyMinisign(package, "not base64", key).ok());
  EXPECT_FALSE(verifyMinisign(package, sig, "").ok());
  // This key file has the right layout, but its key line holds far too few bytes for a key.
  EXPECT_FALSE(verifyMinisign(package, sig, base64("untrusted comment: x\nRWQ=\n")).ok());
  // A public key file given in place of a signature must fail too, although it is valid base64.
  EXPECT_FALSE(verifyMinisign(package, base64(fixture("good.pub")), key).ok());
}

}  // namespace
}  // namespace vorn::shell::updater
