/*
 * Sends a live server malformed, oversized, misattributed and too frequent WebSocket messages, and
 * checks that the cost stays with the sender: an error, a dropped message or its own connection
 * closed. Shared sets up a session with a host and a guest, so a test can see both the answer to
 * the sender and what reaches the peer. One test needs no server: it compares the quick reader of
 * points events with the full message reader on the same text. The flood test drives the rate
 * limit with a ManualClock, which makes its counts exact.
 */
#include <gtest/gtest.h>

#include "ClientMessages.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

using namespace std::chrono_literals;

// Builds well-formed points, so that when a list of them is refused, the count alone can be the
// reason.
Json points(std::size_t n) {
  Json list = Json::array();
  for (std::size_t i = 0; i < n; ++i)
    list.push_back(Json{{"x", i}, {"y", 1}, {"time", i}, {"pressure", 0.5}, {"speed", 0}, {"distance", i}});
  return list;
}

Json paintPoints(std::size_t n) {
  Json list = Json::array();
  for (std::size_t i = 0; i < n; ++i) list.push_back(Json{{"x", 0.5}, {"y", 0.5}, {"rx", 0.1}, {"ry", 0.1}});
  return list;
}

// A world hosted by mira that ana has joined. The server is declared first and so destroyed last,
// after both clients have gone.
struct Shared {
  TestServer server;
  std::unique_ptr<WsClient> host;
  std::unique_ptr<WsClient> guest;
  std::string session;
  Shared() {
    host = std::make_unique<WsClient>(server.port);
    host->hello(signIn(server.port, "mira"));
    guest = std::make_unique<WsClient>(server.port);
    guest->hello(signIn(server.port, "ana"));
    host->send(Json{{"type", "session.start"},
                    {"world", "island"},
                    {"mood", nullptr},
                    {"width", 800},
                    {"height", 600},
                    {"finishVersion", 1},
                    {"brushSizeVersion", 1},
                    {"brushOpacityVersion", 1}});
    session = host->expect("session.started")["session"];
    // The invitation must reach the guest before it can accept, and the messages about joining are
    // read off here on both sides. Tests that take the very next message, or expect none, would
    // otherwise trip over them.
    host->send(Json{{"type", "session.invite"}, {"session", session}, {"users", {"ana"}}});
    host->expect("session.invite-result");
    guest->expect("session.invited");
    guest->send(Json{{"type", "session.accept"}, {"session", session}});
    guest->expect("session.joined");
    guest->expect("session.replay-end");
    host->expect("session.participant-joined");
  }
};

