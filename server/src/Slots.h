#pragma once
// The server's connection places. A connection that has not signed in (every HTTP
// connection, and a live connection before its hello) holds a place in a small share of
// its own: when that share is full, the one that has been idle longest is closed to make
// room, so idle connections cannot lock anyone out. A connection whose request is being
// read or answered is never closed for room: a new one waits for a place instead. A live
// connection must say hello within a few seconds. Any thread.

#include <boost/asio/io_context.hpp>

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

#include "Clock.h"
#include "Config.h"
#include "Sweeper.h"

namespace vorn::server {

class Slots {
 public:
  class Place;
  using Handle = std::shared_ptr<Place>;

  Slots(boost::asio::io_context& io, const Limits& limits, std::shared_ptr<const Clock> clock);
  ~Slots();

  using Admitted = std::function<void(Handle)>;
  // A place before sign-in for a new connection, handed to `then` at once or, while every
  // place before sign-in is being answered, as soon as one comes free (on the thread that
  // freed it). `close` is how the connection is told to go (it may be called on any
  // thread); `socket` is its descriptor: one with unread input waiting is not idle. `then`
  // gets nothing when every place is held by a signed-in connection, or too many wait.
  void admit(std::function<void()> close, int socket, Admitted then);
  // The connection now answers `close` this way.
  void rebind(const Handle& place, std::function<void()> close);
  // The connection has begun a request and is being read or answered: it keeps its place.
  void busy(const Handle& place);
  // The connection waits for its next request: it may make room again, after those idle longer.
  void idle(const Handle& place);
  // The connection is a live one: it must sign in within the hello time.
  void awaitHello(const Handle& place);
  // The connection signed in: it leaves the share of those before sign-in.
  void signedIn(const Handle& place);

  // Starts the sweep that closes live connections past their hello time.
  void start();
  void stop();

  // For tests: places held in all, and before sign-in.
  std::size_t held() const;
  std::size_t waiting() const;

 private:
  struct Entry {
    std::function<void()> close;
    std::optional<Clock::Steady::time_point> helloBy;
    bool signedIn = false;
    bool busy = false;
    int socket = -1;
  };
  friend class Place;
  struct Queued {
    std::function<void()> close;
    int socket;
    Admitted then;
  };
  void release(std::list<Entry>::iterator it);
  // Under the lock: a place, nothing-handle when refused outright, nullopt to wait.
  std::optional<Handle> place(std::function<void()>& close, int socket, std::function<void()>& evicted);
  void serveQueue();
  void makeIdle(std::list<Entry>::iterator it);
  void sweep();

  const Limits& limits_;
  std::shared_ptr<const Clock> clock_;
  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // before sign-in, idle longest first, then signed in
  std::size_t signedIn_ = 0;
  std::deque<Queued> queue_;  // connections waiting for a place, oldest first
  std::shared_ptr<Slots*> alive_;
  Sweeper sweeper_;
};

class Slots::Place {
 public:
  Place(std::shared_ptr<Slots*> owner, std::list<Entry>::iterator it) : owner_(std::move(owner)), it_(it) {}
  ~Place();
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;

 private:
  friend class Slots;
  std::shared_ptr<Slots*> owner_;
  std::list<Entry>::iterator it_;
};

}  // namespace vorn::server
