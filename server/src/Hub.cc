#include "Hub.h"

#include <algorithm>
#include <cmath>

#include "PaintRules.h"
#include "Secrets.h"

namespace vorn::server {

namespace {

constexpr auto rateWarningPause = std::chrono::seconds(1);  // one "too fast" error a second at most

bool hasText(const Json& m, const char* key) { return m.contains(key) && m[key].is_string(); }

const std::string& text(const Json& m, const char* key) { return m[key].get_ref<const std::string&>(); }

bool isSize(const Json& v) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && d > 0 && d <= 100000;
}

int version(const Json& m, const char* key) {
  return m.contains(key) && m[key].is_number() && m[key].get<double>() == 1 ? 1 : 0;
}

std::string paintText(const std::string& session, const std::string& author, const std::string& event, std::uint64_t seq, bool replay) {
  std::string out = "{\"type\":\"paint\",\"session\":" + jsonText(Json(session)) +
                    ",\"author\":" + jsonText(Json(author)) + ",\"event\":" + event +
                    ",\"seq\":" + std::to_string(seq);
  out += replay ? ",\"replay\":true}" : "}";
  return out;
}

}  // namespace

Hub::Hub(boost::asio::io_context& io, Accounts& accounts, const Limits& limits)
    : io_(io), accounts_(accounts), limits_(limits) {}

Hub::~Hub() {
  for (auto& [id, s] : sessions_)
    if (s->vote && s->vote->timer) s->vote->timer->cancel();
}

std::uint64_t Hub::attach(Link link) {
  std::uint64_t id = nextConn_++;
  Conn c;
  c.link = std::move(link);
  c.allowance = limits_.messageBurst;
  c.refilled = Clock::now();
  conns_.emplace(id, std::move(c));
  return id;
}

void Hub::detach(std::uint64_t id) {
  Conn* c = conn(id);
  if (!c) return;
  leave(*c);
  if (!c->user.empty()) {
    auto key = lowerAscii(c->user);
    auto& set = online_[key];
    set.erase(id);
    if (set.empty()) online_.erase(key);
  }
  conns_.erase(id);
}

Hub::Conn* Hub::conn(std::uint64_t id) {
  auto it = conns_.find(id);
  return it == conns_.end() ? nullptr : &it->second;
}

Hub::Session* Hub::sessionOf(const Conn& c) {
  if (c.session.empty()) return nullptr;
  auto it = sessions_.find(c.session);
  return it == sessions_.end() ? nullptr : it->second.get();
}

void Hub::sendTo(Conn& c, Message message) { c.link.send(std::move(message)); }

void Hub::sendTo(Conn& c, const Json& message) {
  sendTo(c, std::make_shared<const std::string>(jsonText(message)));
}

void Hub::error(Conn& c, std::string_view why) { sendTo(c, Json{{"type", "error"}, {"error", why}}); }

void Hub::toSession(Session& s, const Json& message, std::string_view except) {
  auto shared = std::make_shared<const std::string>(jsonText(message));
  for (const auto& [user, id] : s.member)
    if (user != except)
      if (Conn* c = conn(id)) sendTo(*c, shared);
}

bool Hub::withinRate(Conn& c) {
  auto now = Clock::now();
  double seconds = std::chrono::duration<double>(now - c.refilled).count();
  c.refilled = now;
  c.allowance = std::min(limits_.messageBurst, c.allowance + seconds * limits_.messagesPerSecond);
  if (c.allowance >= 1) {
    c.allowance -= 1;
    return true;
  }
  if (now - c.warned >= rateWarningPause) {
    c.warned = now;
    error(c, "Messages are arriving too fast, so some were dropped.");
  }
  return false;
}

void Hub::receive(std::uint64_t id, std::string_view frame, bool isText) {
  Conn* c = conn(id);
  if (!c || !withinRate(*c)) return;
  if (!isText) return error(*c, "Only text messages are understood.");
  auto m = parseJson(frame);
  if (!m) return error(*c, "That message is not readable JSON.");
  if (!m->is_object() || !hasText(*m, "type")) return error(*c, "A message is an object with a text type.");
  handle(id, *c, text(*m, "type"), *m);
}

