/*
 * Drives the gift routes over real HTTP against a server started inside each test, with every user
 * made by signing in first. A gift moves from the giver's POST to the recipient's waiting list, is
 * fetched by id, and leaves the list once its received route is called, while the giver follows it
 * through the sent list. The tests build bodies with gift and worldText and then spoil one field
 * or one size at a time, so each refusal has one cause. Limits are lowered through the config
 * callback where reaching the normal ones would take too many requests.
 */
#include <gtest/gtest.h>

#include "TestServer.h"

namespace vorn::server::test {
namespace {

// Builds a world with one stroke, padded to an exact byte count. The fixed parts take 41 and 2
// bytes, so worldText(4096) adds 4053 letters, and a request for 43 bytes or fewer gives the plain
// 43-byte world.
std::string worldText(std::size_t bytes = 0) {
  std::string text = R"({"version":9,"strokes":[{"id":1}],"pad":")";
  std::string end = "\"}";
  // The comparison also guards the unsigned subtraction: with bytes = 0 it would wrap round to a
  // huge length.
  if (bytes > text.size() + end.size()) text += std::string(bytes - text.size() - end.size(), 'x');
  return text + end;
}

// The world travels as a text inside the JSON, not as a nested object, so its quotes are escaped
// and the whole body is longer than the world itself.
Json gift(const std::string& to, const std::string& world = worldText()) {
  return Json{{"to", to}, {"message", "A world for you."}, {"world", world}, {"name", "Harbour"}};
}

const std::string preview = "data:image/jpeg;base64,/9j/4AAQSkZJRg==";

TEST(Gifts, GiveListFetchReceiveAndSent) {
  TestServer s;
  std::string mira = signIn(s.port, "mira");
  std::string ana = signIn(s.port, "Ana");
  // The spaces and the small letter must still find the user who signed in as "Ana"; the later
  // checks expect that spelling back, not the one typed here.
  Json body = gift(" ana ");
  body["preview"] = preview;
  auto given = httpJson(s.port, "POST", "/vorn/gifts", body, mira);
  ASSERT_EQ(given.status, 200);
  std::string id = given.json()["id"];
  EXPECT_TRUE(isPlainId(id));

  auto waiting = httpJson(s.port, "GET", "/vorn/gifts", nullptr, ana);
  ASSERT_EQ(waiting.status, 200);
  ASSERT_EQ(waiting.json().size(), 1u);
  auto row = waiting.json()[0];
  EXPECT_EQ(row["id"], id);
  EXPECT_EQ(row["from"], "mira");
  EXPECT_EQ(row["message"], "A world for you.");
  EXPECT_EQ(row["name"], "Harbour");
  EXPECT_EQ(row["preview"], preview);
  // The size counts the bytes of the world text alone, 43 here, without the message or preview.
  EXPECT_EQ(row["size"], worldText().size());
  EXPECT_TRUE(row["sentAt"].is_string());
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts", nullptr, mira).json(), Json::array());

  auto fetched = httpJson(s.port, "GET", "/vorn/gifts/" + id, nullptr, ana);
  ASSERT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.json()["world"], worldText());
  EXPECT_EQ(fetched.json()["to"], "Ana");
  EXPECT_EQ(fetched.json()["sentAt"], row["sentAt"]);
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts/" + id, nullptr, mira).status, 404) << "only the recipient fetches";

  auto sent = httpJson(s.port, "GET", "/vorn/gifts/sent", nullptr, mira).json();
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(sent, (Json::array({Json{{"id", id}, {"to", "Ana"}, {"sentAt", row["sentAt"]}, {"status", "waiting"}}})));

  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/gifts/" + id + "/received", nullptr, mira).status, 404);
  // A client may repeat this call when the first answer got lost, so the second one must succeed
  // with the same body.
  for (int twice = 0; twice < 2; ++twice) {
    auto r = httpJson(s.port, "POST", "/vorn/gifts/" + id + "/received", nullptr, ana);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.json(), (Json{{"status", "delivered"}}));
  }
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts/sent", nullptr, mira).json()[0]["status"], "delivered");
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts", nullptr, ana).json(), Json::array());
  // Once received, the gift can no longer be fetched even by its recipient, though the giver's
  // sent list still shows it.
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts/" + id, nullptr, ana).status, 404);
}