TEST(BadInput, EachIsAnsweredWithAnErrorAndRelaysNothing) {
  Shared s;
  Json deep = Json::array();
  // Each pass wraps the value in one more array, giving 200 levels on top of the innermost empty
  // one.
  for (int i = 0; i < 200; ++i) deep = Json::array({deep});
  Json longGesture{{"kind", "finish-paint"},
                   {"gesture", std::string(65, 'g')},
                   {"finish", "erase"},
                   {"strokes", Json::array()},
                   {"scenery", Json::array()}};
  // 200 and 101 points make 301. Neither stroke alone exceeds 300, so this is refused only if the
  // limit counts the whole message.
  Json tooManyPaintPoints{
      {"kind", "finish-paint"},
      {"gesture", "g1"},
      {"finish", "erase"},
      {"strokes", Json::array({Json{{"author", "mira"}, {"serial", 1}, {"points", paintPoints(200)}},
                               Json{{"author", "ana"}, {"serial", 1}, {"points", paintPoints(101)}}})},
      {"scenery", Json::array()}};
  Json tooManyStrokes{
      {"kind", "finish"}, {"finish", "colour-ff0000"}, {"strokes", Json::array()}, {"scenery", Json::array()}};
  // Serials run from 0 to 200, which makes 201 strokes, one over the limit.
  for (int i = 0; i < 201; ++i) tooManyStrokes["strokes"].push_back(Json{{"author", "mira"}, {"serial", i}});
  Json tooMuchScenery{{"kind", "finish"}, {"finish", "erase"}, {"strokes", Json::array()}, {"scenery", Json::array()}};
  for (int i = 0; i < 51; ++i) tooMuchScenery["scenery"].push_back("part-" + std::to_string(i));
  Json beginTooLong{{"kind", "begin"},
                    {"serial", 1},
                    {"stroke", Json{{"material", "pine"}, {"seed", 1}, {"recipe", 1}, {"points", points(801)}}}};

  // says is a piece of the expected error text. It ties each refusal to its own rule, so a frame
  // turned down for some other reason fails the test.
  struct Case {
    const char* what;
    std::string frame;
    bool binary;
    std::string says;
  };
  // Several cases rely on the session that Shared opened: the second start is refused only because
  // one is running. The start of an unknown world is refused for its world even so, which shows
  // that the world is checked before the running session.
  std::vector<Case> cases = {
      {"malformed JSON", R"({"type":"paint",)", false, "not readable JSON"},
      {"an array", "[1,2]", false, "object with a text type"},
      {"a number type", R"({"type":7})", false, "object with a text type"},
      {"an unknown kind", R"({"type":"session.explode"})", false, "Unknown message type"},
      {"a binary frame", "\x01\x02", true, "Only text"},
      {"nesting past the bound", jsonText(Json{{"type", "paint"}, {"event", deep}}), false, "not readable JSON"},
      {"a paint without an event", R"({"type":"paint"})", false, "event"},
      {"an unknown paint event", jsonText(Json{{"type", "paint"}, {"event", {{"kind", "explode"}}}}), false,
       "Unknown paint event"},
      {"a clear not voted for", jsonText(Json{{"type", "paint"}, {"event", {{"kind", "clear"}}}}), false, "agrees"},
      {"801 points in a begin", jsonText(Json{{"type", "paint"}, {"event", beginTooLong}}), false, "800"},
      {"801 points in a points event",
       jsonText(Json{{"type", "paint"}, {"event", {{"kind", "points"}, {"points", points(801)}}}}), false, "800"},
      {"a gesture id of 65 characters", jsonText(Json{{"type", "paint"}, {"event", longGesture}}), false, "64"},
      {"301 paint points in a message", jsonText(Json{{"type", "paint"}, {"event", tooManyPaintPoints}}), false, "300"},
      {"201 finished strokes", jsonText(Json{{"type", "paint"}, {"event", tooManyStrokes}}), false, "200"},
      {"51 finished scene parts", jsonText(Json{{"type", "paint"}, {"event", tooMuchScenery}}), false, "50"},
      {"points that are no records",
       jsonText(Json{{"type", "paint"}, {"event", {{"kind", "points"}, {"points", {1, 2}}}}}), false, "points"},
      {"an unknown mood", jsonText(Json{{"type", "paint"}, {"event", {{"kind", "mood"}, {"mood", "grumpy"}}}}), false,
       "known mood"},
      {"an unknown finish",
       jsonText(
           Json{{"type", "paint"},
                {"event",
                 {{"kind", "finish"}, {"finish", "plaid"}, {"strokes", Json::array()}, {"scenery", Json::array()}}}}),
       false, "known finish"},
      {"an invite of a name that is no user ID",
       jsonText(Json{{"type", "session.invite"}, {"session", "s"}, {"users", {"no way"}}}), false, "user IDs"},
      {"a second start",
       jsonText(Json{{"type", "session.start"}, {"world", "island"}, {"mood", nullptr}, {"width", 1}, {"height", 1}}),
       false, "already"},
      {"a start of an unknown world",
       jsonText(Json{{"type", "session.start"}, {"world", "mars"}, {"mood", nullptr}, {"width", 1}, {"height", 1}}),
       false, "built-in world"},
      {"a remove of no one", jsonText(Json{{"type", "session.remove"}, {"user", "zed"}}), false, "not in your world"},
  };
  // All cases share one connection, so each answer also shows that the refusal before it left the
  // connection open. One frame must give one error, or the answers would fall out of step with the
  // cases.
  for (const auto& c : cases) {
    s.host->sendRaw(c.frame, c.binary);
    auto m = s.host->next();
    ASSERT_TRUE(m) << c.what;
    EXPECT_EQ((*m)["type"], "error") << c.what << ": " << jsonText(*m);
    EXPECT_NE(m->value("error", "").find(c.says), std::string::npos) << c.what << ": " << jsonText(*m);
  }
  // One check after the loop covers every case. The relays that follow show that the guest was
  // still connected, so the silence means something.
  EXPECT_TRUE(s.guest->drain(200ms).empty()) << "nothing refused reaches a peer";

  // At the caps exactly, everything is relayed.
  Json atCaps{{"kind", "finish-paint"},
              {"gesture", std::string(64, 'g')},
              {"finish", "erase"},
              {"more", true},
              {"strokes", Json::array({Json{{"author", "mira"}, {"serial", 1}, {"points", paintPoints(300)}}})},
              {"scenery", Json::array()}};
  s.host->send(Json{{"type", "paint"}, {"event", atCaps}});
  // Comparing the whole event shows that a message at the limits, 64 characters and 300 points,
  // arrives unchanged, its \"more\" flag included.
  EXPECT_EQ(s.guest->expect("paint")["event"], atCaps);
  s.host->send(Json{{"type", "paint"}, {"event", {{"kind", "points"}, {"points", points(800)}}}});
  EXPECT_EQ(s.guest->expect("paint")["event"]["points"].size(), 800u);
}

