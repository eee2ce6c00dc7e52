/*
 * Runs the sign-in flow of a live TestServer over HTTP and checks what each side learns at each
 * step. Starting a sign-in yields two separate handles: an id that the program polls with, and a
 * code in the page link that the browser side answers with, along with a name and password.
 * Polling reports 202 while the sign-in is open, 200 with the token, 403 when refused, 410 when
 * run out and 404 when unknown or already collected. Tests about waits and lifetimes put a
 * ManualClock in the server's config and advance it instead of sleeping. The last tests take
 * tokens to WebSocket connections.
 */
#include <gtest/gtest.h>

#include "Secrets.h"
#include "SignInPage.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

struct Started {
  std::string id, code, url;
};

// Checks with EXPECT because gtest's fatal ASSERT macros cannot be used in a function that returns
// a value. Missing fields become empty strings, so a failed start surfaces in the caller's own
// checks.
Started startSignIn(TestServer& s) {
  auto r = httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}});
  EXPECT_EQ(r.status, 200);
  Started out{r.json().value("id", ""), "", r.json().value("url", "")};
  // Without a '?' in the link, find gives npos, and npos + 1 wraps to 0, so the whole string is
  // searched instead of substr throwing.
  out.code = formField(out.url.substr(out.url.find('?') + 1), "code");
  return out;
}

// The user name goes into the form body as it stands, so callers must pass it already
// form-encoded, while the password is encoded here. An empty forwardedFor sends no X-Forwarded-For
// header at all.
HttpResult answer(TestServer& s, const std::string& code, const std::string& user, const std::string& choice,
                  const std::string& password = defaultPassword, const std::string& from = {},
                  const std::string& forwardedFor = {}) {
  std::map<std::string, std::string> headers{{"Content-Type", "application/x-www-form-urlencoded"}};
  if (!forwardedFor.empty()) headers["X-Forwarded-For"] = forwardedFor;
  return http(s.port, "POST", "/vorn/accounts/sign-in/answer",
              "code=" + code + "&user=" + user + "&password=" + formEncode(password) + "&answer=" + choice, headers,
              from);
}

// Polling is more than a read: the poll that returns the token also uses up the sign-in, and a
// polled sign-in is spared when too many are pending.
HttpResult poll(TestServer& s, const std::string& id) {
  return httpJson(s.port, "POST", "/vorn/accounts/sign-in/poll", Json{{"id", id}});
}

// Everything the database holds on disk, its log included.
std::string storedBytes(TestServer& s) {
  std::string all;
  // SQLite can leave recent writes in the write-ahead log until a checkpoint, so searching the
  // main file alone could miss them. A file that cannot be read adds nothing, so a check that
  // something is absent needs a second one that something is present.
  for (const char* name : {"vorn.db", "vorn.db-wal"})
    if (auto bytes = readFileCapped(s.data / name, 64 << 20)) all += *bytes;
  return all;
}

TEST(SignIn, RunsFromStartToTokenThroughTheBrowserPage) {
  TestServer s;
  auto r = httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "vorn"}});
  ASSERT_EQ(r.status, 200);
  auto start = r.json();
  std::string url = start["url"];
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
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
  // With an alphabet of six bits a character, 256 bits need 256 / 6 = 42.7, so 43 characters.
  EXPECT_GE(token.size(), 43u) << "at least 256 random bits";
  EXPECT_EQ(poll(s, id).status, 404) << "the token is handed out once";

  std::string kept = storedBytes(s);
  EXPECT_EQ(kept.find(token), std::string::npos) << "tokens are kept hashed";
  // Finding the hash also proves that the bytes were really read, without which the check above
  // would pass on an empty string.
  EXPECT_NE(kept.find(tokenHash(token)), std::string::npos);
}