// The order matters: the refusals run first with nothing given yet, and the limits are then used
// up gift by gift. The accepted gifts afterwards also prove that refused ones count toward neither
// limit.
TEST(Gifts, AnswersEachErrorStatus) {
  TestServer s([](ServerConfig& c) {
    c.limits.giftsWaitingPerRecipient = 2;
    c.limits.giftsPerGiverPerDay = 3;
  });
  std::string mira = signIn(s.port, "mira");
  std::string ana = signIn(s.port, "ana");
  std::string ben = signIn(s.port, "ben");
  std::string cleo = signIn(s.port, "cleo");
  struct Case {
    const char* what;
    std::string token;
    Json body;
    int status;
    std::string says;
    std::string code;
  };
  Json noStrokes = gift("ana", R"({"version":9,"strokes":[]})");
  Json badPreview = gift("ana");
  badPreview["preview"] = "data:image/png;base64,AAAA";
  Json badName = gift("ana");
  badName["name"] = "a/b";
  Json longMessage = gift("ana");
  longMessage["message"] = std::string(501, 'm');
  // Each row has one fault. The sizes sit one past their bounds: 8388609 is 8 MiB plus one byte,
  // and the long message has 501 letters.
  std::vector<Case> cases = {
      {"no token", "", gift("ana"), 401, "sign-in", "sign-in-expired"},
      {"a revoked or made-up token", "forged", gift("ana"), 401, "sign-in", "sign-in-expired"},
      {"no such user", mira, gift("nobody"), 404, "No one", "no-such-user"},
      {"a name that is no user ID", mira, gift("no body"), 404, "No one", "no-such-user"},
      {"oneself in other letter case", mira, gift("MIRA"), 400, "yourself", "gift-to-self"},
      {"one byte past the limit", mira, gift("ana", worldText(8388609)), 413, "too large", "world-too-large"},
      {"nothing painted", mira, noStrokes, 400, "nothing painted", "world-empty"},
      {"not a world", mira, gift("ana", "[1,2]"), 400, "world file", "not-a-world"},
      {"a preview that is no JPEG", mira, badPreview, 400, "JPEG", "bad-preview"},
      {"a name with a slash", mira, badName, 400, "80 characters", "bad-gift-name"},
      {"a message past 500", mira, longMessage, 400, "500", "message-too-long"},
  };
  for (const auto& c : cases) {
    auto r = httpJson(s.port, "POST", "/vorn/gifts", c.body, c.token);
    EXPECT_EQ(r.status, c.status) << c.what;
    // The words are matched by a fragment so that they may be reworded, while the code must match
    // exactly.
    EXPECT_NE(r.json().value("error", "").find(c.says), std::string::npos) << c.what << ": " << r.body;
    EXPECT_EQ(r.json().value("code", ""), c.code) << c.what << ": " << r.body;
  }
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts", nullptr, "forged").status, 401);
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts/sent").status, 401);
  // The escaped slash must not turn the id into a path that leaves the gifts.
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts/..%2Faccounts", nullptr, ana).status, 404);

  // Exactly the limit is taken; then the recipient has too many waiting; then the giver gave too many.
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/gifts", gift("ana", worldText(8388608)), mira).status, 200);
  // This is the second gift waiting for ana, which fills her limit of 2, so the next one answers
  // 409.
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/gifts", gift("ana"), mira).status, 200);
  auto full = httpJson(s.port, "POST", "/vorn/gifts", gift("ana"), mira);
  EXPECT_EQ(full.status, 409);
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/gifts", gift("ben"), mira).status, 200);
  // mira has had three gifts accepted, two to ana and one to ben. The 409 was not counted, or the
  // gift to ben would already have been refused.
  auto lot = httpJson(s.port, "POST", "/vorn/gifts", gift("cleo"), mira);
  EXPECT_EQ(lot.status, 429);
  EXPECT_EQ(httpJson(s.port, "POST", "/vorn/gifts", gift("cleo"), ben).status, 200) << "other givers go on";
  (void)cleo;
}

// Here the limit is on the request body, not on the world: 4096 bytes of world cannot fit in 1024,
// and the empty sent list shows that no part of the gift was kept.
TEST(Gifts, ABodyPastTheLimitIsRefusedWhole) {
  TestServer s([](ServerConfig& c) { c.limits.giftBodyBytes = 1024; });
  std::string mira = signIn(s.port, "mira");
  // ana must exist, so that the refusal cannot come from an unknown recipient.
  signIn(s.port, "ana");
  auto r = httpJson(s.port, "POST", "/vorn/gifts", gift("ana", worldText(4096)), mira);
  EXPECT_EQ(r.status, 413);
  EXPECT_EQ(httpJson(s.port, "GET", "/vorn/gifts/sent", nullptr, mira).json(), Json::array());
}

}  // namespace
}  // namespace vorn::server::test