void Hub::handle(std::uint64_t id, Conn& c, const std::string& type, const Json& m) {
  if (type == "hello") return hello(id, c, m);
  static const std::set<std::string> known = {
      "session.start", "session.invite", "session.accept", "session.decline", "session.leave",
      "session.remove", "session.clear-request", "session.clear-answer", "paint"};
  if (!known.count(type)) return error(c, "Unknown message type \"" + type.substr(0, 40) + "\".");
  if (c.user.empty()) return error(c, "Sign in to paint together.");
  if (type == "paint") return paint(c, m);
  if (type == "session.start") return start(id, c, m);
  if (type == "session.invite") return invite(c, m);
  if (type == "session.accept") return accept(id, c, m);
  if (type == "session.decline") return decline(c, m);
  if (type == "session.leave") return leave(c);
  if (type == "session.remove") return remove(c, m);
  if (type == "session.clear-request") return clearRequest(c);
  clearAnswer(c, m);
}

void Hub::hello(std::uint64_t id, Conn& c, const Json& m) {
  if (!hasText(m, "token") || text(m, "token").empty() || text(m, "token").size() > 2000)
    return error(c, "Your sign-in is missing. Sign in again.");
  auto user = accounts_.userOf(text(m, "token"));
  if (!user) return error(c, "Your sign-in is no longer valid. Sign in again.");
  auto key = lowerAscii(*user);
  if (c.user != *user) {
    auto& others = online_[key];
    if (others.size() >= limits_.connectionsPerUser) {
      if (others.empty()) online_.erase(key);
      return error(c, "Too many Vorn windows are signed in as you right now.");
    }
    leave(c);
    if (!c.user.empty()) {
      auto old = lowerAscii(c.user);
      online_[old].erase(id);
      if (online_[old].empty()) online_.erase(old);
    }
    others.insert(id);
    c.user = *user;
  }
  c.tokenHash = tokenHash(text(m, "token"));
  sendTo(c, Json{{"type", "signed-in"}, {"user", c.user}});
}

void Hub::start(std::uint64_t id, Conn& c, const Json& m) {
  if (!c.session.empty()) return error(c, "You are already painting together. Leave that world first.");
  if (!hasText(m, "world") || text(m, "world").empty() || text(m, "world").size() > 64)
    return error(c, "A shared world needs its world id.");
  bool moodGiven = m.contains("mood") && !m["mood"].is_null();
  if (moodGiven && (!m["mood"].is_string() || m["mood"].get_ref<const std::string&>().size() > 64))
    return error(c, "A shared world's mood is a mood id or null.");
  if (!m.contains("width") || !isSize(m["width"]) || !m.contains("height") || !isSize(m["height"]))
    return error(c, "A shared world needs its width and height.");
  if (sessions_.size() >= limits_.sessions)
    return error(c, "Vorn's server has too many shared worlds right now. Please try again later.");

  auto s = std::make_unique<Session>();
  s->id = randomId(16);
  s->host = c.user;
  s->participants = {c.user};
  s->member[c.user] = id;
  s->versions = Json{{"finishVersion", version(m, "finishVersion")},
                     {"brushSizeVersion", version(m, "brushSizeVersion")},
                     {"brushOpacityVersion", version(m, "brushOpacityVersion")}};
  s->frame = Json{{"width", m["width"]}, {"height", m["height"]}, {"world", m["world"]}};
  if (moodGiven) s->frame["mood"] = m["mood"];
  s->frame.update(s->versions);
  c.session = s->id;
  Json started{{"type", "session.started"}, {"session", s->id}};
  started.update(s->versions);
  sessions_.emplace(s->id, std::move(s));
  sendTo(c, started);
}

std::string Hub::inviteStatus(Session& s, std::string_view name, std::string& user) {
  if (!isUserName(name)) return "not-found";
  auto account = accounts_.account(name);
  if (!account) return "not-found";
  user = *account;
  if (s.member.count(user)) return "already-in";
  if (s.participants.size() >= limits_.participants) return "full";
  auto online = online_.find(lowerAscii(user));
  if (online == online_.end()) return "offline";
  std::vector<Conn*> free;
  for (auto id : online->second)
    if (Conn* other = conn(id)) {
      if (!other->session.empty()) return "busy";
      free.push_back(other);
    }
  if (!s.invited.count(lowerAscii(user)) && s.invited.size() >= limits_.pendingInvites) return "failed";
  s.invited.insert(lowerAscii(user));
  Json invited{{"type", "session.invited"}, {"session", s.id}, {"from", s.host}, {"world", s.frame["world"]}};
  auto shared = std::make_shared<const std::string>(jsonText(invited));
  for (Conn* other : free) sendTo(*other, shared);
  return "sent";
}

