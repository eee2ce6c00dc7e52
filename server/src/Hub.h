#pragma once
// The live connection's side of the server: who is signed in on which connection, the
// shared worlds with their participants, invitations, clear votes and paint history, and
// the relay that stamps every paint event with the session's next `seq` and the sending
// connection's own user. Any thread. One reader-writer lock guards who is where: changes
// to it (hello, joining, leaving, votes) hold it alone, while paint events hold it shared
// with each other. A session's paint events queue up, and whichever thread finds its
// session idle relays the queue in order while the others go on with their own work, so
// sessions relay in parallel, each in one order, and no thread waits on another's relay.
// The store is never asked under the lock; frames are read and checked outside it, and
// each relayed message is made once and shared by its receivers.

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Accounts.h"
#include "Clock.h"
#include "Config.h"
#include "Json.h"
#include "ReplayLog.h"
#include "RwLock.h"
#include "Sweeper.h"

namespace vorn::server {

class Hub {
 public:
  using Message = std::shared_ptr<const std::string>;
  struct Link {
    std::function<void(Message)> send;  // queues one text frame
    std::function<void()> flush;        // sends what is queued
    std::function<void()> close;        // closes the connection; detach follows
    std::function<void()> signedIn;     // the connection's first good hello
  };

  Hub(boost::asio::io_context& io, Accounts& accounts, const Limits& limits, std::shared_ptr<const Clock> clock);
  ~Hub();

  std::uint64_t attach(Link link);
  void detach(std::uint64_t id);
  // One frame from a connection; `text` is false for a binary frame.
  void receive(std::uint64_t id, std::string_view frame, bool text);

  // Tells every live connection of `user` (matched ignoring case) a notice like "gift-waiting".
  void notify(std::string_view user, std::string_view type);
  // Closes the connections that signed in with the token of this hash.
  void revoked(const std::string& hash);

  std::size_t sessionCount() const;

  // Starts and stops the sweep that times out clear votes.
  void start();
  void stop();

 private:
  using Time = Clock::Steady::time_point;
  struct Conn {
    Link link;
    std::string user;  // empty until a good hello
    std::string tokenHash;
    std::string session;  // empty when not in a shared world
    // The rate: touched only by this connection's own frames, which arrive one at a time,
    // so the shared lock is enough.
    double allowance = 0;
    Time refilled;
    std::optional<Time> warned;
  };
  struct QueuedEvent {
    std::string author;
    std::string kind;
    std::string text;  // the event's JSON text
  };
  struct Vote {
    std::uint64_t id = 0;  // 1, 2 ... per session
    std::string by;
    std::set<std::string> waiting;  // users yet to answer
    Time until;                     // times out then, by the server's clock
  };
  struct Session {
    std::string id;
    std::string host;
    std::vector<std::string> participants;        // in order of joining
    std::map<std::string, std::uint64_t> member;  // user -> connection
    std::set<std::string> invited;                // lower-cased user names
    std::set<std::string> live;                   // users whose stroke began and has not ended
    Json frame;
    ReplayLog history;      // the replay frames, kept through clears (a clear can be undone)
    bool tooLarge = false;  // the history passed its bound: painting goes on, no one joins
    // Paint events waiting to be relayed, and whether a thread is relaying them.
    std::mutex queueLock;
    std::vector<QueuedEvent> queue;
    bool relaying = false;
    std::uint64_t seq = 0;
    std::uint64_t votes = 0;
    std::optional<Vote> vote;
  };

  void sweep();
  bool withinRate(Conn& c);
  void endSession(const std::string& id);
  // What a hello or an invite needs from the store, looked up before the lock is taken.
  struct Lookups {
    std::optional<std::string> tokenUser;
    std::map<std::string, std::optional<std::string>> accounts;  // invited name -> its account's spelling
    std::uint64_t revocations = 0;                               // revoked() calls before the look-up
  };
  void lookUp(const std::string& type, const Json& m, Lookups& found);
  void handle(std::uint64_t id, Conn& c, const std::string& type, const Json& m, const Lookups& found);
  void hello(std::uint64_t id, Conn& c, const Json& m, const Lookups& found);
  void start(std::uint64_t id, Conn& c, const Json& m);
  void invite(Conn& c, const Json& m, const Lookups& found);
  void accept(std::uint64_t id, Conn& c, const Json& m);
  void decline(Conn& c, const Json& m);
  void remove(Conn& c, const Json& m);
  void clearRequest(Conn& c);
  void clearAnswer(Conn& c, const Json& m);
  void paint(Conn& c, std::string kind, std::string eventText);

  std::string inviteStatus(Session& s, const std::optional<std::string>& account);
  void leave(Conn& c);
  void depart(Session& s, const std::string& user);
  void settleVote(Session& s);
  // `by`: who asked for a passed vote, who said no to a refused one, none when it ran out.
  void endVote(Session& s, std::string_view status, const std::string& by);
  // An event of the server's own, under the lock held alone.
  void relay(Session& s, const std::string& author, const Json& event);
  // Stamps, keeps and queues one event for every participant; flush() sends it.
  void stamp(Session& s, const std::string& author, const std::string& kind, std::string_view eventText);
  void flush(Session& s);

  void sendTo(Conn& c, const Json& message);
  void sendTo(Conn& c, Message message);
  // `code` is what a client acts on; `text` is shown to people as it stands.
  void error(Conn& c, std::string_view code, std::string_view text);
  void toSession(Session& s, const Json& message, std::string_view except = {});
  Session* sessionOf(const Conn& c);
  Conn* conn(std::uint64_t id);

  boost::asio::io_context& io_;
  Accounts& accounts_;
  const Limits& limits_;
  std::shared_ptr<const Clock> clock_;
  mutable RwLock mutex_;
  std::uint64_t nextConn_ = 1;
  std::uint64_t revocations_ = 0;
  std::map<std::uint64_t, Conn> conns_;
  std::map<std::string, std::set<std::uint64_t>> online_;  // lower-cased user -> connections
  std::map<std::string, std::unique_ptr<Session>> sessions_;
  Sweeper sweeper_;  // last: it stops before the rest goes
};

}  // namespace vorn::server