// Points events are read straight from the text; whatever that reader takes, the full
// reader takes too, as the same event; whatever it leaves, the full reader decides.
TEST(BadInput, PointsEventsReadFromTheTextAreReadAsTheFullReaderReadsThem) {
  const std::string pts = R"([{"x":1.5,"y":-2e3,"time":12,"pressure":0.5}])";
  std::string deep = "{}";
  // Wraps an empty object in 70 arrays, to be placed inside a point that is itself several levels
  // down.
  for (int i = 0; i < 70; ++i) deep = "[" + deep + "]";
  std::string many = "[";
  // The comma goes before each element but the first. Empty objects count as points, so the number
  // of them is the only thing wrong with this list.
  for (int i = 0; i < 801; ++i) many += std::string(i ? "," : "") + "{}";
  many += "]";
  // taken being false does not mean that the frame is invalid. An escaped letter in a name is
  // proper JSON that the text reader leaves to the full reader.
  struct Case {
    const char* what;
    std::string frame;
    bool taken;  // by the text reader
  };
  std::vector<Case> cases = {
      {"a plain points event", R"({"type":"paint","event":{"kind":"points","points":)" + pts + "}}", true},
      {"blanks everywhere",
       " {\n\"type\" : \"paint\" ,\t\"event\":{ \"points\" :" + pts + " , \"kind\":\"points\" } }\r\n", true},
      {"other fields, dropped", R"({"type":"paint","seq":9,"event":{"kind":"points","author":"x","points":[]}})", true},
      {"no points", R"({"type":"paint","event":{"kind":"points","points":[]}})", true},
      {"a name given twice: the last counts",
       R"({"type":"hello","type":"paint","event":{"kind":"points","points":[{}]}})", true},
      {"escapes and UTF-8 in the points",
       R"({"type":"paint","event":{"kind":"points","points":[{"n":"\u00e9\ud83d\ude00 é\n"}]}})", true},
      {"a name with an escape", R"({"type":"paint","event":{"kind":"points","points":[]},"\u0074ype":"hello"})", false},
      {"a type with an escape", R"({"type":"p\u0061int","event":{"kind":"points","points":[]}})", false},
      {"the last type is another", R"({"type":"paint","event":{"kind":"points","points":[]},"type":"hello"})", false},
      {"another kind", R"({"type":"paint","event":{"kind":"undo","points":[]}})", false},
      {"801 points", R"({"type":"paint","event":{"kind":"points","points":)" + many + "}}", false},
      {"a point that is no record", R"({"type":"paint","event":{"kind":"points","points":[{},1]}})", false},
      {"nesting past the bound", R"({"type":"paint","event":{"kind":"points","points":[{"a":)" + deep + "}]}}", false},
      {"a number too large to bound by its look",
       R"({"type":"paint","event":{"kind":"points","points":[{"x":1e999}]}})", false},
      {"a leading zero", R"({"type":"paint","event":{"kind":"points","points":[{"x":01}]}})", false},
      {"a lone surrogate", R"({"type":"paint","event":{"kind":"points","points":[{"x":"\ud800"}]}})", false},
      {"an overlong UTF-8 form",
       "{\"type\":\"paint\",\"event\":{\"kind\":\"points\",\"points\":[{\"x\":\"\xC0\xAF\"}]}}", false},
      {"a control character in a string",
       "{\"type\":\"paint\",\"event\":{\"kind\":\"points\",\"points\":[{\"x\":\"\x01\"}]}}", false},
      {"text after the object", R"({"type":"paint","event":{"kind":"points","points":[]}} x)", false},
      {"a missing brace", R"({"type":"paint","event":{"kind":"points","points":[]})", false},
      {"a trailing comma", R"({"type":"paint","event":{"kind":"points","points":[{},]}})", false},
  };
  for (const auto& c : cases) {
    auto fast = readPointsEvent(c.frame);
    EXPECT_EQ(fast.has_value(), c.taken) << c.what;
    // For a frame left alone there is nothing to compare; that it was left is the whole check.
    if (!fast) continue;
    auto parsed = parseJson(c.frame);
    ASSERT_TRUE(parsed) << c.what;
    auto full = readClientMessage(*parsed);
    ASSERT_TRUE(full.message) << c.what << ": " << full.error;
    // Compares parsed values, so differences in blanks do not matter. Fields that the event should
    // not carry, such as an author, must be missing on both sides.
    EXPECT_EQ(parseJson(*fast), (*full.message)["event"]) << c.what << ": " << *fast;
  }
}