void Hub::invite(Conn& c, const Json& m) {
  Session* s = sessionOf(c);
  if (!s || !hasText(m, "session") || text(m, "session") != s->id)
    return error(c, "You can invite only into the world you are sharing.");
  if (s->host != c.user) return error(c, "Only the host can invite others.");
  if (!m.contains("users") || !m["users"].is_array() || m["users"].empty())
    return error(c, "An invitation names at least one user.");
  if (m["users"].size() > limits_.invitees)
    return error(c, "You can invite up to " + std::to_string(limits_.invitees) + " people at a time.");
  for (const auto& u : m["users"]) {
    if (!u.is_string()) continue;
    std::string name = u.get<std::string>();
    std::string user;
    std::string status = inviteStatus(*s, name, user);
    sendTo(c, Json{{"type", "session.invite-result"}, {"user", name}, {"status", status}});
  }
}

void Hub::accept(std::uint64_t id, Conn& c, const Json& m) {
  if (!hasText(m, "session")) return error(c, "An answer to an invitation names its session.");
  auto it = sessions_.find(text(m, "session"));
  if (!c.session.empty()) {
    if (c.session == text(m, "session")) return;
    return error(c, "You are already painting together. Leave that world first.");
  }
  if (it == sessions_.end() || !it->second->invited.count(lowerAscii(c.user)))
    return error(c, "That invitation is no longer open.");
  Session& s = *it->second;
  if (s.participants.size() >= limits_.participants) {
    s.invited.erase(lowerAscii(c.user));
    return error(c, "That shared world is full.");
  }
  s.invited.erase(lowerAscii(c.user));
  toSession(s, Json{{"type", "session.participant-joined"}, {"session", s.id}, {"user", c.user}});
  s.participants.push_back(c.user);
  s.member[c.user] = id;
  c.session = s.id;
  sendTo(c, Json{{"type", "session.joined"},
                 {"session", s.id},
                 {"host", s.host},
                 {"participants", s.participants},
                 {"frame", s.frame}});
  for (const auto& e : s.history)
    sendTo(c, std::make_shared<const std::string>(paintText(s.id, e.author, e.event, e.seq, true)));
  sendTo(c, Json{{"type", "session.replay-end"}, {"session", s.id}});
}

void Hub::decline(Conn& c, const Json& m) {
  if (!hasText(m, "session")) return error(c, "An answer to an invitation names its session.");
  auto it = sessions_.find(text(m, "session"));
  if (it == sessions_.end() || !it->second->invited.erase(lowerAscii(c.user))) return;
  Session& s = *it->second;
  auto host = s.member.find(s.host);
  if (host != s.member.end())
    if (Conn* h = conn(host->second))
      sendTo(*h, Json{{"type", "session.invite-result"}, {"user", c.user}, {"status", "declined"}});
}

void Hub::leave(Conn& c) {
  Session* s = sessionOf(c);
  c.session.clear();
  if (s) dropParticipant(*s, c.user, false);
}

void Hub::dropParticipant(Session& s, const std::string& user, bool removed) {
  if (removed) {
    if (Conn* gone = conn(s.member[user])) {
      sendTo(*gone, Json{{"type", "session.removed"}, {"session", s.id}});
      gone->session.clear();
    }
  }
  s.member.erase(user);
  std::erase(s.participants, user);
  if (s.participants.empty()) {
    if (s.vote && s.vote->timer) s.vote->timer->cancel();
    sessions_.erase(s.id);  // s is gone from here on
    return;
  }
  Json left{{"type", "session.participant-left"}, {"session", s.id}, {"user", user}};
  if (s.host == user) {
    s.host = s.participants.front();
    left["host"] = s.host;
  }
  toSession(s, left);
  if (s.vote) {
    s.vote->waiting.erase(user);
    settleVote(s);
  }
}