TEST(SignIn, AnswersTurnedDownExpiredAndUnknown) {
  auto clock = std::make_shared<ManualClock>();
  TestServer s([&](ServerConfig& c) {
    c.limits.signInLife = std::chrono::milliseconds(150);
    c.clock = clock;
  });
  auto refused = startSignIn(s);
  // Refusing needs no user name, unlike approving, where an empty one is answered with 400.
  EXPECT_EQ(answer(s, refused.code, "", "refuse").status, 200);
  EXPECT_EQ(poll(s, refused.id).status, 403);

  auto late = startSignIn(s);
  clock->advance(std::chrono::milliseconds(100));
  EXPECT_EQ(poll(s, late.id).status, 202) << "not yet run out";
  // The clock now stands 200 ms after the start, past the 150 ms life. The poll at 100 ms did not
  // renew it, or only 100 ms would have counted here.
  clock->advance(std::chrono::milliseconds(100));
  EXPECT_EQ(poll(s, late.id).status, 410);
  EXPECT_EQ(http(s.port, "GET", "/vorn/accounts/sign-in?code=" + late.code).status, 404);

  EXPECT_EQ(poll(s, "no-such-sign-in").status, 404);
  // An id of the wrong type is a malformed request, 400, while a well-formed id that matches
  // nothing is 404.
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/sign-in/poll", Json{{"id", 7}}).status, 400);
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/sign-in/start", Json{{"client", "other"}}).status, 400);
}

TEST(SignIn, PageRefusesABadUserNameAndKeepsTheSignInOpen) {
  TestServer s;
  auto started = startSignIn(s);
  // These are form-encoded already: the second holds a space and the last decodes to a script tag.
  // All four go to the same sign-in, so each 400 also shows that the refusal before it did not use
  // the sign-in up.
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
  // The name comes back as first registered, not as typed this time.
  EXPECT_EQ(poll(s, started.id).json()["user"], "Mira");
}

TEST(SignIn, AKnownUserIdNeedsItsPasswordWhichIsKeptOnlyAsASlowHash) {
  TestServer s;
  std::string first = signIn(s.port, "mira", "first-password");
  ASSERT_FALSE(first.empty());

  auto started = startSignIn(s);
  auto wrong = answer(s, started.code, "MIRA", "approve", "not-her-password");
  EXPECT_EQ(wrong.status, 403);
  EXPECT_NE(wrong.body.find("password is not right"), std::string::npos);
  // A wrong password leaves the sign-in open, so the user can try again from the same page.
  EXPECT_EQ(poll(s, started.id).status, 202) << "no token for a wrong password";
  EXPECT_EQ(answer(s, started.code, "MIRA", "approve", "").status, 400) << "no password at all";

  std::string kept = storedBytes(s);
  EXPECT_EQ(kept.find("first-password"), std::string::npos);
  // Encoded Argon2id hashes begin with this marker, so finding it shows that the account's record
  // is among the bytes searched.
  EXPECT_NE(kept.find("$argon2id$"), std::string::npos);

  auto page = http(s.port, "GET", "/vorn/accounts/sign-in?code=" + started.code);
  EXPECT_NE(page.body.find("type=\"password\""), std::string::npos) << "the page asks for the password";
}

TEST(SignIn, ANewUserIdNeedsAPasswordOfEightCharacters) {
  TestServer s;
  auto started = startSignIn(s);
  // The lengths are 0, 5 and 257, so there is an upper bound as well as a lower one. The accepted
  // password below has exactly eight characters, and it passes at once: these refusals start no
  // wait.
  for (const std::string& bad : {std::string(), std::string("short"), std::string(257, 'p')})
    EXPECT_EQ(answer(s, started.code, "ana", "approve", bad).status, 400) << bad.size();
  EXPECT_EQ(poll(s, started.id).status, 202);
  EXPECT_EQ(answer(s, started.code, "ana", "approve", "eight-ch").status, 200);
  EXPECT_EQ(poll(s, started.id).json()["user"], "ana");
}