TEST(BadInput, APaintEventClaimingAnotherAuthorIsRelayedUnderTheSender) {
  Shared s;
  s.guest->send(Json{{"type", "paint"},
                     {"session", "other"},
                     {"author", "mira"},
                     {"seq", 999},
                     {"event", {{"kind", "undo"}, {"author", "mira"}, {"seq", 5}}}});
  // The sender gets its own paint event back as well, in the same form as the peer.
  for (auto* c : {s.host.get(), s.guest.get()}) {
    auto m = c->expect("paint");
    EXPECT_EQ(m["author"], "ana");
    EXPECT_EQ(m["session"], s.session);
    // The server numbers events itself: this is the first in the session, so it gets 1 whatever
    // the sender claimed outside or inside the event.
    EXPECT_EQ(m["seq"], 1);
    EXPECT_EQ(m["event"], (Json{{"kind", "undo"}})) << "the event carries only its own fields";
  }
}

TEST(BadInput, AnOversizedMessageClosesThatConnectionOnly) {
  Shared s;
  // The mood is 300 * 1024 = 307,200 characters long. An unknown mood of ordinary size gets an
  // error and keeps its connection, so the closing here comes from the size.
  s.guest->sendRaw(
      jsonText(Json{{"type", "paint"}, {"event", {{"kind", "mood"}, {"mood", std::string(300 * 1024, 'm')}}}}));
  EXPECT_TRUE(s.guest->waitClosed());
  // 1009 is the WebSocket close code for a message too big to process.
  EXPECT_EQ(s.guest->closeCode(), 1009);
  EXPECT_EQ(s.host->expect("session.participant-left")["user"], "ana");
  s.host->send(Json{{"type", "paint"}, {"event", {{"kind", "undo"}}}});
  EXPECT_EQ(s.host->expect("paint")["author"], "mira");
}

TEST(BadInput, InvalidUtf8InATextFrameClosesThatConnectionOnly) {
  Shared s;
  // The bytes FF and FE never occur in valid UTF-8.
  s.guest->sendRaw("{\"type\":\"hello\",\"token\":\"\xff\xfe\"}");
  EXPECT_TRUE(s.guest->waitClosed());
  // 1007 is the WebSocket close code for data that does not fit the message type, such as a text
  // frame that is not UTF-8.
  EXPECT_EQ(s.guest->closeCode(), 1007);
  EXPECT_EQ(s.host->expect("session.participant-left")["user"], "ana");
}

