/*
 * Tests what the server does at its HTTP edge: which origins may call it, how issue reports and
 * update packages are handled, which error statuses and codes come back, and how connections are
 * rationed. Each test starts its own server, often with lowered limits, and speaks to it over real
 * sockets through the http, httpJson and WsClient helpers. The connection tests separate those
 * that have signed in with a hello, which keep their place, from those still waiting, which share
 * a smaller number of places and can be closed to make room. Where a time limit is tested, a
 * manual clock replaces waiting.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <fstream>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "TestServer.h"

namespace vorn::server::test {
namespace {

// Allowed origins must be echoed back exactly, on the preflight and on the real answer, since a
// browser checks both. Foreign origins get 403 and no allow header.
TEST(CrossOrigin, LetsTheProgramAndTheDevelopmentServerCallAndNoOneElse) {
  TestServer s;
  for (std::string origin : {"vorn://localhost", "http://localhost:1420", "http://127.0.0.1:1420"}) {
    auto pre = http(s.port, "OPTIONS", "/vorn/gifts", {},
                    {{"Origin", origin},
                     {"Access-Control-Request-Method", "POST"},
                     {"Access-Control-Request-Headers", "authorization, content-type"}});
    EXPECT_EQ(pre.status, 204) << origin;
    EXPECT_EQ(pre.header("Access-Control-Allow-Origin"), origin);
    EXPECT_NE(pre.header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    EXPECT_NE(pre.header("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    auto r = http(s.port, "POST", "/vorn/accounts/sign-in/start", R"({"client":"vorn"})",
                  {{"Origin", origin}, {"Content-Type", "application/json"}});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.header("Access-Control-Allow-Origin"), origin);
  }
  // Near misses on purpose: another port, the "null" a browser sends for an opaque origin, and an
  // allowed origin as the mere beginning of a longer host. A prefix comparison would let the last
  // one in.
  for (std::string origin : {"https://example.com", "http://localhost:1421", "null", "vorn://localhost.evil"}) {
    auto pre = http(s.port, "OPTIONS", "/vorn/gifts", {}, {{"Origin", origin}});
    EXPECT_EQ(pre.status, 403) << origin;
    EXPECT_EQ(pre.header("Access-Control-Allow-Origin"), "");
    // A browser sends a text/plain POST without asking first, so the missing allow header would
    // only hide the answer. The server must refuse by the Origin header before it acts.
    auto r = http(s.port, "POST", "/vorn/report-issue", R"({"kind":"bug","title":"t","description":"d"})",
                  {{"Origin", origin}, {"Content-Type", "text/plain"}});
    EXPECT_EQ(r.status, 403) << "a simple request from a foreign page does nothing";
  }
  // The reports folder was never created, so none of the refused posts was stored.
  EXPECT_FALSE(std::filesystem::exists(s.data / "reports"));
  // The live connection refuses a foreign page's WebSocket.
  EXPECT_THROW(WsClient(s.port, "https://example.com"), std::exception);
  // The constructor throws when the connection is refused, so getting past this line is the check.
  WsClient fine(s.port, "http://localhost:1420");
}

// A report with all its fields filled in acceptably, apart from what the caller passes. The
// website field stays empty because a filled one makes the server drop the report.
Json report(std::string kind, std::string title, std::string description, std::string email = "") {
  return Json{{"kind", kind},
              {"title", title},
              {"description", description},
              {"email", email},
              {"version", "0.0.1-alpha-3"},
              {"system", "Desktop app"},
              {"website", ""}};
}

// The error code matters before the first report is kept: the folder does not exist yet, and the
// iterator then ends at once and gives an empty list instead of throwing.
std::vector<std::filesystem::path> reportFiles(TestServer& s) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(s.data / "reports", ec)) out.push_back(e.path());
  return out;
}

// Refusals come first, so that the empty folder after them proves that none was written. Texts of
// spaces or line breaks alone count as missing, and the lengths tried are one past their bounds,
// 121 and 4001.
TEST(IssueReports, AreValidatedAndKeptAsJsonFiles) {
  TestServer s;
  struct Case {
    Json body;
    std::string error;
    std::string code;
  };
  Json notText = report("bug", "t", "d");
  // A number in place of a text must get an answer of its own and not fail while being read.
  notText["title"] = 5;
  std::vector<Case> refused = {
      {report("bug", "   ", "d"), "Please add a short title.", "title-missing"},
      {report("bug", "t", " \n "), "Please say what happened.", "description-missing"},
      {report("feature", "t", ""), "Please describe your idea.", "description-missing"},
      {report("bug", "t", "d", "mira@example"), "That email address doesn't look right.", "bad-email"},
      {report("bug", "t", "d", "mi ra@example.com"), "That email address doesn't look right.", "bad-email"},
      {report("bug", "t", "d", "@example.com"), "That email address doesn't look right.", "bad-email"},
      {report("question", "t", "d"), "A report is a bug or a feature request.", "bad-report-kind"},
      {report("bug", std::string(121, 't'), "d"), "The report's title is at most 120 characters.", "field-too-long"},
      {report("bug", "t", std::string(4001, 'd')), "The report's description is at most 4000 characters.",
       "field-too-long"},
      {notText, "The report's title is a text.", "field-not-text"},
  };
  for (const auto& c : refused) {
    auto r = httpJson(s.port, "POST", "/vorn/report-issue", c.body);
    EXPECT_EQ(r.status, 400) << c.error;
    // The whole body is compared, so an extra field would fail here too.
    EXPECT_EQ(r.json(), (Json{{"ok", false}, {"error", c.error}, {"code", c.code}}));
  }
  auto bad = http(s.port, "POST", "/vorn/report-issue", "{not json", {{"Content-Type", "application/json"}});
  EXPECT_EQ(bad.status, 400);
  EXPECT_EQ(bad.json()["ok"], false);
  EXPECT_TRUE(reportFiles(s).empty());

  auto ok = httpJson(s.port, "POST", "/vorn/report-issue",
                     report("bug", " It froze ", "After a long river", "mira@example.com"));
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.json(), (Json{{"ok", true}}));
  auto files = reportFiles(s);
  ASSERT_EQ(files.size(), 1u);
  auto kept = parseJson(*readFileCapped(files[0], 1 << 20));
  // The title was sent as " It froze " and is kept without its outer spaces.
  EXPECT_EQ((*kept)["title"], "It froze");
  EXPECT_EQ((*kept)["email"], "mira@example.com");
  EXPECT_EQ((*kept)["kind"], "bug");
  EXPECT_FALSE(kept->contains("website"));

  Json filled = report("feature", "Buy now", "spam");
  filled["website"] = "http://spam.example";
  // The answer is the same as for a kept report; only the unchanged file count shows that it was
  // dropped.
  auto dropped = httpJson(s.port, "POST", "/vorn/report-issue", filled);
  EXPECT_EQ(dropped.json(), (Json{{"ok", true}}));
  EXPECT_EQ(reportFiles(s).size(), 1u) << "a filled hidden field is accepted and dropped";
}

// With two reports allowed in a minute, the third in a row is refused, in the same shape with ok
// false that the other report errors use.
TEST(IssueReports, AreBoundedInRate) {
  TestServer s([](ServerConfig& c) { c.limits.reportsPerMinute = 2; });
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(httpJson(s.port, "POST", "/vorn/report-issue", report("bug", "t", "d")).status, 200);
  auto r = httpJson(s.port, "POST", "/vorn/report-issue", report("bug", "t", "d"));
  EXPECT_EQ(r.status, 429);
  EXPECT_EQ(r.json()["ok"], false);
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the next request asks for it. An existing file is overwritten.
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Files are written while the server runs, so it must look in the folder at each request: the
// manifest is missing at first, then served, then broken.
TEST(Updates, ServesTheManifestAndItsPackagesFromTheFolder) {
  TestServer s;
  EXPECT_EQ(http(s.port, "GET", "/vorn/latest.json").status, 404);
  std::string manifest = R"({"version":"0.0.2","notes":"Rivers","pub_date":"2026-12-01T00:00:00Z",)"
                         R"("platforms":{"linux-x86_64":{"url":")" +
                         s.base + R"(/vorn/updates/vorn-0.0.2","signature":"c2ln"}}})";
  write(s.updates / "latest.json", manifest);
  auto m = http(s.port, "GET", "/vorn/latest.json", {}, {{"Origin", "vorn://localhost"}});
  EXPECT_EQ(m.status, 200);
  // The manifest must come through byte for byte, not parsed and written again.
  EXPECT_EQ(m.body, manifest);
  EXPECT_EQ(m.header("Content-Type"), "application/json");

  std::string package(300000, '\0');
  // Since 7 is odd, the pattern runs through all 256 byte values, zeros and line breaks included,
  // so any handling of the package as text would show.
  for (std::size_t i = 0; i < package.size(); ++i) package[i] = static_cast<char>(i * 7);
  write(s.updates / "vorn-0.0.2", package);
  auto p = http(s.port, "GET", "/vorn/updates/vorn-0.0.2");
  EXPECT_EQ(p.status, 200);
  EXPECT_EQ(p.body, package);
  EXPECT_EQ(p.header("Content-Length"), std::to_string(package.size()));

  write(s.data / "secret", "no");
  // The link's own name is harmless, so a check of the name alone would follow it out of the
  // folder.
  std::filesystem::create_symlink(s.data / "secret", s.updates / "link");
  // The paths climb out plainly and escaped, or name a link, a hidden file, the manifest, nothing
  // that exists, and nothing at all. The manifest lies in the folder but is served on its own
  // route alone.
  for (std::string bad : {"../data/secret", "..%2Fdata%2Fsecret", "link", ".hidden", "latest.json", "missing", ""})
    EXPECT_EQ(http(s.port, "GET", "/vorn/updates/" + bad).status, 404) << bad;

  write(s.updates / "latest.json", R"({"version":"0.0.2"})");
  // A broken manifest answers 500, which keeps it apart from the 404 that means there is no
  // update.
  EXPECT_EQ(http(s.port, "GET", "/vorn/latest.json").status, 500) << "a manifest without its platform";
}

TEST(Http, BoundsBodiesAndAnswersUnknownRoutes) {
  // 512 bytes leave room for the small requests below, while 2048 spaces go past it. The size is
  // judged before the content, which would not parse as JSON either.
  TestServer s([](ServerConfig& c) { c.limits.bodyBytes = 512; });
  auto big = http(s.port, "POST", "/vorn/report-issue", std::string(2048, ' '), {{"Content-Type", "application/json"}});
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(big.json().value("code", ""), "request-too-large") << big.body;
  auto wrongType =
      http(s.port, "POST", "/vorn/accounts/sign-in/start", R"({"client":"vorn"})", {{"Content-Type", "text/plain"}});
  EXPECT_EQ(wrongType.status, 415);
  EXPECT_EQ(wrongType.json().value("code", ""), "not-json") << wrongType.body;
  struct Case {
    const char* method;
    const char* path;
    unsigned status;
    const char* code;
  };
  // A known path with the wrong method is 405, not 404, and a plain GET on the live connection's
  // path is 426, which asks for an upgrade.
  for (const Case& c :
       {Case{"GET", "/nothing", 404, "not-found"}, Case{"GET", "/vorn/report-issue", 405, "wrong-method"},
        Case{"GET", "/vorn/connection", 426, "websocket-only"},
        Case{"GET", "/vorn/accounts/sign-in/start", 405, "wrong-method"},
        Case{"GET", "/vorn/gifts/sent", 401, "sign-in-expired"}, Case{"GET", "/vorn/latest.json", 404, "no-update"}}) {
    auto r = http(s.port, c.method, c.path);
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.json().value("code", ""), c.code) << c.path << ": " << r.body;
    EXPECT_NE(r.json().value("error", ""), "") << c.path << ": the words stay beside the code";
  }
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}}).status, 200)
      << "still serving";
}

// The token is fetched first, because signing in needs connections of its own and both places are
// taken afterwards.
TEST(Http, RefusesConnectionsPastTheBoundOnceAllAreSignedIn) {
  TestServer s([](ServerConfig& c) { c.limits.connections = 2; });
  std::string token = signIn(s.port, "mira");
  WsClient a(s.port);
  // The hello matters: a connection that has not signed in could be closed to make room, and the
  // third one would then get in.
  a.hello(token);
  WsClient b(s.port);
  b.hello(token);
  EXPECT_THROW(WsClient(s.port), std::exception);
  // The expected status is 0, not an HTTP error: the connection ends before any answer is given.
  EXPECT_EQ(http(s.port, "GET", "/vorn/latest.json").status, 0);
}

// Opens a TCP connection and says nothing.
std::unique_ptr<boost::asio::ip::tcp::socket> silent(boost::asio::io_context& io, unsigned short port) {
  // The socket refers to io, so io must outlive it; the test declares io before its list of
  // sockets for that reason. The connection stays open until the pointer is destroyed.
  auto socket = std::make_unique<boost::asio::ip::tcp::socket>(io);
  socket->connect({boost::asio::ip::make_address("127.0.0.1"), port});
  return socket;
}

// Forty connections that say nothing meet a server with 16 places, of which 4 are for those not
// yet signed in. Both an HTTP sign-in and a live hello must still get through.
TEST(Http, ConnectionsThatNeverSignInCannotLockAnyoneOut) {
  TestServer s([](ServerConfig& c) {
    c.limits.connections = 16;
    c.limits.connectionsBeforeHello = 4;
  });
  std::string token = signIn(s.port, "mira");
  boost::asio::io_context io;
  std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> idle;
  std::vector<std::unique_ptr<WsClient>> mute;
  for (int i = 0; i < 20; ++i) idle.push_back(silent(io, s.port));
  for (int i = 0; i < 20; ++i) mute.push_back(std::make_unique<WsClient>(s.port));
  EXPECT_LE(s.server().slots().waiting(), 4u) << "those not signed in keep to their share";
  EXPECT_FALSE(signIn(s.port, "ana").empty()) << "HTTP still answers";
  WsClient real(s.port);
  real.hello(token);
  EXPECT_TRUE(mute.front()->waitClosed()) << "the oldest made room";
  // Index 15 of 20: only the four newest, 16 to 19, could still hold the four waiting places, so
  // this one must have been pushed out as well.
  EXPECT_TRUE(mute[mute.size() - 5]->waitClosed());
}

// Connections that say nothing and come back a second after each time the server cuts one:
// TCP ones and live ones that never say hello, as many of each as asked for.
class ComingBack {
 public:
  // The first connections are queued before the thread starts. From then on the lists are touched
  // by handlers on that one thread, which is why they need no lock.
  ComingBack(unsigned short port, int tcp, int live) : port_(port) {
    for (int i = 0; i < tcp; ++i) openTcp();
    for (int i = 0; i < live; ++i) openLive();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~ComingBack() {
    // Set first, so that a timer firing during the shutdown opens no new connection.
    stopping_ = true;
    boost::asio::post(io_, [this] {
      for (auto& s : tcp_) s->close();
      for (auto& w : live_) boost::beast::get_lowest_layer(*w).close();
    });
    guard_.reset();
    // Makes run() return even with reads and timers pending. The join must follow before the
    // members go, since the handlers use them.
    io_.stop();
    thread_.join();
  }
  // Counts every end of a connection, a failed connect or handshake as well as a cut by the
  // server.
  int cuts() const { return cuts_; }

 private:
  using Ws = boost::beast::websocket::stream<boost::beast::tcp_stream>;
  void openTcp() {
    if (stopping_) return;
    auto s = std::make_shared<boost::asio::ip::tcp::socket>(io_);
    tcp_.push_back(s);
    // The handler holds the pointer, so the socket lives as long as an operation is pending on it,
    // even after it has left the list.
    s->async_connect({boost::asio::ip::make_address("127.0.0.1"), port_}, [this, s](boost::system::error_code ec) {
      if (ec) return comeBack(s, true);
      // The read ends when the server cuts the connection. What it delivers is ignored, so all
      // reads can share scratch_.
      s->async_read_some(boost::asio::buffer(scratch_),
                         [this, s](boost::system::error_code, std::size_t) { comeBack(s, true); });
    });
  }
  // Three steps follow each other, TCP connect, WebSocket handshake and a read that waits for the
  // cut, and a failure in any of them leads to comeBack.
  void openLive() {
    if (stopping_) return;
    auto w = std::make_shared<Ws>(io_);
    live_.push_back(w);
    boost::beast::get_lowest_layer(*w).async_connect(
        boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_),
        [this, w](boost::system::error_code ec) {
          if (ec) return comeBack(w);
          // An allowed origin is set, so that these connections are not turned away for a foreign
          // one and do take up places.
          w->set_option(boost::beast::websocket::stream_base::decorator([](boost::beast::websocket::request_type& r) {
            r.set(boost::beast::http::field::origin, "vorn://localhost");
          }));
          w->async_handshake(
              "127.0.0.1:" + std::to_string(port_), "/vorn/connection", [this, w](boost::system::error_code ec) {
                if (ec) return comeBack(w);
                auto buffer = std::make_shared<boost::beast::flat_buffer>();
                w->async_read(*buffer, [this, w, buffer](boost::system::error_code, std::size_t) { comeBack(w); });
              });
        });
  }
  // The pause is the attacker's own pace, not a wait for anything.
  void later(std::function<void()> reopen) {
    // The timer is held by its own handler, because destroying it earlier would cancel the wait.
    auto timer = std::make_shared<boost::asio::steady_timer>(io_, std::chrono::milliseconds(pauseMs));
    timer->async_wait([timer, reopen = std::move(reopen)](boost::system::error_code) { reopen(); });
  }
  void comeBack(const std::shared_ptr<boost::asio::ip::tcp::socket>& s, bool) {
    ++cuts_;
    // Takes the dead connection off the list, so that the list does not grow with each return.
    std::erase(tcp_, s);
    later([this] { openTcp(); });
  }
  void comeBack(const std::shared_ptr<Ws>& w) {
    ++cuts_;
    std::erase(live_, w);
    later([this] { openLive(); });
  }

  static constexpr int pauseMs = 1000;  // as the attack that was seen: back a second after each cut
  unsigned short port_;
  // Declared before the sockets, so that it is destroyed after them.
  boost::asio::io_context io_;
  // Keeps run() from returning in a moment without pending work.
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard_ = boost::asio::make_work_guard(io_);
  std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> tcp_;
  std::vector<std::shared_ptr<Ws>> live_;
  std::array<char, 256> scratch_{};
  // Atomic because the test's thread sets this and reads cuts_ while the other thread runs.
  std::atomic<bool> stopping_ = false;
  std::atomic<int> cuts_ = 0;
  std::thread thread_;
};

TEST(Http, SignInsInProgressAreNeverPushedOutByConnectionsThatSayNothing) {
  TestServer s;
  ComingBack flood(s.port, 250, 200);
  // The flood has filled the places before sign-in and is being cut and coming back.
  while (flood.cuts() < 500) std::this_thread::yield();
  constexpr int users = 40;
  for (int round = 0; round < 3; ++round) {
    // The list has its full size before the threads start and each writes only its own element, so
    // no lock is needed.
    std::vector<std::string> tokens(users);
    std::vector<std::thread> signingIn;
    // The round is part of the name, as in "user2x7", so every sign-in is that of a new user.
    for (int i = 0; i < users; ++i)
      signingIn.emplace_back(
          [&, i] { tokens[i] = signIn(s.port, "user" + std::to_string(round) + "x" + std::to_string(i)); });
    for (auto& t : signingIn) t.join();
    int done = 0;
    for (const auto& t : tokens) done += t.empty() ? 0 : 1;
    EXPECT_EQ(done, users) << "every user signing in at the same moment gets in, round " << round;
  }
}

// The limit is 5 s on the manual clock. mute connects at 0 and is past it at 6, while late
// connects at 4 and has used only 2.
TEST(Http, ALiveConnectionThatSaysNoHelloIsClosed) {
  auto clock = std::make_shared<ManualClock>();
  TestServer s([&](ServerConfig& c) {
    c.clock = clock;
    c.limits.helloWithin = std::chrono::seconds(5);
  });
  std::string token = signIn(s.port, "mira");
  WsClient mute(s.port);
  WsClient good(s.port);
  good.hello(token);
  clock->advance(std::chrono::seconds(4));
  WsClient late(s.port);
  clock->advance(std::chrono::seconds(2));
  EXPECT_TRUE(mute.waitClosed());
  late.hello(token);  // 2 s of its 5 have passed
  // A second hello on a signed-in connection is answered again, which proves that it is still
  // open.
  good.send(Json{{"type", "hello"}, {"token", token}});
  EXPECT_EQ(good.expect("signed-in")["user"], "mira") << "a signed-in connection stays";
}

// The server can refuse long before 25 MiB have arrived. If it closed at once, the client, still
// sending, could lose the answer to a connection reset, so the test insists on reading status and
// text.
TEST(Http, ABodyFarPastItsLimitIsAnswered413AndTheAnswerCanBeRead) {
  TestServer s;
  std::string mira = signIn(s.port, "mira");
  std::string huge(25 * 1024 * 1024, 'x');
  auto r = http(s.port, "POST", "/vorn/gifts", huge,
                {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + mira}});
  EXPECT_EQ(r.status, 413);
  EXPECT_NE(r.body.find("too large"), std::string::npos);
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts", nullptr, mira).status, 200) << "still serving";
}

}  // namespace
}  // namespace vorn::server::test
