#include <gtest/gtest.h>

#include "Secrets.h"
#include "SignInPage.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

struct Started {
  std::string id, code, url;
};

Started startSignIn(TestServer& s) {
  auto r = httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}});
  EXPECT_EQ(r.status, 200);
  Started out{r.json().value("id", ""), "", r.json().value("url", "")};
  out.code = formField(out.url.substr(out.url.find('?') + 1), "code");
  return out;
}

HttpResult answer(TestServer& s, const std::string& code, const std::string& user, const std::string& choice) {
  return http(s.port, "POST", "/vorn/accounts/sign-in/answer", "code=" + code + "&user=" + user + "&answer=" + choice,
              {{"Content-Type", "application/x-www-form-urlencoded"}});
}

HttpResult poll(TestServer& s, const std::string& id) {
  return httpJson(s.port, "POST", "/vorn/accounts/sign-in/poll", Json{{"id", id}});
}

TEST(SignIn, RunsFromStartToTokenThroughTheBrowserPage) {
  TestServer s;
  auto r = httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}});
  ASSERT_EQ(r.status, 200);
  auto start = r.json();
  std::string url = start["url"];
  EXPECT_EQ(url.rfind(s.base + "/", 0), 0u) << "the link is on the server's own origin";
  EXPECT_EQ(start["interval"], 2);
  std::string id = start["id"];
  EXPECT_GE(id.size(), 22u);
  EXPECT_EQ(url.find(id), std::string::npos) << "the browser never sees what the program polls with";

  EXPECT_EQ(poll(s, id).status, 202);
  auto pageRes = http(s.port, "GET", url.substr(url.find("/vorn/")));
  EXPECT_EQ(pageRes.status, 200);
  EXPECT_NE(pageRes.body.find("Approve"), std::string::npos);

  std::string code = formField(url.substr(url.find('?') + 1), "code");
  EXPECT_EQ(answer(s, code, "Mira", "approve").status, 200);
  auto done = poll(s, id);
  ASSERT_EQ(done.status, 200);
  EXPECT_EQ(done.json()["user"], "Mira");
  std::string token = done.json()["token"];
  EXPECT_GE(token.size(), 43u) << "at least 256 random bits";
  EXPECT_EQ(poll(s, id).status, 404) << "the token is handed out once";

  auto kept = readFileCapped(s.data / "accounts.json", 1 << 20);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->find(token), std::string::npos) << "tokens are kept hashed";
  EXPECT_NE(kept->find(tokenHash(token)), std::string::npos);
}

TEST(SignIn, AnswersTurnedDownExpiredAndUnknown) {
  TestServer s([](ServerConfig& c) { c.limits.signInLife = std::chrono::milliseconds(150); });
  auto refused = startSignIn(s);
  EXPECT_EQ(answer(s, refused.code, "", "refuse").status, 200);
  EXPECT_EQ(poll(s, refused.id).status, 403);

  auto late = startSignIn(s);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(poll(s, late.id).status, 410);
  EXPECT_EQ(http(s.port, "GET", "/vorn/accounts/sign-in?code=" + late.code).status, 404);

  EXPECT_EQ(poll(s, "no-such-sign-in").status, 404);
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/sign-in/poll", Json{{"id", 7}}).status, 400);
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "other"}}).status, 400);
}

TEST(SignIn, PageRefusesABadUserNameAndKeepsTheSignInOpen) {
  TestServer s;
  auto started = startSignIn(s);
  for (const std::string& bad : std::vector<std::string>{"", "two%20words", std::string(41, 'a'), "%3Cscript%3E"}) {
    auto r = answer(s, started.code, bad, "approve");
    EXPECT_EQ(r.status, 400) << bad;
    EXPECT_EQ(r.body.find("<script>"), std::string::npos) << "typed text is escaped";
  }
  EXPECT_EQ(poll(s, started.id).status, 202);
  EXPECT_EQ(answer(s, started.code, "kenji", "approve").status, 200);
  EXPECT_EQ(poll(s, started.id).json()["user"], "kenji");
  EXPECT_EQ(answer(s, "made-up-code", "kenji", "approve").status, 404);
}

TEST(SignIn, NamesMatchTheirAccountIgnoringCase) {
  TestServer s;
  signIn(s.port, "Mira");
  auto started = startSignIn(s);
  answer(s, started.code, "MIRA", "approve");
  EXPECT_EQ(poll(s, started.id).json()["user"], "Mira");
}

TEST(Hello, AnswersAGoodRevokedAndBadToken) {
  TestServer s;
  std::string token = signIn(s.port, "mira");
  std::string other = signIn(s.port, "mira");
  EXPECT_NE(token, other);

  WsClient good(s.port);
  good.send(Json{{"type", "hello"}, {"token", token}});
  EXPECT_EQ(good.expect("signed-in")["user"], "mira");

  WsClient bad(s.port);
  bad.send(Json{{"type", "hello"}, {"token", "not-a-token"}});
  std::string why = bad.expect("error")["error"];
  EXPECT_NE(lowerAscii(why).find("sign-in"), std::string::npos);

  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/token/revoke", nullptr, token).status, 200);
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/token/revoke", nullptr, token).status, 401);
  good.drain(std::chrono::milliseconds(300));
  EXPECT_TRUE(good.closed()) << "a connection signed in with a revoked token is closed";

  WsClient revoked(s.port);
  revoked.send(Json{{"type", "hello"}, {"token", token}});
  EXPECT_NE(lowerAscii(std::string(revoked.expect("error")["error"])).find("sign-in"), std::string::npos);

  WsClient still(s.port);
  still.hello(other);  // the user's other token is untouched
}

TEST(Hello, ErrorsThatAreNotAboutTheTokenNeverSaySignIn) {
  TestServer s;
  WsClient ws(s.port);
  ws.send(Json{{"type", "session.start"}, {"world", "island"}, {"mood", nullptr}, {"width", 100}, {"height", 100}});
  std::string why = ws.expect("error")["error"];
  EXPECT_EQ(lowerAscii(why).find("sign-in"), std::string::npos)
      << "the program signs out on any error that mentions sign-in";
}

}  // namespace
}  // namespace vorn::server::test