TEST(SignIn, WrongPasswordsMakeThatUserIdWaitLongerEachTime) {
  auto clock = std::make_shared<ManualClock>();
  TestServer s([&](ServerConfig& c) { c.clock = clock; });
  signIn(s.port, "mira", "her-password");
  auto started = startSignIn(s);
  EXPECT_EQ(answer(s, started.code, "mira", "approve", "guess-one").status, 403);
  auto waiting = answer(s, started.code, "mira", "approve", "her-password");
  EXPECT_EQ(waiting.status, 429) << "even the right password waits";
  EXPECT_NE(waiting.body.find("Try again in 1 second"), std::string::npos);
  EXPECT_EQ(answer(s, started.code, "ana", "approve", "another-password").status, 200) << "other names do not wait";

  // Approving as ana used up the first sign-in, so the rest needs a fresh one.
  auto again = startSignIn(s);
  clock->advance(std::chrono::seconds(1));
  EXPECT_EQ(answer(s, again.code, "mira", "approve", "guess-two").status, 403);
  // The second wrong guess came at 1 s and starts a wait of 2 s. At 2 s the right password is
  // still held back, and at 3 s it passes, so the attempt made while waiting did not lengthen the
  // wait.
  clock->advance(std::chrono::seconds(1));
  EXPECT_EQ(answer(s, again.code, "mira", "approve", "her-password").status, 429) << "the second wait is 2 s";
  clock->advance(std::chrono::seconds(1));
  EXPECT_EQ(answer(s, again.code, "mira", "approve", "her-password").status, 200);
  EXPECT_EQ(poll(s, again.id).json()["user"], "mira");
}

TEST(SignIn, GuessingFromOneAddressNeitherLocksOutTheOwnerNorGetsMoreGuesses) {
  auto clock = std::make_shared<ManualClock>();
  TestServer s([&](ServerConfig& c) { c.clock = clock; });
  signIn(s.port, "mira", "her-password");
  const std::string attacker = "127.0.0.3", owner = "127.0.0.2";
  auto guessing = startSignIn(s);
  EXPECT_EQ(answer(s, guessing.code, "mira", "approve", "guess-one", attacker).status, 403);
  EXPECT_EQ(answer(s, guessing.code, "mira", "approve", "her-password", attacker).status, 429)
      << "the guessing address waits, even with the right password";
  // A header the client writes itself names no other source unless the server sits behind a proxy.
  EXPECT_EQ(answer(s, guessing.code, "mira", "approve", "guess-two", attacker, "10.9.8.7").status, 429);

  auto owners = startSignIn(s);
  EXPECT_EQ(answer(s, owners.code, "mira", "approve", "her-password", owner).status, 200)
      << "the owner, who has not been guessing, gets in at once";
  EXPECT_EQ(poll(s, owners.id).json()["user"], "mira");

  // Guessing as fast as it may for three minutes: no more checked guesses than one name allowed before.
  int checked = 0, firstMinute = 0;
  // 1800 steps of 100 ms make 180 s, and the first 600 make up the first minute. If the wait
  // doubled from 1 s, guesses would be checked about 1, 3, 7, 15 and 31 s in: five in that minute,
  // within the bound of six. The sign-in must outlive all 180 s, as any status but 403 or 429 ends
  // the test.
  for (int tenth = 0; tenth < 1800; ++tenth) {
    clock->advance(std::chrono::milliseconds(100));
    int status = answer(s, guessing.code, "mira", "approve", "guessing-" + std::to_string(tenth), attacker).status;
    if (status == 403)
      ++checked, firstMinute += tenth < 600 ? 1 : 0;
    else
      ASSERT_EQ(status, 429);
  }
  EXPECT_LE(firstMinute, 6);
  EXPECT_LE(checked, 8) << "a guess a minute once the wait has grown";
  auto again = startSignIn(s);
  EXPECT_EQ(answer(s, again.code, "mira", "approve", "her-password", owner).status, 200)
      << "the owner is never shut out";
}

TEST(SignIn, BehindAProxyTheForwardedAddressIsTheSource) {
  auto clock = std::make_shared<ManualClock>();
  TestServer s([&](ServerConfig& c) {
    c.clock = clock;
    c.behindProxy = true;
  });
  signIn(s.port, "mira", "her-password");
  auto guessing = startSignIn(s);
  EXPECT_EQ(answer(s, guessing.code, "mira", "approve", "guess-one", {}, "203.0.113.5").status, 403);
  // The last entry matches the address that just guessed wrong, so it waits. If the first entry
  // counted, this would be a new source and its guess would be checked, giving 403.
  EXPECT_EQ(answer(s, guessing.code, "mira", "approve", "guess-two", {}, "10.0.0.1, 203.0.113.5").status, 429)
      << "only the entry the proxy added counts";
  auto owners = startSignIn(s);
  EXPECT_EQ(answer(s, owners.code, "mira", "approve", "her-password", {}, "198.51.100.7").status, 200);
}

