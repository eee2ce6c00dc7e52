/*
 * Takes frames from attached connections, turns them into changes to the shared worlds and sends
 * the results out through each connection's Link. receive() charges the sender's rate, reads the
 * frame, then goes one of two ways: paint events pass through paint(), stamp() and flush() under
 * the shared lock, while other messages pass through lookUp() without a lock and then handle()
 * with the lock held alone. A connection must be attached and say hello before its other messages
 * count, and detach() undoes both. Leaving, being removed and dropping all meet in depart(), which
 * keeps host, vote and strokes in step with who is left.
 */
#include "Hub.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <shared_mutex>

#include "ClientMessages.h"
#include "Secrets.h"
#include "TextRules.h"

namespace vorn::server {

namespace {

constexpr auto rateWarningPause = std::chrono::seconds(1);   // one "too fast" error a second at most
constexpr auto sweepEvery = std::chrono::milliseconds(100);  // votes last whole seconds

// The reference points into `m`, so `m` must outlive it. The key must be present, since a const
// lookup of a missing one is undefined in the JSON library, and a value that is not a string
// throws. Callers here pass only messages that readClientMessage() accepted.
const std::string& text(const Json& m, const char* key) { return m[key].get_ref<const std::string&>(); }

// A relayed paint message without its closing brace, so the replay copy shares the text.
std::string paintHead(const std::string& session, const std::string& author, std::string_view event,
                      std::uint64_t seq) {
  // Session and author get their quotes and escapes from jsonText(), but `event` is pasted in as
  // it is and must already be JSON text. For the event {"kind":"clear"} with seq 7 the head ends
  // in ,"event":{"kind":"clear"},"seq":7 and stamp() closes it with either } or ,"replay":true}.
  std::string out = "{\"type\":\"paint\",\"session\":" + jsonText(Json(session)) +
                    ",\"author\":" + jsonText(Json(author)) + ",\"event\":";
  out += event;
  out += ",\"seq\":" + std::to_string(seq);
  return out;
}

}  // namespace

Hub::Hub(boost::asio::io_context& io, Accounts& accounts, const Limits& limits, std::shared_ptr<const Clock> clock)
    : io_(io), accounts_(accounts), limits_(limits), clock_(std::move(clock)), sweeper_(io, sweepEvery, [this] {
        sweep();
      }) {}

Hub::~Hub() { stop(); }

void Hub::start() { sweeper_.start(); }
void Hub::stop() { sweeper_.stop(); }

// Ends the clear votes whose time has passed.
void Hub::sweep() {
  auto now = clock_->now();
  {
    // Votes change only under the lock held alone, so a look under the shared lock tells
    // whether the relay must be stopped for one at all.
    std::shared_lock look(mutex_);
    if (std::none_of(sessions_.begin(), sessions_.end(),
                     [&](const auto& entry) { return entry.second->vote && entry.second->vote->until <= now; }))
      return;
  }
  // Between the two locks another thread may have settled a vote, so each one is tested again.
  // endVote() resets the vote but erases no session, which keeps this loop's iterator good.
  std::unique_lock lock(mutex_);
  for (auto& [id, s] : sessions_)
    if (s->vote && s->vote->until <= now) endVote(*s, "timed-out", {});
}

std::size_t Hub::sessionCount() const {
  std::shared_lock lock(mutex_);
  return sessions_.size();
}

// The connection starts with a full burst and no user. Ids count up and are not handed out again,
// so a late call with an old id finds nothing.
std::uint64_t Hub::attach(Link link) {
  std::unique_lock lock(mutex_);
  std::uint64_t id = nextConn_++;
  Conn c;
  c.link = std::move(link);
  c.allowance = limits_.messageBurst;
  c.refilled = clock_->now();
  conns_.emplace(id, std::move(c));
  return id;
}

void Hub::detach(std::uint64_t id) {
  std::unique_lock lock(mutex_);
  Conn* c = conn(id);
  if (!c) return;
  // Leaving comes first, while c.user still names the participant. The online_ entry goes only
  // with the user's last connection: with two windows open, closing one keeps the user online and
  // their invitations open.
  leave(*c);
  if (!c->user.empty()) {
    auto key = lowerAscii(c->user);
    auto& set = online_[key];
    set.erase(id);
    if (set.empty()) {
      online_.erase(key);
      for (auto& [sid, s] : sessions_) s->invited.erase(key);  // invitations to someone gone
    }
  }
  conns_.erase(id);
}

// Map nodes do not move, so the pointer survives other connections coming and going, but it may be
// used only while the lock is held.
Hub::Conn* Hub::conn(std::uint64_t id) {
  auto it = conns_.find(id);
  return it == conns_.end() ? nullptr : &it->second;
}

Hub::Session* Hub::sessionOf(const Conn& c) {
  if (c.session.empty()) return nullptr;
  auto it = sessions_.find(c.session);
  return it == sessions_.end() ? nullptr : it->second.get();
}

void Hub::sendTo(Conn& c, Message message) {
  c.link.send(std::move(message));
  c.link.flush();
}

void Hub::sendTo(Conn& c, const Json& message) { sendTo(c, std::make_shared<const std::string>(jsonText(message))); }

void Hub::error(Conn& c, std::string_view code, std::string_view why) {
  sendTo(c, Json{{"type", "error"}, {"error", why}, {"code", code}});
}

void Hub::toSession(Session& s, const Json& message, std::string_view except) {
  auto shared = std::make_shared<const std::string>(jsonText(message));
  for (const auto& [user, id] : s.member)
    if (user != except)
      if (Conn* c = conn(id)) sendTo(*c, shared);
}

// A token bucket: the allowance grows with the time passed, up to messageBurst, and each accepted
// message costs 1. At 5 messages a second with 0.4 left, a message 0.2 seconds later finds 1.4,
// passes and leaves 0.4; another right behind it finds less than 1 and is dropped. Dropped
// messages cost nothing, so a sender who slows down recovers.
bool Hub::withinRate(Conn& c) {
  auto now = clock_->now();
  double seconds = std::chrono::duration<double>(now - c.refilled).count();
  c.refilled = now;
  c.allowance = std::min(limits_.messageBurst, c.allowance + seconds * limits_.messagesPerSecond);
  if (c.allowance >= 1) {
    c.allowance -= 1;
    return true;
  }
  if (!c.warned || now - *c.warned >= rateWarningPause) {
    c.warned = now;
    error(c, "too-fast", "Messages are arriving too fast, so some were dropped.");
  }
  return false;
}

void Hub::receive(std::uint64_t id, std::string_view frame, bool isText) {
  Lookups found;
  {
    std::shared_lock lock(mutex_);
    // Noted before the store is asked, so that hello() can tell whether a token was revoked
    // between the look-up and the second lock.
    found.revocations = revocations_;
    Conn* c = conn(id);
    // Charged before the frame is looked at, so binary and unreadable frames use up the allowance
    // too.
    if (!c || !withinRate(*c)) return;
    if (!isText) return error(*c, "not-text", "Only text messages are understood.");
  }
  // Reading and checking the message, and writing out a paint event, need no lock.
  if (auto points = readPointsEvent(frame)) {
    // The connection may have been detached since the first lock, so it is looked up anew. This
    // shared lock lasts until paint() returns, which its relaying relies on.
    std::shared_lock lock(mutex_);
    Conn* c = conn(id);
    if (!c) return;
    if (c->user.empty()) return error(*c, "signed-out", "Sign in to paint together.");
    return paint(*c, "points", std::move(*points));
  }
  auto parsed = parseJson(frame);
  ReadMessage read;
  if (parsed) read = readClientMessage(*parsed);
  // Stays empty unless the message is a paint event. jsonText() gives some text for any value, so
  // a filled string is enough to choose the paint path below.
  std::string eventText;
  if (read.message) {
    const std::string& type = text(*read.message, "type");
    if (type == "paint")
      eventText = jsonText((*read.message)["event"]);
    else
      lookUp(type, *read.message, found);
  }
  if (!eventText.empty()) {
    std::shared_lock lock(mutex_);
    Conn* c = conn(id);
    if (!c) return;
    if (c->user.empty()) return error(*c, "signed-out", "Sign in to paint together.");
    return paint(*c, text((*read.message)["event"], "kind"), std::move(eventText));
  }
  // Reading errors are reported only now, because sending one needs the connection, and that may
  // be looked up only under the lock.
  std::unique_lock lock(mutex_);
  Conn* c = conn(id);
  if (!c) return;
  if (!parsed) return error(*c, "not-json", "That message is not readable JSON.");
  if (!read.message) return error(*c, "bad-message", read.error);
  handle(id, *c, text(*read.message, "type"), *read.message, found);
}

// The store may be slow (a disk sync of another request): never asked under the lock.
void Hub::lookUp(const std::string& type, const Json& m, Lookups& found) {
  if (type == "hello") found.tokenUser = accounts_.userOf(text(m, "token"));
  if (type == "session.invite")
    for (const auto& u : m["users"]) {
      const std::string& name = u.get_ref<const std::string&>();
      // A name listed twice is asked for once. Every name must end up in this map, even with no
      // account behind it, because invite() reads it with at(), which throws on a missing key.
      if (!found.accounts.count(name)) found.accounts[name] = accounts_.account(name);
    }
}

void Hub::handle(std::uint64_t id, Conn& c, const std::string& type, const Json& m, const Lookups& found) {
  if (type == "hello") return hello(id, c, m, found);
  // Handlers below this line rely on c.user being set.
  if (c.user.empty()) return error(c, "signed-out", "Sign in to paint together.");
  if (type == "session.start") return start(id, c, m);
  if (type == "session.invite") return invite(c, m, found);
  if (type == "session.accept") return accept(id, c, m);
  if (type == "session.decline") return decline(c, m);
  if (type == "session.leave") return leave(c);
  if (type == "session.remove") return remove(c, m);
  if (type == "session.clear-request") return clearRequest(c);
  // Takes whatever type was not matched above, so a new message type needs its own line before
  // this one or it would be read as an answer to a vote.
  clearAnswer(c, m);
}

void Hub::hello(std::uint64_t id, Conn& c, const Json& m, const Lookups& found) {
  // A token revoked since the look-up is looked up again (rare), so it cannot slip in.
  auto user = found.revocations == revocations_ ? found.tokenUser : accounts_.userOf(text(m, "token"));
  if (!user) return error(c, "sign-in-expired", "Your sign-in is no longer valid. Sign in again.");
  auto key = lowerAscii(*user);
  // A repeated hello for the same user only renews the token hash and keeps the shared world. For
  // another user the limit is tested before anything changes, so a refused hello leaves the old
  // sign-in and world as they were.
  if (c.user != *user) {
    auto& others = online_[key];
    if (others.size() >= limits_.connectionsPerUser) {
      // The look-up above creates the entry if there was none. With a limit of 0 it would stay
      // behind empty, and inviteStatus() takes any entry to mean the user is online.
      if (others.empty()) online_.erase(key);
      return error(c, "too-many-windows", "Too many Vorn windows are signed in as you right now.");
    }
    // Must run before c.user changes, since leave() takes the departing participant's name from
    // it.
    leave(c);
    if (!c.user.empty()) {
      auto old = lowerAscii(c.user);
      online_[old].erase(id);
      if (online_[old].empty()) online_.erase(old);
    }
    others.insert(id);
    c.user = *user;
    if (c.link.signedIn) c.link.signedIn();
  }
  // revoked() finds the connections to close by this hash, so it follows the token used last.
  c.tokenHash = tokenHash(text(m, "token"));
  sendTo(c, Json{{"type", "signed-in"}, {"user", c.user}});
}

void Hub::start(std::uint64_t id, Conn& c, const Json& m) {
  if (!c.session.empty())
    return error(c, "already-together", "You are already painting together. Leave that world first.");
  if (sessions_.size() >= limits_.sessions)
    return error(c, "server-busy", "Vorn's server has too many shared worlds right now. Please try again later.");
  static const Json capabilities{{"finishVersion", 1}, {"brushSizeVersion", 1}, {"brushOpacityVersion", 1}};
  auto s = std::make_unique<Session>();
  s->id = randomId(16);
  s->host = c.user;
  s->participants = {c.user};
  s->member[c.user] = id;
  s->frame = Json{{"width", m["width"]}, {"height", m["height"]}, {"world", m["world"]}};
  if (m["mood"].is_string()) s->frame["mood"] = m["mood"];
  // The host gets the capabilities in the reply below; later joiners get the same ones inside the
  // frame that accept() sends.
  s->frame.update(capabilities);
  c.session = s->id;
  Json started{{"type", "session.started"}, {"session", s->id}};
  started.update(capabilities);
  // Whatever is needed from `s` is read before this move, which leaves it null. The Session keeps
  // its address, so pointers from sessionOf() hold while other sessions are added or erased.
  sessions_.emplace(s->id, std::move(s));
  sendTo(c, started);
}

// Returns the first reason that applies and changes nothing until every check has passed. One
// window of the invited user in a shared world is enough for "busy"; otherwise each of their
// windows gets the invitation.
std::string Hub::inviteStatus(Session& s, const std::optional<std::string>& account) {
  if (account && s.member.count(*account)) return "already-in";
  if (!account) return "not-found";
  auto online = online_.find(lowerAscii(*account));
  if (online == online_.end()) return "offline";
  std::vector<Conn*> free;
  for (auto id : online->second)
    if (Conn* other = conn(id)) {
      if (!other->session.empty()) return "busy";
      free.push_back(other);
    }
  if (s.participants.size() >= limits_.participants) return "full";
  // Inviting someone again takes no new place. With a limit of 8 and 8 invitations open, a ninth
  // name fails, but any of the 8 can be sent the message once more.
  if (!s.invited.count(lowerAscii(*account)) && s.invited.size() >= limits_.pendingInvites) return "failed";
  s.invited.insert(lowerAscii(*account));
  Json invited{{"type", "session.invited"}, {"session", s.id}, {"from", s.host}, {"world", s.frame["world"]}};
  auto shared = std::make_shared<const std::string>(jsonText(invited));
  for (Conn* other : free) sendTo(*other, shared);
  return "sent";
}

void Hub::invite(Conn& c, const Json& m, const Lookups& found) {
  Session* s = sessionOf(c);
  if (!s || text(m, "session") != s->id || s->host != c.user)
    return error(c, "host-only", "Only the host can invite others.");
  // Each listed name gets its own result in the order given, so one that fails does not hold up
  // the rest.
  for (const auto& u : m["users"]) {
    const std::string& name = u.get_ref<const std::string&>();
    std::string status = inviteStatus(*s, found.accounts.at(name));
    sendTo(c, Json{{"type", "session.invite-result"}, {"user", name}, {"status", status}});
  }
}

void Hub::accept(std::uint64_t id, Conn& c, const Json& m) {
  auto it = sessions_.find(text(m, "session"));
  if (it == sessions_.end() || !it->second->invited.count(lowerAscii(c.user)))
    return error(c, "invitation-closed", "That invitation is no longer open.");
  if (!c.session.empty())
    return error(c, "already-together", "You are already painting together. Leave that world first.");
  Session& s = *it->second;
  // The invitation is used up even if a check below refuses, so another try needs a new one. Being
  // in another world, tested above, leaves it open.
  s.invited.erase(lowerAscii(c.user));
  if (s.participants.size() >= limits_.participants) return error(c, "world-full", "That shared world is full.");
  if (s.tooLarge)
    return error(c, "world-too-large",
                 "That shared world has grown too large to join. Its painters can start a new one.");
  // Copied before the joiner is added, so the news of the joining goes to the others only.
  auto others = s.member;
  s.participants.push_back(c.user);
  s.member[c.user] = id;
  c.session = s.id;
  sendTo(c, Json{{"type", "session.joined"},
                 {"session", s.id},
                 {"host", s.host},
                 {"participants", s.participants},
                 {"frame", s.frame}});
  // These frames are only queued; the flush comes with replay-end. The lock held alone keeps
  // painting out until the joiner is a member and has the whole history queued, so no event is
  // missed or doubled between replay and live painting.
  s.history.forEach([&](std::string_view frame) { c.link.send(std::make_shared<const std::string>(frame)); });
  sendTo(c, Json{{"type", "session.replay-end"}, {"session", s.id}});
  auto joined = std::make_shared<const std::string>(
      jsonText(Json{{"type", "session.participant-joined"}, {"session", s.id}, {"user", c.user}}));
  for (const auto& [user, other] : others)
    if (Conn* o = conn(other)) sendTo(*o, joined);
}

void Hub::decline(Conn& c, const Json& m) {
  auto it = sessions_.find(text(m, "session"));
  // erase() returns how many names it took out, so a repeated or uninvited decline ends here
  // without a reply.
  if (it == sessions_.end() || !it->second->invited.erase(lowerAscii(c.user))) return;
  Session& s = *it->second;
  auto host = s.member.find(s.host);
  if (host != s.member.end())
    if (Conn* h = conn(host->second))
      sendTo(*h, Json{{"type", "session.invite-result"}, {"user", c.user}, {"status", "declined"}});
}

void Hub::leave(Conn& c) {
  Session* s = sessionOf(c);
  // Cleared only after sessionOf() has used it, and before depart(), which may free the session.
  c.session.clear();
  if (s) depart(*s, c.user);
}

// A participant leaves, is removed or drops: an unfinished stroke is cancelled for
// everyone, and the host passes to the next participant in joining order.
void Hub::depart(Session& s, const std::string& user) {
  // The user is taken out of both lists before anything is sent, so the cancel and the news of
  // leaving reach only those who stay.
  s.member.erase(user);
  std::erase(s.participants, user);
  if (s.live.count(user)) relay(s, user, Json{{"kind", "cancel"}});
  if (s.participants.empty()) return endSession(s.id);  // s is gone from here on
  Json left{{"type", "session.participant-left"}, {"session", s.id}, {"user", user}};
  if (s.host == user) {
    s.host = s.participants.front();
    left["host"] = s.host;
  }
  toSession(s, left);
  if (s.vote) {
    // Someone who left can no longer answer. If theirs was the last answer awaited, the vote
    // passes now.
    s.vote->waiting.erase(user);
    settleVote(s);
  }
}

void Hub::endSession(const std::string& id) {
  auto it = sessions_.find(id);
  if (it == sessions_.end()) return;
  // `id` may be the session's own string, as when depart() calls, so it must not be read after
  // this.
  sessions_.erase(it);
  malloc_trim(0);  // a long session's history goes back to the system, not only to the heap
}

void Hub::remove(Conn& c, const Json& m) {
  Session* s = sessionOf(c);
  if (!s || s->host != c.user) return error(c, "host-only", "Only the host can remove painters.");
  const std::string& target = text(m, "user");
  if (target == c.user || !s->member.count(target))
    return error(c, "not-a-painter", "That painter is not in your world.");
  // depart() knows only the user's name, so the connection's own link to the session has to be
  // cleared here. Otherwise it would still count as being in a shared world.
  if (Conn* gone = conn(s->member[target])) {
    sendTo(*gone, Json{{"type", "session.removed"}, {"session", s->id}});
    gone->session.clear();
  }
  depart(*s, target);
}

void Hub::clearRequest(Conn& c) {
  Session* s = sessionOf(c);
  if (!s) return error(c, "not-together", "You are not painting together.");
  if (s->vote) return error(c, "vote-running", "A vote to clear the world is already running.");
  Vote vote;
  // A fresh number for each vote keeps a late answer to vote 1 from counting in vote 2.
  vote.id = ++s->votes;
  vote.by = c.user;
  vote.until = clock_->now() + limits_.clearVote;
  for (const auto& p : s->participants)
    if (p != c.user) vote.waiting.insert(p);
  s->vote = std::move(vote);
  // Alone in the world there is nobody to ask, so the clear passes at once.
  if (s->vote->waiting.empty()) return settleVote(*s);
  toSession(*s, Json{{"type", "session.clear-asked"}, {"session", s->id}, {"id", s->vote->id}, {"by", c.user}}, c.user);
}

void Hub::clearAnswer(Conn& c, const Json& m) {
  Session* s = sessionOf(c);
  // The id is compared as a double, so both 2 and 2.0 match vote 2. Someone who joined after the
  // vote began, or has already said yes, is not in `waiting` and is ignored.
  if (!s || !s->vote || m["id"].get<double>() != static_cast<double>(s->vote->id) || !s->vote->waiting.count(c.user))
    return;  // an answer to a vote that has ended
  if (!m["yes"].get<bool>()) return endVote(*s, "refused", c.user);
  s->vote->waiting.erase(c.user);
  settleVote(*s);
}

void Hub::settleVote(Session& s) {
  if (!s.vote || !s.vote->waiting.empty()) return;
  // Copied because endVote() resets the vote that holds the name. The clear is stamped with the
  // asker's name even if they have left since.
  std::string by = s.vote->by;
  endVote(s, "cleared", by);
  // The history stays: the clear can be undone, and a joiner needs what it removed.
  relay(s, by, Json{{"kind", "clear"}});
}

void Hub::endVote(Session& s, std::string_view status, const std::string& by) {
  Json result{{"type", "session.clear-result"}, {"session", s.id}, {"status", status}};
  if (!by.empty()) result["by"] = by;
  s.vote.reset();
  toSession(s, result);
}

// Call with the hub's lock held shared. Only the thread that set `relaying` stamps the session's
// events, so stamp() can change seq, live and history without a lock of its own.
void Hub::paint(Conn& c, std::string kind, std::string eventText) {
  Session* s = sessionOf(c);
  if (!s) return error(c, "not-together", "You are not painting together.");
  {
    std::lock_guard lock(s->queueLock);
    s->queue.push_back({c.user, std::move(kind), std::move(eventText)});
    if (s->relaying) return;  // the thread relaying this session takes it too
    s->relaying = true;
  }
  // Membership cannot change meanwhile: that needs the hub's lock alone, and every thread
  // that queued an event here held it shared until its event was queued, as this one does
  // until the queue is empty.
  std::vector<QueuedEvent> batch;
  for (;;) {
    {
      std::lock_guard lock(s->queueLock);
      // The test and the reset of `relaying` share one hold of queueLock. An event queued just
      // before is seen here; one queued just after finds the flag down and is relayed by its own
      // thread. Split apart, an event could be left in the queue with nobody to send it.
      if (s->queue.empty()) {
        s->relaying = false;
        return;
      }
      // `batch` is empty here, so the swap empties the queue and others can go on queueing while
      // this batch is stamped without queueLock.
      batch.swap(s->queue);
    }
    for (const auto& e : batch) stamp(*s, e.author, e.kind, e.text);
    batch.clear();
    flush(*s);
  }
}

// Goes past the queue: with the lock held alone no paint() is running, so the queue is empty and
// this event overtakes none.
void Hub::relay(Session& s, const std::string& author, const Json& event) {
  stamp(s, author, event["kind"].get_ref<const std::string&>(), jsonText(event));
  flush(s);
}

void Hub::stamp(Session& s, const std::string& author, const std::string& kind, std::string_view eventText) {
  // `live` tells depart() whether a leaver's stroke needs a cancel.
  if (kind == "begin") s.live.insert(author);
  if (kind == "end" || kind == "cancel") s.live.erase(author);
  std::uint64_t seq = ++s.seq;
  std::string head = paintHead(s.id, author, eventText, seq);
  auto shared = std::make_shared<const std::string>(head + "}");
  if (!s.tooLarge) {
    std::string replay = std::move(head) + ",\"replay\":true}";
    // Tested before appending: with historyEvents at 1000, event 1001 drops the whole history.
    // Nothing sets tooLarge back, so the session takes no more joiners and later events skip the
    // replay copy.
    if (s.history.count() >= limits_.historyEvents || s.history.bytes() + replay.size() > limits_.historyBytes) {
      // Past the bound the history goes: painting goes on, and a late joiner is told why not.
      s.history.clear();
      s.tooLarge = true;
      malloc_trim(0);
    } else {
      s.history.append(replay);
    }
  }
  for (const auto& [user, id] : s.member)
    if (Conn* c = conn(id)) c->link.send(shared);
}

void Hub::flush(Session& s) {
  for (const auto& [user, id] : s.member)
    if (Conn* c = conn(id)) c->link.flush();
}

void Hub::notify(std::string_view user, std::string_view type) {
  std::shared_lock lock(mutex_);
  auto it = online_.find(lowerAscii(user));
  // The notice is not kept for someone with no live connection.
  if (it == online_.end()) return;
  auto shared = std::make_shared<const std::string>(jsonText(Json{{"type", type}}));
  for (auto id : it->second)
    if (Conn* c = conn(id)) sendTo(*c, shared);
}

void Hub::revoked(const std::string& hash) {
  std::unique_lock lock(mutex_);
  // A hello whose look-up came before this sees a different count and asks the store again, which
  // helps only if the store has dropped the token before this call.
  ++revocations_;
  // close() must not run detach() before it returns, as that would erase from the map being
  // walked.
  for (auto& [id, c] : conns_)
    if (!c.user.empty() && c.tokenHash == hash) c.link.close();
}

}  // namespace vorn::server
