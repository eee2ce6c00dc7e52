/*
 * Checks that stored accounts, tokens and gifts survive what can happen to the data folder: taking
 * in the older JSON files, a restart, and a kill under load. The first test runs the server in
 * this process and changes passwords through the command-line program on the same folder. The
 * second starts the server as a separate process, because it is killed outright, then starts
 * another on the same folder and compares it with what the first had answered.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "Secrets.h"
#include "ServerProcess.h"
#include "SignInPage.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

// Makes missing parent folders and replaces an existing file. Binary mode writes the bytes
// unchanged, so a gift's file has the length its metadata states.
void writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Answers a fresh sign-in's browser page as `user`; the page's reply.
HttpResult answerSignIn(unsigned short port, const std::string& user, const std::string& password) {
  // Starting a sign-in returns the page's address, and the code in its query ties the answer to
  // that sign-in. If no address comes back, npos + 1 wraps to 0 and the empty text is searched
  // without an exception.
  std::string url =
      httpJson(port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}}).json().value("url", "");
  std::string code = formField(url.substr(url.find('?') + 1), "code");
  return http(port, "POST", "/vorn/accounts/sign-in/answer",
              "code=" + code + "&user=" + user + "&password=" + formEncode(password) + "&answer=approve",
              {{"Content-Type", "application/x-www-form-urlencoded"}});
}

// Runs `vorn-server --set-password` on the data folder with the password on its input; its exit status.
int setPasswordByCommand(const std::filesystem::path& data, const std::string& user, const std::string& password) {
  // The folder is quoted for the shell but the user name isn't, so callers pass plain words.
  std::string command =
      std::string(VORN_SERVER_BIN) + " --data '" + data.string() + "' --set-password " + user + " 2>/dev/null";
  FILE* in = popen(command.c_str(), "w");
  if (!in) return -1;
  std::fputs((password + "\n").c_str(), in);
  int status = pclose(in);
  // Gives -1 when the command didn't exit by itself, which keeps that apart from the program's own
  // refusal, 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Store, TakesInTheOlderJsonFilesOnce) {
  initSecrets();
  auto root = std::filesystem::temp_directory_path() / ("vorn-import-" + randomId(6));
  // The older file holds the hash of a token, while the client goes on presenting the token
  // itself.
  Json accounts{{"users", {"Mira", "ana"}}, {"tokens", {Json{{"hash", tokenHash("old-token")}, {"user", "Mira"}}}}};
  writeText(root / "accounts.json", jsonText(accounts));
  std::string world = R"({"version":9,"strokes":[{"id":1}]})";
  Json meta{{"id", "giftOne"},
            {"from", "Mira"},
            {"to", "ana"},
            {"message", "Hello"},
            {"name", "Bay"},
            {"preview", ""},
            {"sentAt", "2026-01-01T00:00:00.000Z"},
            {"sentMs", 1767225600000LL},
            {"size", world.size()},
            {"status", "waiting"},
            {"order", 0}};
  writeText(root / "gifts" / "giftOne.json", jsonText(meta));
  writeText(root / "gifts" / "giftOne.vorn", world);

  // The server takes the files in as it starts, so they must all be written before this line.
  auto s = std::make_unique<TestServer>([&](ServerConfig& c) { c.dataDir = root; });
  WsClient old(s->port);
  old.hello("old-token");
  // Imported accounts have no password, so ana needs one before signIn can work. The command
  // changes the folder while the server is running, and the server must notice.
  ASSERT_EQ(setPasswordByCommand(root, "ana", defaultPassword), 0);
  std::string ana = signIn(s->port, "ana");
  auto waiting = httpJson(s->port, "GET", "/vorn/gifts", nullptr, ana).json();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0]["from"], "Mira");
  // The world must come back as the same text, character for character, not merely as equal JSON.
  EXPECT_EQ(httpJson(s->port, "GET", "/vorn/gifts/giftOne", nullptr, ana).json()["world"], world);
  // The file is renamed once taken in, which keeps its contents.
  EXPECT_FALSE(std::filesystem::exists(root / "accounts.json"));
  EXPECT_TRUE(std::filesystem::exists(root / "accounts.imported.json"));

  // An older account has no password: naming it on the sign-in page takes nothing over,
  // the page says what to do, and the owner's own token goes on working.
  for (const char* name : {"mira", "MIRA"}) {
    auto page = answerSignIn(s->port, name, "takeover-guess");
    EXPECT_EQ(page.status, 403) << name;
    EXPECT_NE(page.body.find("Ask whoever runs this Vorn World server to set its password"), std::string::npos);
  }
  EXPECT_EQ(httpJson(s->port, "GET", "/vorn/gifts/sent", nullptr, "old-token").status, 200);

  // The operator gives it a password; from then on it signs in with that one only.
  EXPECT_EQ(setPasswordByCommand(root, "nobody", "long-enough"), 1) << "no such account";
  EXPECT_EQ(setPasswordByCommand(root, "mira", "short"), 1) << "too short";
  // The refused command must have left the account without a password, so the short one doesn't
  // sign in.
  EXPECT_TRUE(signIn(s->port, "mira", "short").empty());
  EXPECT_EQ(setPasswordByCommand(root, "mira", "chosen-by-mira"), 0);
  EXPECT_FALSE(signIn(s->port, "mira", "chosen-by-mira").empty());
  EXPECT_TRUE(signIn(s->port, "mira", "takeover-guess").empty());

  writeText(root / "accounts.json", jsonText(accounts));  // put back: still taken in only once
  // The old server has to go first: assigning alone would build the new one while the old still
  // held the folder.
  s.reset();
  s = std::make_unique<TestServer>([&](ServerConfig& c) { c.dataDir = root; });
  // A second import would show as a second gift or a lost token. Ana's token from before the
  // restart still works and lists one gift.
  EXPECT_EQ(httpJson(s->port, "GET", "/vorn/gifts", nullptr, ana).json().size(), 1u);
  EXPECT_TRUE(signIn(s->port, "mira", "another-guess").empty());
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

// The promise under test is one-sided: whatever was answered before the kill must be there
// afterwards, while requests cut off without an answer may have gone either way.
TEST(Store, AKillInABurstOfGiftsAndSignInsLosesNothingThatWasAnswered) {
  initSecrets();
  auto data = std::filesystem::temp_directory_path() / ("vorn-kill-" + randomId(6));
  ServerProcess p = startServerProcess(VORN_SERVER_BIN, data);
  ASSERT_GT(p.port, 0);
  std::vector<std::string> givers, recipients;
  for (int i = 0; i < 4; ++i) givers.push_back(signIn(p.port, "giver" + std::to_string(i)));
  for (int i = 0; i < 8; ++i) recipients.push_back(signIn(p.port, "friend" + std::to_string(i)));

  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> gifts;   // id, giver token
  std::vector<std::pair<std::string, std::string>> tokens;  // user, token
  std::atomic<bool> down = false;
  std::vector<std::thread> load;
  for (int g = 0; g < 4; ++g)
    load.emplace_back([&, g] {
      // Together the threads can send 200 gifts and 400 sign-ins, far more than the 20 and 10 that
      // trigger the kill, so requests are still arriving at that moment.
      for (int n = 0; n < 50 && !down; ++n) {
        std::string world = R"({"version":9,"strokes":[{"id":)" + std::to_string(n) + "}]}";
        auto r =
            httpJson(p.port, "POST", "/vorn/gifts",
                     Json{{"to", "friend" + std::to_string(n % 8)}, {"message", "m"}, {"world", world}}, givers[g]);
        // Only answered gifts are written down. A request broken by the kill ends up here too and
        // is passed over.
        if (r.status != 200) continue;
        std::lock_guard lock(mutex);
        gifts.emplace_back(r.json()["id"], givers[g]);
      }
    });
  for (int t = 0; t < 2; ++t)
    load.emplace_back([&, t] {
      for (int n = 0; n < 200 && !down; ++n) {
        std::string user = "new" + std::to_string(t) + "x" + std::to_string(n);
        std::string token = signIn(p.port, user);
        if (token.empty()) continue;
        std::lock_guard lock(mutex);
        tokens.emplace_back(user, token);
      }
    });
  // Killed while both kinds are arriving.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Waits for enough answers of both kinds, for 60 seconds at most; if time runs out, the size
  // checks after the kill fail the test.
  while (std::chrono::steady_clock::now() < deadline) {
    {
      std::lock_guard lock(mutex);
      if (gifts.size() >= 20 && tokens.size() >= 10) break;
    }
    std::this_thread::yield();
  }
  // The kill comes before the flag is set. The other way round, the threads could finish their
  // requests first and nothing would be interrupted.
  kill(p.pid, SIGKILL);
  down = true;
  for (auto& t : load) t.join();
  // Makes sure the first process is gone before a second one opens the same folder.
  waitpid(p.pid, nullptr, 0);
  ASSERT_GE(gifts.size(), 20u);
  ASSERT_GE(tokens.size(), 10u);

  ServerProcess again = startServerProcess(VORN_SERVER_BIN, data);
  ASSERT_GT(again.port, 0);
  for (const auto& [user, token] : tokens)
    EXPECT_EQ(httpJson(again.port, "GET", "/vorn/gifts", nullptr, token).status, 200) << user;
  std::map<std::string, std::set<std::string>> sent;
  for (const auto& token : givers)
    for (const auto& row : httpJson(again.port, "GET", "/vorn/gifts/sent", nullptr, token).json())
      sent[token].insert(row["id"].get<std::string>());
  // Looks for each recorded gift in its giver's list and not for equal lists, since a gift may
  // have been stored just before its answer was lost.
  for (const auto& [id, token] : gifts) EXPECT_TRUE(sent[token].count(id)) << "gift " << id;
  // Every gift a recipient sees listed must also open, so the kill may not leave an entry without
  // its world.
  for (std::size_t i = 0; i < recipients.size(); ++i)
    for (const auto& row : httpJson(again.port, "GET", "/vorn/gifts", nullptr, recipients[i]).json())
      EXPECT_EQ(
          httpJson(again.port, "GET", "/vorn/gifts/" + row["id"].get<std::string>(), nullptr, recipients[i]).status,
          200);
  kill(again.pid, SIGTERM);
  waitpid(again.pid, nullptr, 0);
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace vorn::server::test
