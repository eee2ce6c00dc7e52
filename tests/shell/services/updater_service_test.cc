/*
 * Takes the updater through check, download and install against a local HTTP server, with a signed
 * package and a small file standing in for the installed program. A check answers a record with a
 * resource number, a download turns that into a second number for the bytes, and an install needs
 * both; the numbers live in a table shared with the test. Progress messages are collected under a
 * mutex. The failure tests then confirm that the program and its folder are unchanged or that the
 * table holds nothing extra.
 */
#include "shell/services/updater/UpdaterService.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <sodium.h>
#include "tests/shell/services/UpdaterFixtures.h"

#include "LoopbackServer.h"
#include "tests/shell/services/CommandHarness.h"
#include "tests/shell/services/TempHome.h"

namespace vorn::shell::updater {
namespace {

using testing::base64;
using testing::fixture;
using testing::slurp;

using vorn::testing::LoopbackServer;

class UpdaterServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.write("bin/vorn", "old program");
    // The program is executable before the update, so the tests can tell whether the replacement
    // is too.
    chmod((home / "bin/vorn").c_str(), 0755);
    serveManifest("0.0.2", server.url("/vorn-0.0.2"));
    server.set("/vorn-0.0.2", {200, fixture("package.bin"), ""});
    make(server.url("/vorn/latest.json"), base64(fixture("good.pub")));
  }

  // Builds a service for one endpoint and key; tests call it again to change either. The harness
  // is replaced with it, so that it holds no commands of the service that was just destroyed.
  void make(const std::string& endpoint, const std::string& key) {
    service = std::make_unique<UpdaterService>(UpdaterSettings{endpoint, key, "0.0.1-alpha-3", home / "bin/vorn"},
                                               table, [this](long long ch, const Json& m) {
                                                 // The tests read the list under the same lock.
                                                 std::lock_guard lock(mutex);
                                                 messages.emplace_back(ch, m);
                                               });
    harness = testing::CommandHarness();
    service->registerCommands(harness.sink());
  }

  void serveManifest(const std::string& version, const std::string& url,
                     const std::string& signature = "package.prehashed.minisig") {
    // Describes one package for one platform. The signature file is itself encoded as base64, and
    // by default it is the one that belongs to the package the server offers.
    Json manifest = {{"version", version},
                     {"notes", "Rivers flow faster"},
                     {"pub_date", "2026-12-01T10:00:00Z"},
                     {"platforms", {{"linux-x86_64", {{"url", url}, {"signature", base64(fixture(signature))}}}}}};
    server.set("/vorn/latest.json", {200, manifest.dump(), ""});
  }

  Result<Json> check() { return harness.invoke("check", {{"timeout", 15000}}); }

  // Check, download and install, as the page does.
  Result<Json> installLatest() {
    auto record = check();
    // A check that finds nothing newer succeeds with null. It becomes an error here, because there
    // is no record to download from.
    if (!record.ok() || record.value().is_null()) return Error{"no update offered"};
    auto bytes = harness.invoke("download", {{"rid", record.value()["rid"]}, {"onEvent", {{"__vornChannel", 1}}}});
    if (!bytes.ok()) return bytes;
    // Needs the record as well as the bytes, since the record says which version was offered.
    return harness.invoke("install", {{"updateRid", record.value()["rid"]}, {"bytesRid", bytes.value()}});
  }

  LoopbackServer server;
  testing::TempHome home;
  std::shared_ptr<resources::ResourceTable> table = std::make_shared<resources::ResourceTable>();
  std::unique_ptr<UpdaterService> service;
  testing::CommandHarness harness;
  std::mutex mutex;
  std::vector<std::pair<long long, Json>> messages;
};