TEST(BadInput, AFloodPastTheRateIsDroppedWithOneErrorAndTheServerGoesOn) {
  auto clock = std::make_shared<ManualClock>();
  TestServer server([&](ServerConfig& c) {
    c.limits.messageBurst = 50;
    c.limits.messagesPerSecond = 100;
    c.clock = clock;
  });
  WsClient ws(server.port);
  ws.hello(signIn(server.port, "mira"));
  ws.send(Json{{"type", "session.start"}, {"world", "island"}, {"mood", nullptr}, {"width", 100}, {"height", 100}});
  ws.expect("session.started");
  std::string flood = jsonText(Json{{"type", "paint"}, {"event", {{"kind", "undo"}}}});
  // The marker is a redo and the flood is all undo, so the two can be told apart when they come
  // back.
  std::string marker = jsonText(Json{{"type", "paint"}, {"event", {{"kind", "redo"}}}});
  // hello and start took two of the burst.
  auto count = [&](int sent, std::size_t& relayed, std::size_t& errors) {
    for (int i = 0; i < sent; ++i) ws.sendRaw(flood);
    relayed = errors = 0;
    // The clock stands still, so the burst alone decides; once the server has read every
    // frame, one more is let through as a marker of where the answers end.
    ws.roundTrip();
    // At 100 messages a second, 10 ms earns exactly one. Advancing before the flood has been read
    // would let a flood frame take that place and the marker would be dropped.
    clock->advance(std::chrono::milliseconds(10));
    ws.sendRaw(marker);
    while (true) {
      auto m = ws.next();
      if (!m) {
        ADD_FAILURE() << "the marker never came back";
        return;
      }
      if ((*m)["type"] == "paint" && (*m)["event"]["kind"] == "redo") return;
      if ((*m)["type"] == "paint")
        ++relayed;
      else if ((*m)["type"] == "error" && m->value("error", "").find("too fast") != std::string::npos)
        ++errors;
      else
        ADD_FAILURE() << jsonText(*m);
    }
  };
  std::size_t relayed = 0, errors = 0;
  count(2000, relayed, errors);
  // The burst of 50 less 2 leaves 48, so 1952 of the 2000 frames are dropped with a single warning
  // between them.
  EXPECT_EQ(relayed, 48u) << "the burst less hello and start, no more";
  EXPECT_EQ(errors, 1u) << "the warning is not itself a flood";

  clock->advance(std::chrono::seconds(1));
  count(2000, relayed, errors);
  // One second earns 100 messages, but the allowance is capped at the burst of 50.
  EXPECT_EQ(relayed, 50u) << "a second refills the burst";
  EXPECT_EQ(errors, 1u) << "one warning a second";
  // A new user can still sign in and connect after both floods, so the limit has not spilled over
  // to others.
  WsClient other(server.port);
  other.hello(signIn(server.port, "ana"));
}

// These errors say \"Sign in\" with a space, which does not contain the hyphenated \"sign-in\"
// that makes an older program sign out. The hyphenated form is expected only at the end, where the
// hello itself carries an unusable token.
TEST(BadInput, NothingButHelloWorksBeforeSigningIn) {
  TestServer server;
  WsClient ws(server.port);
  for (const Json& m :
       {Json{{"type", "session.leave"}}, Json{{"type", "session.clear-request"}},
        Json{{"type", "session.decline"}, {"session", "s1"}}, Json{{"type", "paint"}, {"event", {{"kind", "undo"}}}}}) {
    ws.send(m);
    auto type = m["type"].get<std::string>();
    EXPECT_NE(ws.expect("error").value("error", "").find("Sign in"), std::string::npos) << type;
  }
  // A token that is a number gets an error about the sign-in like any bad token, and the earlier
  // refusals have left the connection open to receive it.
  ws.send(Json{{"type", "hello"}, {"token", 5}});
  EXPECT_NE(ws.expect("error").value("error", "").find("sign-in"), std::string::npos);
}

}  // namespace
}  // namespace vorn::server::test
