#pragma once
// The server's connection places. A connection that has not signed in (every HTTP
// connection, and a live connection before its hello) holds a place in a small share of
// its own: when that share is full, the oldest of them is closed to make room, so idle
// connections cannot lock anyone out. A live connection must say hello within a few
// seconds. Any thread.

#include <boost/asio/io_context.hpp>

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

  // A place before sign-in for a new connection; `close` is how it is told to go (it may
  // be called on any thread). Nothing when every place is held by a signed-in connection.
  Handle admit(std::function<void()> close);
  // The connection now answers `close` this way.
  void rebind(const Handle& place, std::function<void()> close);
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
  };
  friend class Place;
  void release(std::list<Entry>::iterator it);
  void sweep();

  const Limits& limits_;
  std::shared_ptr<const Clock> clock_;
  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // before sign-in in arrival order first, then signed in
  std::size_t signedIn_ = 0;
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