TEST_F(UpdaterServiceTest, ChecksDownloadsAndInstallsANewerSignedPackage) {
  auto found = check();
  ASSERT_TRUE(found.ok()) << found.error();
  const Json& record = found.value();
  EXPECT_EQ(record["version"], "0.0.2");
  EXPECT_EQ(record["currentVersion"], "0.0.1-alpha-3");
  EXPECT_EQ(record["date"], "2026-12-01T10:00:00Z");
  EXPECT_EQ(record["body"], "Rivers flow faster");
  EXPECT_EQ(record["rawJson"]["version"], "0.0.2");

  auto bytes = harness.invoke("download", {{"rid", record["rid"]}, {"onEvent", {{"__vornChannel", 5}}}});
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  {
    std::lock_guard lock(mutex);
    // Started, at least one Progress and Finished.
    ASSERT_GE(messages.size(), 3u);
    // The number passed in `onEvent` comes back with the messages and tells the receiver which
    // call they belong to.
    EXPECT_EQ(messages.front().first, 5);
    EXPECT_EQ(messages.front().second["event"], "Started");
    EXPECT_EQ(messages.front().second["data"]["contentLength"], fixture("package.bin").size());
    size_t received = 0;
    // Leaves out the first and the last message. The chunk lengths in between have to add up to
    // the size of the package, so no chunk is lost or reported twice.
    for (size_t i = 1; i + 1 < messages.size(); ++i) {
      EXPECT_EQ(messages[i].second["event"], "Progress");
      received += messages[i].second["data"]["chunkLength"].get<size_t>();
    }
    EXPECT_EQ(received, fixture("package.bin").size());
    EXPECT_EQ(messages.back().second, Json({{"event", "Finished"}}));
  }

  auto installed = harness.invoke("install", {{"updateRid", record["rid"]}, {"bytesRid", bytes.value()}});
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_EQ(slurp(home / "bin/vorn"), fixture("package.bin"));
  struct stat st {};
  stat((home / "bin/vorn").c_str(), &st);
  // The new file takes over the mode of the one it replaces; without the execute bits the program
  // could not be started again.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // Only the program is left in the folder, and no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "bin"), {}), 1);

  // Both closes succeed, so installing does not use up the record or the bytes; the caller has to
  // release them. Afterwards the numbers lead nowhere and a second install fails.
  EXPECT_TRUE(table->close(bytes.value().get<long long>()));
  EXPECT_TRUE(table->close(record["rid"].get<long long>()));
  EXPECT_FALSE(harness.invoke("install", {{"updateRid", record["rid"]}, {"bytesRid", bytes.value()}}).ok());
}

TEST_F(UpdaterServiceTest, InstallingNeverWritesThroughALinkPlantedBesideTheProgram) {
  home.write("victim.txt", "not the program");
  // Differs from the program's 0755, so a change of mode made through the link would show as well.
  chmod((home / "victim.txt").c_str(), 0644);
  // The name the installer once wrote to, taken by a link to another file.
  std::string planted = home / ("bin/vorn.update-" + std::to_string(getpid()));
  std::filesystem::create_symlink(home / "victim.txt", planted);

  auto installed = installLatest();
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_EQ(slurp(home / "bin/vorn"), fixture("package.bin"));
  EXPECT_EQ(slurp(home / "victim.txt"), "not the program");
  struct stat st {};
  stat((home / "victim.txt").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // The link is neither followed nor removed, which is why the folder holds two entries at the
  // end: the program and the link.
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "bin"), {}), 2);
}

TEST_F(UpdaterServiceTest, RefusesAManifestPastOneMebibyte) {
  // Padding inside the JSON keeps the manifest valid at any size.
  auto manifestOf = [&](size_t bytes) {
    Json m = {{"version", "0.0.2"},
              {"notes", ""},
              {"pub_date", "2026-12-01T10:00:00Z"},
              {"platforms",
               {{"linux-x86_64",
                 {{"url", server.url("/vorn-0.0.2")}, {"signature", base64(fixture("package.prehashed.minisig"))}}}}}};
    // Measured with empty notes, then filled up by the difference. An "n" takes exactly one byte
    // in the output, so a text of 400 bytes would get 1048176 of them to reach 1048576. The
    // requested size must not be below the measured one, or the unsigned subtraction would wrap
    // around.
    std::string text = m.dump();
    m["notes"] = std::string(bytes - text.size(), 'n');
    return m.dump();
  };
  struct Case {
    size_t bytes;
    bool offered;
  };
  // The limit is inclusive: exactly the maximum is accepted, and one byte more is refused.
  for (Case c : {Case{maxManifestBytes, true}, Case{maxManifestBytes + 1, false}}) {
    auto text = manifestOf(c.bytes);
    ASSERT_EQ(text.size(), c.bytes);
    server.set("/vorn/latest.json", {200, text, ""});
    auto r = check();
    if (c.offered) {
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_EQ(r.value()["version"], "0.0.2");
    } else {
      ASSERT_FALSE(r.ok()) << c.bytes;
      EXPECT_NE(r.error().find("larger than 1048576 bytes"), std::string::npos) << r.error();
    }
  }
}

TEST_F(UpdaterServiceTest, OffersNothingForAnEqualOrOlderVersion) {
  // The same version, an earlier pre-release of it, and a lower version without a suffix, which
  // ranks below the current one although that is a pre-release.
  for (const char* version : {"0.0.1-alpha-3", "0.0.1-alpha-2", "0.0.0"}) {
    serveManifest(version, server.url("/vorn-0.0.2"));
    auto r = check();
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r.value().is_null()) << version;
  }
  // A check that offers nothing must not leave a record in the table.
  EXPECT_EQ(table->size(), 0u);
}