TEST(SignIn, ManyUnpolledSignInsPushOutTheOldestInsteadOfRefusingEveryone) {
  TestServer s([](ServerConfig& c) { c.limits.pendingSignIns = 4; });
  auto real = startSignIn(s);
  // This poll has to come before the flood, since having been polled is what protects the sign-in
  // from being pushed out.
  EXPECT_EQ(poll(s, real.id).status, 202);
  std::vector<Started> flood;
  for (int i = 0; i < 10; ++i) flood.push_back(startSignIn(s));
  EXPECT_EQ(poll(s, real.id).status, 202) << "a sign-in that is being polled stays";
  EXPECT_EQ(poll(s, flood.front().id).status, 404) << "the oldest unpolled went";
  EXPECT_EQ(poll(s, flood.back().id).status, 202);
  EXPECT_EQ(answer(s, real.code, "mira", "approve").status, 200);
  EXPECT_EQ(poll(s, real.id).status, 200);
  // The pending sign-ins are still crowded by the flood, yet a newcomer can complete one.
  EXPECT_FALSE(signIn(s.port, "ana").empty());
}

TEST(SignIn, TheSignInThatPushesOutTheOldestTokenClosesItsConnection) {
  TestServer s;
  std::string oldest = signIn(s.port, "mira");
  WsClient first(s.port);
  first.hello(oldest);
  std::vector<std::string> later;
  for (int i = 0; i < 31; ++i) later.push_back(signIn(s.port, "mira"));
  // A second hello on the same connection shows that it is still open with 32 tokens issued: the
  // oldest and the 31 after it.
  first.send(Json{{"type", "hello"}, {"token", oldest}});
  EXPECT_EQ(first.expect("signed-in")["user"], "mira") << "32 tokens are kept";
  later.push_back(signIn(s.port, "mira"));
  EXPECT_TRUE(first.waitClosed()) << "the 33rd sign-in ends the first one's connection";
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts", nullptr, oldest).status, 401);
  WsClient newest(s.port);
  newest.hello(later.back());
  WsClient second(s.port);
  // later.front() is the second token ever issued. That it still works shows that the 33rd sign-in
  // dropped one token and no more.
  second.hello(later.front());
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
  auto refused = bad.expect("error");
  EXPECT_EQ(refused["code"], "sign-in-expired") << "what the program signs out on";
  EXPECT_NE(lowerAscii(std::string(refused["error"])).find("sign-in"), std::string::npos)
      << "what an older program looks for";

  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/token/revoke", nullptr, token).status, 200);
  // The token authorises its own revocation, so the second request fails as unauthorised.
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/accounts/token/revoke", nullptr, token).status, 401);
  EXPECT_TRUE(good.waitClosed()) << "a connection signed in with a revoked token is closed";

  WsClient revoked(s.port);
  revoked.send(Json{{"type", "hello"}, {"token", token}});
  EXPECT_NE(lowerAscii(std::string(revoked.expect("error")["error"])).find("sign-in"), std::string::npos);

  WsClient still(s.port);
  still.hello(other);  // the user's other token is untouched
}

// The counterpart of the bad token case: here nobody has signed in, so the code is \"signed-out\"
// and the text must avoid the hyphenated word that makes an older program discard its token.
TEST(Hello, ErrorsThatAreNotAboutTheTokenNeverSaySignIn) {
  TestServer s;
  WsClient ws(s.port);
  ws.send(Json{{"type", "session.start"}, {"world", "island"}, {"mood", nullptr}, {"width", 100}, {"height", 100}});
  auto refused = ws.expect("error");
  EXPECT_EQ(refused["code"], "signed-out");
  EXPECT_EQ(lowerAscii(std::string(refused["error"])).find("sign-in"), std::string::npos)
      << "an older program signs out on any error that mentions sign-in";
}

}  // namespace
}  // namespace vorn::server::test
