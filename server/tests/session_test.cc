/*
 * Exercises shared painting sessions from outside: each test starts its own server, connects
 * signed-in WebSocket clients and checks the messages that come back. The small helpers at the top
 * carry the usual path: sign in, start a session, invite, accept, then paint. Painted events go to
 * the server without author or number and come back to every participant, the sender included,
 * with both filled in. Each client has its own stream of incoming messages, so a helper or test
 * that causes a message should also read it, or it is still waiting when a later step looks at
 * that client. Two tests measure time or memory and rely on a manual clock or on the server
 * running in this process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TestServer.h"

namespace vorn::server::test {
namespace {

using namespace std::chrono_literals;

// Each call opens a connection of its own and signs in for a fresh token, which hello presents.
// Tests declare the server before their painters, so the clients are destroyed first.
std::unique_ptr<WsClient> painter(TestServer& s, const std::string& user) {
  auto ws = std::make_unique<WsClient>(s.port);
  ws->hello(signIn(s.port, user));
  return ws;
}

// The three version fields are echoed in session.started and again in a joiner's frame, so a
// change here must be matched in startSession and in the frame compared in the first test.
Json startMessage() {
  return Json{{"type", "session.start"}, {"world", "island"},  {"mood", "dusk"},        {"width", 1280},
              {"height", 720},           {"finishVersion", 1}, {"brushSizeVersion", 1}, {"brushOpacityVersion", 1}};
}

// The returned id is what every later invite, accept and decline names. The starter is the
// session's host.
std::string startSession(WsClient& host) {
  host.send(startMessage());
  auto started = host.expect("session.started");
  EXPECT_EQ(started["finishVersion"], 1);
  EXPECT_EQ(started["brushSizeVersion"], 1);
  EXPECT_EQ(started["brushOpacityVersion"], 1);
  return started["session"];
}

// One request yields one result per name, so this waits for exactly as many replies as users. A
// request refused as a whole answers with a single error instead; tests of that case send the
// message by hand. Results are keyed by the name as the reply spells it, and a name given twice
// would leave one entry.
Json invite(WsClient& host, const std::string& session, std::vector<std::string> users) {
  host.send(Json{{"type", "session.invite"}, {"session", session}, {"users", users}});
  Json statuses = Json::object();
  for (std::size_t i = 0; i < users.size(); ++i) {
    auto r = host.expect("session.invite-result");
    statuses[r["user"].get<std::string>()] = r["status"];
  }
  return statuses;
}

// One point is enough here, since these tests look at how events travel and not at what they draw.
Json stroke() {
  return Json{{"material", "pine"},
              {"seed", 7},
              {"recipe", 1},
              {"points",
               Json::array({Json{{"x", 1}, {"y", 2}, {"time", 0}, {"pressure", 0.5}, {"speed", 0}, {"distance", 0}}})}};
}

Json paint(Json event) { return Json{{"type", "paint"}, {"event", std::move(event)}}; }

// Accepts without reading the answer, so the caller can expect either session.joined or an error.
// It reads the invitation first, so the host must have invited this guest beforehand.
void join(WsClient& guest, const std::string& session) {
  guest.expect("session.invited");
  guest.send(Json{{"type", "session.accept"},
                  {"session", session},
                  {"finishVersion", 1},
                  {"brushSizeVersion", 1},
                  {"brushOpacityVersion", 1}});
}

// Joins with nothing to replay; everyone already in hears of it.
void joinEmpty(WsClient& guest, const std::string& session, std::initializer_list<WsClient*> already) {
  // Usable only before anything is painted: the replay end is expected straight after
  // session.joined, with no paint in between.
  join(guest, session);
  guest.expect("session.joined");
  guest.expect("session.replay-end");
  // Reading the notice here clears it from each earlier participant's stream before the test goes
  // on.
  for (WsClient* other : already) EXPECT_EQ(other->expect("session.participant-joined")["session"], session);
}

// Follows one session through its whole life: history replayed to joiners, three painters at once,
// the host leaving, and a guest being removed.
TEST(Session, HostAndTwoGuestsPaintInOneServerOrder) {
  TestServer s;
  auto host = painter(s, "mira");
  auto ana = painter(s, "ana");
  auto ben = painter(s, "ben");
  std::string session = startSession(*host);

  // The host paints a stroke before anyone joins: it is replayed to each joiner.
  host->send(paint(Json{{"kind", "begin"}, {"serial", 1}, {"stroke", stroke()}}));
  host->send(paint(Json{{"kind", "end"}}));
  // Numbering starts at 1 for the session, and the host learns the numbers from its own events
  // coming back.
  EXPECT_EQ(host->expect("paint")["seq"], 1);
  EXPECT_EQ(host->expect("paint")["seq"], 2);

  auto statuses = invite(*host, session, {"ana", "ben"});
  EXPECT_EQ(statuses, (Json{{"ana", "sent"}, {"ben", "sent"}}));
  join(*ana, session);
  auto joined = ana->expect("session.joined");
  EXPECT_EQ(joined["host"], "mira");
  EXPECT_EQ(joined["participants"], Json::array({"mira", "ana"}));
  EXPECT_EQ(joined["frame"], (Json{{"width", 1280},
                                   {"height", 720},
                                   {"world", "island"},
                                   {"mood", "dusk"},
                                   {"finishVersion", 1},
                                   {"brushSizeVersion", 1},
                                   {"brushOpacityVersion", 1}}));
  // A replayed event keeps its first author and number and differs from a live one by the replay
  // flag.
  auto replayed = ana->expect("paint");
  EXPECT_EQ(replayed["replay"], true);
  EXPECT_EQ(replayed["author"], "mira");
  EXPECT_EQ(replayed["seq"], 1);
  EXPECT_EQ(replayed["event"]["kind"], "begin");
  EXPECT_EQ(ana->expect("paint")["seq"], 2);
  EXPECT_EQ(ana->expect("session.replay-end")["session"], session);
  EXPECT_EQ(host->expect("session.participant-joined")["user"], "ana");

  join(*ben, session);
  ben->expect("session.joined");
  EXPECT_EQ(ben->expect("paint")["seq"], 1);
  EXPECT_EQ(ben->expect("paint")["seq"], 2);
  ben->expect("session.replay-end");
  host->expect("session.participant-joined");
  // Both earlier participants must read the notice of ben's joining, or it would stand in front of
  // the paint events counted below.
  ana->expect("session.participant-joined");

  // Three painters at once: every participant sees the same order, and each event under
  // the name its connection signed in with.
  for (int i = 0; i < 20; ++i) {
    // Each painter sends one kind of event that the others don't, so the kind alone tells who must
    // be named as author.
    host->send(paint(Json{{"kind", "mood"}, {"mood", "dusk"}}));
    ana->send(paint(Json{{"kind", "undo"}}));
    ben->send(paint(Json{{"kind", "redo"}}));
  }
  std::vector<std::vector<std::pair<std::string, std::string>>> seen(3);
  WsClient* clients[] = {host.get(), ana.get(), ben.get()};
  for (int c = 0; c < 3; ++c) {
    // The stroke's begin and end took numbers 1 and 2, so the first live event must be 3. With 3
    // painters sending 20 events each, every client reads 60 and ends at 62.
    std::int64_t last = 2;
    for (int i = 0; i < 60; ++i) {
      auto m = clients[c]->expect("paint");
      EXPECT_EQ(m["seq"].get<std::int64_t>(), last + 1);
      last = m["seq"];
      EXPECT_FALSE(m.contains("replay"));
      seen[c].emplace_back(m["author"], m["event"]["kind"]);
    }
  }
  // The order among the three senders isn't fixed from run to run; what must hold is that all
  // clients saw the same one.
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
  for (const auto& [author, kind] : seen[0])
    EXPECT_EQ(author, kind == "mood" ? "mira" : kind == "undo" ? "ana" : "ben");

  // The host leaves: the next participant hosts.
  host->send(Json{{"type", "session.leave"}});
  // The participants were mira, ana, ben in order of joining, so hosting passes to ana.
  auto left = ana->expect("session.participant-left");
  EXPECT_EQ(left["user"], "mira");
  EXPECT_EQ(left["host"], "ana");
  EXPECT_EQ(ben->expect("session.participant-left")["host"], "ana");

  // The new host removes ben.
  ana->send(Json{{"type", "session.remove"}, {"user", "ben"}});
  EXPECT_EQ(ben->expect("session.removed")["session"], session);
  auto gone = ana->expect("session.participant-left");
  EXPECT_EQ(gone["user"], "ben");
  // The host field comes with a departure that changes the host; ana still hosts after removing
  // ben, so it is absent.
  EXPECT_FALSE(gone.contains("host"));
  ben->send(paint(Json{{"kind", "undo"}}));  // on its way when removed
  EXPECT_NE(std::string(ben->expect("error")["error"]).find("not painting together"), std::string::npos);
  // Ben's late undo got him an error, and this silence shows that it wasn't passed on to ana
  // either.
  EXPECT_TRUE(ana->drain(200ms).empty());
  ana->send(paint(Json{{"kind", "undo"}}));
  EXPECT_EQ(ana->expect("paint")["author"], "ana");
}

// Sets up one user for each possible answer to an invitation. The limit of 3 participants makes
// the session full with mira, ana and cleo in it.
TEST(Session, InviteAnswersEveryStatus) {
  TestServer s([](ServerConfig& c) { c.limits.participants = 3; });
  auto host = painter(s, "mira");
  auto ana = painter(s, "ana");
  auto ben = painter(s, "ben");
  auto cleo = painter(s, "cleo");
  auto dan = painter(s, "dan");
  signIn(s.port, "olga");  // has an account, no connection

  // Dan is in a session of his own, which is what makes the invitation below answer busy.
  auto other = startSession(*dan);
  (void)other;
  std::string session = startSession(*host);
  auto statuses = invite(*host, session, {"ana", "nobody", "olga", "mira", "dan"});
  EXPECT_EQ(
      statuses,
      (Json{{"ana", "sent"}, {"nobody", "not-found"}, {"olga", "offline"}, {"mira", "already-in"}, {"dan", "busy"}}));
  joinEmpty(*ana, session, {host.get()});

  // Names match whatever their case: asking for "Ben" reaches ben and the result repeats the
  // spelling asked for, while the later decline carries the account's own spelling.
  EXPECT_EQ(invite(*host, session, {"Ben"}), (Json{{"Ben", "sent"}}));
  ben->expect("session.invited");
  ben->send(Json{{"type", "session.decline"}, {"session", session}});
  auto declined = host->expect("session.invite-result");
  EXPECT_EQ(declined["user"], "ben");
  EXPECT_EQ(declined["status"], "declined");
  // Declining uses the invitation up, so accepting it afterwards is refused although the session
  // is still running.
  ben->send(Json{{"type", "session.accept"}, {"session", session}});
  EXPECT_NE(std::string(ben->expect("error")["error"]).find("no longer open"), std::string::npos);

  invite(*host, session, {"cleo"});
  joinEmpty(*cleo, session, {host.get(), ana.get()});
  // Ben is connected and free again, so the participant limit is the one thing that changes his
  // answer from sent to full.
  EXPECT_EQ(invite(*host, session, {"ben"}), (Json{{"ben", "full"}}));

  // Nine names are one over the limit. The request fails with a single error, so invite(), which
  // would wait for nine results, can't be used.
  host->send(
      Json{{"type", "session.invite"}, {"session", session}, {"users", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}}});
  EXPECT_NE(std::string(host->expect("error")["error"]).find("up to 8"), std::string::npos);
  // Ana is a participant but not the host, and inviting is the host's alone.
  ana->send(Json{{"type", "session.invite"}, {"session", session}, {"users", {"ben"}}});
  EXPECT_NE(std::string(ana->expect("error")["error"]).find("host"), std::string::npos);
}

// Server time comes from the manual clock, so a vote can't run out until the test advances it. The
// three votes run one after another in the same session, and each must be read to its end before
// the next begins.
TEST(Session, ClearVotesPassRefuseAndTimeOut) {
  auto clock = std::make_shared<ManualClock>();
  TestServer s([&](ServerConfig& c) { c.clock = clock; });
  auto host = painter(s, "mira");
  auto ana = painter(s, "ana");
  auto ben = painter(s, "ben");
  std::string session = startSession(*host);
  invite(*host, session, {"ana", "ben"});
  joinEmpty(*ana, session, {host.get()});
  joinEmpty(*ben, session, {host.get(), ana.get()});

  // Everyone agrees: the result, then a clear event by the one who asked.
  ana->send(Json{{"type", "session.clear-request"}});
  // The question goes to the others. The asker counts as agreeing: the answers of host and ben are
  // enough to pass the vote.
  auto asked = host->expect("session.clear-asked");
  EXPECT_EQ(asked["by"], "ana");
  EXPECT_EQ(ben->expect("session.clear-asked")["id"], asked["id"]);
  // One vote runs at a time; a second request gets an error and leaves the first vote open, as the
  // answers below show.
  ana->send(Json{{"type", "session.clear-request"}});
  EXPECT_NE(std::string(ana->expect("error")["error"]).find("already running"), std::string::npos);
  host->send(Json{{"type", "session.clear-answer"}, {"id", asked["id"]}, {"yes", true}});
  ben->send(Json{{"type", "session.clear-answer"}, {"id", asked["id"]}, {"yes", true}});
  // The result comes before the clear event on each connection, and reading both here leaves the
  // three streams empty for the next vote.
  for (auto* c : {host.get(), ana.get(), ben.get()}) {
    auto result = c->expect("session.clear-result");
    EXPECT_EQ(result["status"], "cleared");
    EXPECT_EQ(result["by"], "ana");
    auto cleared = c->expect("paint");
    EXPECT_EQ(cleared["event"], (Json{{"kind", "clear"}}));
    EXPECT_EQ(cleared["author"], "ana");
  }

  // One no refuses it.
  host->send(Json{{"type", "session.clear-request"}});
  auto second = ana->expect("session.clear-asked");
  ben->expect("session.clear-asked");
  // A single no ends the vote at once: ben hasn't answered, yet he gets the result next.
  ana->send(Json{{"type", "session.clear-answer"}, {"id", second["id"]}, {"yes", false}});
  auto refused = ben->expect("session.clear-result");
  EXPECT_EQ(refused["status"], "refused");
  EXPECT_EQ(refused["by"], "ana") << "the result names who kept the world";
  auto after = host->expect("session.clear-result");
  EXPECT_EQ(after["status"], "refused");
  for (const auto& m : host->drain(300ms)) EXPECT_NE(m["type"], "paint") << "no clear event after a refusal";
  // Removes the refusal that ana hasn't read, so that her stream holds nothing old when the third
  // vote checks it for silence.
  ana->drain(100ms);

  // A vote nobody finishes times out.
  ben->send(Json{{"type", "session.clear-request"}});
  auto third = host->expect("session.clear-asked");
  EXPECT_EQ(ana->expect("session.clear-asked")["id"], third["id"]);
  host->send(Json{{"type", "session.clear-answer"}, {"id", third["id"]}, {"yes", true}});
  // The round trip follows the yes on the same connection, so the server has taken the answer
  // before the clock moves.
  host->roundTrip();
  // Stops one millisecond short of the limit, where the vote must still be open. The single
  // millisecond added later reaches the limit exactly, which must be enough to end it.
  clock->advance(s.server().config().limits.clearVote - 1ms);
  ana->roundTrip();
  EXPECT_TRUE(ana->drain(300ms).empty()) << "still open just before its time";
  clock->advance(1ms);
  // The host's yes alone doesn't carry the vote, because ana's answer is still missing.
  auto ranOut = ana->expect("session.clear-result");
  EXPECT_EQ(ranOut["status"], "timed-out");
  EXPECT_FALSE(ranOut.contains("by")) << "nobody answered";
  EXPECT_EQ(host->expect("session.clear-result")["status"], "timed-out");
  host->send(Json{{"type", "session.clear-answer"}, {"id", third["id"]}, {"yes", true}});  // too late: ignored
  EXPECT_TRUE(host->drain(300ms).empty());
}

TEST(Session, AloneAClearRequestClearsAtOnceAndALastLeaverEndsTheSession) {
  TestServer s;
  auto host = painter(s, "mira");
  std::string session = startSession(*host);
  // There is nobody else to ask, so the result and the clear event follow without any
  // session.clear-asked.
  host->send(Json{{"type", "session.clear-request"}});
  EXPECT_EQ(host->expect("session.clear-result")["status"], "cleared");
  EXPECT_EQ(host->expect("paint")["event"]["kind"], "clear");
  host->send(Json{{"type", "session.leave"}});
  auto ana = painter(s, "ana");
  ana->send(Json{{"type", "session.accept"}, {"session", session}});
  EXPECT_NE(std::string(ana->expect("error")["error"]).find("no longer open"), std::string::npos);
}

TEST(Session, ADroppedConnectionLeavesTheSession) {
  TestServer s;
  auto host = painter(s, "mira");
  auto ana = painter(s, "ana");
  std::string session = startSession(*host);
  invite(*host, session, {"ana"});
  joinEmpty(*ana, session, {host.get()});
  // Destroying the client closes its connection without a session.leave. The others must hear the
  // same notice, with the same handing over of the host, as after a proper leave.
  host.reset();
  auto left = ana->expect("session.participant-left");
  EXPECT_EQ(left["user"], "mira");
  EXPECT_EQ(left["host"], "ana");
}

TEST(Session, AReaderThatFallsFarBehindIsDroppedWhileTheOthersPaintOn) {
  TestServer s([](ServerConfig& c) {
    // The queue bound of 2 MiB is the limit under test. The two message rates are raised so far
    // that the host's burst can't run into them first.
    c.limits.queuedBytesPerConnection = 2 * 1024 * 1024;
    c.limits.messagesPerSecond = 1e6;
    c.limits.messageBurst = 1e6;
  });
  auto host = painter(s, "mira");
  auto slow = painter(s, "ana");  // never reads while the host paints
  std::string session = startSession(*host);
  invite(*host, session, {"ana"});
  joinEmpty(*slow, session, {host.get()});
  Json points = Json::array();
  for (int i = 0; i < 800; ++i)
    points.push_back(Json{{"x", i}, {"y", 2.5}, {"time", i}, {"pressure", 0.5}, {"speed", 0.25}, {"distance", i}});
  host->send(paint(Json{{"kind", "begin"}, {"serial", 1}, {"stroke", stroke()}}));
  EXPECT_EQ(host->expect("paint")["seq"], 1);
  // About 40 MB for each reader: far past the slow one's bound and what its socket holds.
  bool left = false;
  // The begin event was number 1, so the loop's i is also the number expected next, from 2 to 500.
  for (int i = 2; i <= 500; ++i) {
    host->send(paint(Json{{"kind", "points"}, {"points", points}}));
    // The notice that ana left may come before any of these events, so this takes whatever arrives
    // next instead of expecting a paint.
    auto m = host->next(10s);
    ASSERT_TRUE(m) << i;
    if ((*m)["type"] == "session.participant-left") {
      EXPECT_EQ((*m)["user"], "ana");
      left = true;
      // The notice takes no sequence number: the message after it must still be event i.
      m = host->next(10s);
      ASSERT_TRUE(m) << i;
    }
    ASSERT_EQ((*m)["seq"], i);
  }
  EXPECT_TRUE(left) << "the slow reader was dropped";
}

TEST(Session, AReaderThatPausesGetsEverythingInOrderOnceItReadsAgain) {
  // Raises only the message rates. The bound on queued bytes keeps its default, which has to hold
  // the whole backlog of the paused reader.
  TestServer s([](ServerConfig& c) {
    c.limits.messagesPerSecond = 1e6;
    c.limits.messageBurst = 1e6;
  });
  auto host = painter(s, "mira");
  auto paused = painter(s, "ana");  // reads nothing until the host is done
  std::string session = startSession(*host);
  invite(*host, session, {"ana"});
  joinEmpty(*paused, session, {host.get()});
  Json points = Json::array();
  for (int i = 0; i < 800; ++i)
    points.push_back(Json{{"x", i}, {"y", 2.5}, {"time", i}, {"pressure", 0.5}, {"speed", 0.25}, {"distance", i}});
  // About 24 MB: far more than the sockets on the way hold, so most of it waits on the server.
  const int events = 300;
  for (int i = 1; i <= events; ++i) {
    host->send(paint(Json{{"kind", "points"}, {"points", points}}));
    // Waiting for each event to come back keeps the host's own queue short, so the backlog builds
    // up on the paused connection alone.
    ASSERT_EQ(host->expect("paint")["seq"], i);
  }
  for (int i = 1; i <= events; ++i) {
    auto m = paused->expect("paint");
    ASSERT_EQ(m["seq"], i);
    // The full point count shows that an event that waited arrives whole and isn't merged with its
    // neighbours.
    ASSERT_EQ(m["event"]["points"].size(), 800u) << i;
  }
}

// Asks for a clear vote that the other painter agrees to; both hear the clear.
void passClear(WsClient& asker, WsClient& other) {
  // Fits sessions of exactly two. With a third participant the vote would stay open for the
  // missing answer, and the wait for the result would fail.
  asker.send(Json{{"type", "session.clear-request"}});
  auto asked = other.expect("session.clear-asked");
  other.send(Json{{"type", "session.clear-answer"}, {"id", asked["id"]}, {"yes", true}});
  for (auto* c : {&asker, &other}) {
    c->expect("session.clear-result");
    EXPECT_EQ(c->expect("paint")["event"]["kind"], "clear");
  }
}

TEST(Session, PaintingGoesOnPastTheHistoryBoundAndTheSessionStaysClosedToJoiners) {
  // Five events are kept at most, while the loop below paints 8 strokes of 2 events, 16 in all,
  // and so passes the bound in the third stroke.
  TestServer s([](ServerConfig& c) { c.limits.historyEvents = 5; });
  auto host = painter(s, "mira");
  auto ana = painter(s, "ana");
  auto ben = painter(s, "ben");
  std::string session = startSession(*host);
  invite(*host, session, {"ana", "ben"});
  joinEmpty(*ana, session, {host.get()});
  for (int i = 0; i < 8; ++i) {
    host->send(paint(Json{{"kind", "begin"}, {"serial", i + 1}, {"stroke", stroke()}}));
    host->send(paint(Json{{"kind", "end"}}));
  }
  for (int i = 1; i <= 16; ++i)
    for (auto* c : {host.get(), ana.get()}) EXPECT_EQ(c->expect("paint")["seq"], i) << "no event is refused";

  // Ben was invited while the history still fitted. The size is judged when he accepts, so the old
  // invitation doesn't let him in.
  ben->expect("session.invited");
  ben->send(Json{{"type", "session.accept"}, {"session", session}});
  EXPECT_NE(std::string(ben->expect("error")["error"]).find("too large to join"), std::string::npos);

  // A clear can be undone, so what it removed is still the session's: no joiner could rebuild it.
  passClear(*host, *ana);
  // Inviting still answers sent, since the refusal belongs to the accept that follows.
  EXPECT_EQ(invite(*host, session, {"ben"}), (Json{{"ben", "sent"}}));
  join(*ben, session);
  EXPECT_NE(std::string(ben->expect("error")["error"]).find("too large to join"), std::string::npos);
}

TEST(Session, AJoinerAfterAClearReplaysWhatTheClearRemoved) {
  TestServer s;
  auto host = painter(s, "mira");
  auto ana = painter(s, "ana");
  auto ben = painter(s, "ben");
  std::string session = startSession(*host);
  invite(*host, session, {"ana"});
  joinEmpty(*ana, session, {host.get()});
  host->send(paint(Json{{"kind", "begin"}, {"serial", 1}, {"stroke", stroke()}}));
  host->send(paint(Json{{"kind", "end"}}));
  for (auto* c : {host.get(), ana.get()})
    for (int i = 0; i < 2; ++i) c->expect("paint");
  // Ana asks and the host agrees, so the clear becomes event 3, after the stroke's begin and end;
  // the undo below becomes event 4.
  passClear(*ana, *host);
  host->send(paint(Json{{"kind", "undo"}}));
  for (auto* c : {host.get(), ana.get()}) c->expect("paint");

  EXPECT_EQ(invite(*host, session, {"ben"}), (Json{{"ben", "sent"}}));
  join(*ben, session);
  ben->expect("session.joined");
  std::vector<std::string> kinds;
  // The clear is replayed as one more event and doesn't cut off what came before it. Without
  // events 1 and 2 the undo would have no stroke to bring back for ben.
  for (int seq = 1; seq <= 4; ++seq) {
    auto m = ben->expect("paint");
    EXPECT_EQ(m["seq"], seq);
    EXPECT_EQ(m["replay"], true);
    kinds.push_back(m["event"]["kind"]);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"begin", "end", "clear", "undo"}));
  ben->expect("session.replay-end");
}

// Reads the second field of Linux's statm, the resident pages, and converts it to KiB: with
// 4096-byte pages each counts 4, so 2560 pages give 10240. If the file can't be read the result is
// 0.
long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(Session, TheMemoryOfAFullSessionIsReturnedWhenItEnds) {
  TestServer s([](ServerConfig& c) {
    // The bound lies above the 40 MiB painted below, so the whole history is kept and there is
    // something to give back.
    c.limits.historyBytes = 48 * 1024 * 1024;
    c.limits.messageBurst = 1e9;
  });
  auto host = painter(s, "mira");
  std::string session = startSession(*host);
  long before = residentKiB();
  Json big = paint(Json{{"kind", "points"}, {"points", Json::array()}});
  for (int i = 0; i < 700; ++i)
    big["event"]["points"].push_back(Json{{"x", 123.456 + i},
                                          {"y", 654.321},
                                          {"time", 1000 + i},
                                          {"pressure", 0.5},
                                          {"speed", 1.25},
                                          {"distance", i * 3.5}});
  // Turned into text once, both to send the same bytes each time and to work out the count: a
  // frame of 64 KiB would give 640 events for 40 MiB.
  std::string frame = jsonText(big);
  const int events = 40 * 1024 * 1024 / static_cast<int>(frame.size());
  for (int i = 0; i < events; ++i) {
    host->sendRaw(frame);
    // Reading every echo keeps unread messages from piling up, which would otherwise be counted as
    // history.
    host->expect("paint");
  }
  long full = residentKiB();
  // The figures are in KiB, so this asks for a growth of more than 30 MiB, leaving room below the
  // 40 MiB sent.
  EXPECT_GT(full - before, 30 * 1024) << "the history is held while the session lasts";
  host->send(Json{{"type", "session.leave"}});
  // This hello is refused, and its error serves as a marker: messages of one connection are
  // handled in order, so once it arrives the leave is done and memory can be measured.
  host->send(Json{{"type", "hello"}, {"token", "x"}});
  host->expect("error");  // the leave has been handled
  long after = residentKiB();
  // Some growth is allowed, up to 12 MiB, since an allocator may keep freed pages for reuse.
  EXPECT_LT(after - before, 12 * 1024) << "held " << (full - before) / 1024 << " MiB, kept " << (after - before) / 1024
                                       << " MiB";
}

// Gifts travel over HTTP while the notices arrive on the WebSocket, so each user's one token is
// used for both.
TEST(Session, GiftNoticesReachTheUsersLiveConnections) {
  TestServer s;
  std::string miraToken = signIn(s.port, "mira");
  WsClient mira(s.port);
  mira.hello(miraToken);
  std::string anaToken = signIn(s.port, "ana");
  WsClient ana(s.port);
  ana.hello(anaToken);
  Json world{{"version", 9}, {"strokes", Json::array({stroke()})}};
  auto given = httpJson(s.port, "POST", "/vorn/gifts",
                        Json{{"to", "ana"}, {"message", "For you"}, {"world", jsonText(world)}}, miraToken);
  ASSERT_EQ(given.status, 200);
  ana.expect("gift-waiting");
  // The recipient confirms with her own token, and this is what sends the giver her notice.
  httpJson(s.port, "POST", "/vorn/gifts/" + std::string(given.json()["id"]) + "/received", nullptr, anaToken);
  mira.expect("gift-delivered");
}

}  // namespace
}  // namespace vorn::server::test