TEST_F(UpdaterServiceTest, ABadSignatureInstallsNothing) {
  // Changes the served bytes while the manifest keeps the signature of the original package.
  server.set("/vorn-0.0.2", {200, fixture("package.bin") + "tampered", ""});
  auto record = check();
  ASSERT_TRUE(record.ok());
  auto bytes = harness.invoke("download", {{"rid", record.value()["rid"]}, {"onEvent", {{"__vornChannel", 1}}}});
  // The download itself succeeds, because the signature is checked only on install. That check
  // therefore has to come before the program is replaced.
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  auto installed = harness.invoke("install", {{"updateRid", record.value()["rid"]}, {"bytesRid", bytes.value()}});
  ASSERT_FALSE(installed.ok());
  EXPECT_NE(installed.error().find("signature"), std::string::npos);
  EXPECT_EQ(slurp(home / "bin/vorn"), "old program");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "bin"), {}), 1);
}

TEST_F(UpdaterServiceTest, AnOlderSignedPackageOfferedAsANewerVersionInstallsNothing) {
  // The real 0.0.2 package and its signature, offered as 0.0.3.
  serveManifest("0.0.3", server.url("/vorn-0.0.2"));
  auto installed = installLatest();
  ASSERT_FALSE(installed.ok());
  // The signature fits the bytes, so checking it alone would accept the older package. The version
  // it was signed for is compared with the offered one, which prevents a downgrade under a higher
  // number.
  EXPECT_NE(installed.error().find("signed as version 0.0.2, but 0.0.3 was offered"), std::string::npos)
      << installed.error();
  EXPECT_EQ(slurp(home / "bin/vorn"), "old program");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "bin"), {}), 1);
}

TEST_F(UpdaterServiceTest, RefusesWithoutKeyOverPlainHttpOrOnServerErrors) {
  make(server.url("/vorn/latest.json"), "");
  auto noKey = check();
  ASSERT_FALSE(noKey.ok());
  EXPECT_NE(noKey.error().find("public key"), std::string::npos);

  make("http://vorn.example/vorn/latest.json", base64(fixture("good.pub")));
  // The message asks for https, so the address is refused for its scheme and not because a
  // connection failed.
  EXPECT_NE(check().error().find("https"), std::string::npos);

  make(server.url("/vorn/latest.json"), base64(fixture("good.pub")));
  // The package address inside the manifest is held to the same rule as the endpoint, and already
  // at the check, before anything is offered.
  serveManifest("0.0.2", "http://vorn.example/vorn-0.0.2");
  EXPECT_NE(check().error().find("https"), std::string::npos);

  server.set("/vorn/latest.json", {500, "oops", ""});
  EXPECT_NE(check().error().find("500"), std::string::npos);
  server.set("/vorn/latest.json", {200, "{not json", ""});
  EXPECT_NE(check().error().find("manifest"), std::string::npos);
  // A redirect that leaves loopback for plain http is not followed into.
  server.set("/vorn/latest.json", {302, "", "http://vorn.example/latest.json"});
  EXPECT_NE(check().error().find("https"), std::string::npos);
  // A redirect within loopback is followed.
  server.set("/moved.json", {200, Json{{"version", "0.0.1"}, {"platforms", Json::object()}}.dump(), ""});
  server.set("/vorn/latest.json", {301, "", "/moved.json"});
  // 0.0.1 is newer than 0.0.1-alpha-3, because a release ranks above its pre-releases. The check
  // therefore goes on to look for a package and finds none, and this message proves that the moved
  // manifest was read.
  EXPECT_NE(check().error().find("no package"), std::string::npos);
  // None of the failed checks above left a record behind.
  EXPECT_EQ(table->size(), 0u);
}

TEST_F(UpdaterServiceTest, ADownloadThatFailsKeepsNoPackage) {
  auto record = check();
  ASSERT_TRUE(record.ok());
  // Changed only after the check, so the record is valid and the failure belongs to the download.
  server.set("/vorn-0.0.2", {404, "gone", ""});
  auto bytes = harness.invoke("download", {{"rid", record.value()["rid"]}, {"onEvent", {{"__vornChannel", 1}}}});
  ASSERT_FALSE(bytes.ok());
  EXPECT_NE(bytes.error().find("404"), std::string::npos);
  // Only the record from the check is left; no entry for the bytes was added.
  EXPECT_EQ(table->size(), 1u);
  // A number that the table does not hold is an error as well.
  EXPECT_FALSE(harness.invoke("download", {{"rid", 99}, {"onEvent", {{"__vornChannel", 1}}}}).ok());
}

}  // namespace
}  // namespace vorn::shell::updater