void Hub::remove(Conn& c, const Json& m) {
  Session* s = sessionOf(c);
  if (!s) return error(c, "You are not painting together.");
  if (s->host != c.user) return error(c, "Only the host can remove painters.");
  if (!hasText(m, "user") || text(m, "user") == c.user || !s->member.count(text(m, "user")))
    return error(c, "That painter is not in your world.");
  dropParticipant(*s, text(m, "user"), true);
}

void Hub::clearRequest(Conn& c) {
  Session* s = sessionOf(c);
  if (!s) return error(c, "You are not painting together.");
  if (s->vote) return error(c, "A vote to clear the world is already running.");
  Vote vote;
  vote.id = nextVote_++;
  vote.by = c.user;
  for (const auto& p : s->participants)
    if (p != c.user) vote.waiting.insert(p);
  s->vote = std::move(vote);
  if (s->vote->waiting.empty()) return settleVote(*s);
  toSession(*s, Json{{"type", "session.clear-asked"}, {"session", s->id}, {"id", s->vote->id}, {"by", c.user}},
            c.user);
  s->vote->timer = std::make_unique<boost::asio::steady_timer>(io_, limits_.clearVote);
  s->vote->timer->async_wait([this, session = s->id, voteId = s->vote->id](boost::system::error_code ec) {
    if (ec) return;
    auto it = sessions_.find(session);
    if (it == sessions_.end() || !it->second->vote || it->second->vote->id != voteId) return;
    endVote(*it->second, "timed-out", {});
  });
}

void Hub::clearAnswer(Conn& c, const Json& m) {
  Session* s = sessionOf(c);
  if (!m.contains("id") || !m["id"].is_number() || !m.contains("yes") || !m["yes"].is_boolean())
    return error(c, "An answer to a clear vote has its id and yes or no.");
  if (!s || !s->vote || m["id"].get<double>() != static_cast<double>(s->vote->id) ||
      !s->vote->waiting.count(c.user))
    return;  // an answer to a vote that has ended
  if (!m["yes"].get<bool>()) return endVote(*s, "refused", c.user);
  s->vote->waiting.erase(c.user);
  settleVote(*s);
}

void Hub::settleVote(Session& s) {
  if (!s.vote || !s.vote->waiting.empty()) return;
  std::string by = s.vote->by;
  endVote(s, "cleared", by);
  relay(s, by, Json{{"kind", "clear"}});
}

void Hub::endVote(Session& s, std::string_view status, std::string_view by) {
  if (s.vote->timer) s.vote->timer->cancel();
  s.vote.reset();
  Json result{{"type", "session.clear-result"}, {"session", s.id}, {"status", status}};
  if (!by.empty()) result["by"] = by;
  toSession(s, result);
}

void Hub::paint(Conn& c, const Json& m) {
  Session* s = sessionOf(c);
  if (!s) return;  // painting that was on its way when the painter left
  if (!m.contains("event")) return error(c, "A paint message needs an event with a text kind.");
  auto checked = checkPaintEvent(m["event"]);
  if (!checked.event) return error(c, checked.error);
  relay(*s, c.user, *checked.event);
}

void Hub::relay(Session& s, const std::string& author, const Json& event) {
  std::string eventText = jsonText(event);
  if (s.history.size() >= limits_.historyEvents || s.historyBytes + eventText.size() > limits_.historyBytes) {
    auto it = s.member.find(author);
    if (it != s.member.end())
      if (Conn* c = conn(it->second)) error(*c, "This shared world holds too much painting to take more.");
    return;
  }
  std::uint64_t seq = ++s.seq;
  auto shared = std::make_shared<const std::string>(paintText(s.id, author, eventText, seq, false));
  s.historyBytes += eventText.size() + author.size();
  s.history.push_back({author, std::move(eventText), seq});
  for (const auto& [user, id] : s.member)
    if (Conn* c = conn(id)) sendTo(*c, shared);
}

void Hub::notify(std::string_view user, std::string_view type) {
  auto it = online_.find(lowerAscii(user));
  if (it == online_.end()) return;
  auto shared = std::make_shared<const std::string>(jsonText(Json{{"type", type}}));
  for (auto id : it->second)
    if (Conn* c = conn(id)) sendTo(*c, shared);
}

void Hub::revoked(const std::string& hash) {
  for (auto& [id, c] : conns_)
    if (!c.user.empty() && c.tokenHash == hash) c.link.close();
}

}  // namespace vorn::server
