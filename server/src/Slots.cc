#include "Slots.h"

#include <sys/ioctl.h>

#include <vector>

namespace vorn::server {

namespace {
constexpr auto sweepEvery = std::chrono::milliseconds(100);  // hello times are whole seconds

// Whether the peer has sent something the server has not read yet: a request on its way in.
// The descriptor may have closed meanwhile; that reads as nothing waiting.
bool inputWaiting(int socket) {
  int bytes = 0;
  return socket >= 0 && ::ioctl(socket, FIONREAD, &bytes) == 0 && bytes > 0;
}
}  // namespace

Slots::Slots(boost::asio::io_context& io, const Limits& limits, std::shared_ptr<const Clock> clock)
    : limits_(limits),
      clock_(std::move(clock)),
      alive_(std::make_shared<Slots*>(this)),
      sweeper_(io, sweepEvery, [this] { sweep(); }) {}

Slots::~Slots() {
  std::lock_guard lock(mutex_);
  *alive_ = nullptr;  // places that outlive the server release nothing
}

Slots::Place::~Place() {
  if (*owner_) (*owner_)->release(it_);
}

void Slots::release(std::list<Entry>::iterator it) {
  {
    std::lock_guard lock(mutex_);
    if (it->signedIn) --signedIn_;
    entries_.erase(it);
  }
  serveQueue();
}

std::optional<Slots::Handle> Slots::place(std::function<void()>& close, int socket, std::function<void()>& evicted) {
  std::size_t before = entries_.size() - signedIn_;
  bool full = entries_.size() >= limits_.connections || before >= limits_.connectionsBeforeHello;
  if (full) {
    if (before == 0) return Handle{};
    // The connection idle longest goes; its place is freed when it closes. One being
    // answered, or with a request waiting to be read, keeps its place: the new one waits.
    auto oldest = entries_.begin();
    while (oldest != entries_.end() && !oldest->signedIn &&
           (oldest->busy || !oldest->close || inputWaiting(oldest->socket)))
      ++oldest;
    if (oldest == entries_.end() || oldest->signedIn) return std::nullopt;
    evicted = std::move(oldest->close);
    oldest->close = {};
    // Kept in the list until its connection lets go, but no longer counted as waiting.
    oldest->signedIn = true;
    ++signedIn_;
    entries_.splice(entries_.end(), entries_, oldest);
  }
  auto firstSigned = entries_.begin();
  while (firstSigned != entries_.end() && !firstSigned->signedIn) ++firstSigned;
  auto it = entries_.insert(firstSigned, Entry{std::move(close), std::nullopt, false, false, socket});
  return std::make_shared<Place>(alive_, it);
}

void Slots::admit(std::function<void()> close, int socket, Admitted then) {
  std::function<void()> evicted;
  std::optional<Handle> handle;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) handle = place(close, socket, evicted);
    if (!handle) {
      if (queue_.size() >= limits_.connections) {
        handle = Handle{};
      } else {
        queue_.push_back(Queued{std::move(close), socket, std::move(then)});
        return;
      }
    }
  }
  if (evicted) evicted();
  then(std::move(*handle));
}

void Slots::serveQueue() {
  std::vector<std::pair<Admitted, Handle>> admitted;
  std::vector<std::function<void()>> evictions;
  {
    std::lock_guard lock(mutex_);
    while (!queue_.empty()) {
      std::function<void()> evicted;
      auto handle = place(queue_.front().close, queue_.front().socket, evicted);
      if (!handle) break;
      admitted.emplace_back(std::move(queue_.front().then), std::move(*handle));
      queue_.pop_front();
      if (evicted) evictions.push_back(std::move(evicted));
    }
  }
  for (auto& e : evictions) e();
  for (auto& [then, handle] : admitted) then(std::move(handle));
}

void Slots::rebind(const Handle& place, std::function<void()> close) {
  std::lock_guard lock(mutex_);
  place->it_->close = std::move(close);
}

void Slots::busy(const Handle& place) {
  std::lock_guard lock(mutex_);
  place->it_->busy = true;
}

void Slots::idle(const Handle& place) {
  {
    std::lock_guard lock(mutex_);
    makeIdle(place->it_);
  }
  serveQueue();
}

void Slots::makeIdle(std::list<Entry>::iterator it) {
  if (it->signedIn || !it->busy) return;
  it->busy = false;
  auto firstSigned = entries_.begin();
  while (firstSigned != entries_.end() && !firstSigned->signedIn) ++firstSigned;
  entries_.splice(firstSigned, entries_, it);
}

void Slots::awaitHello(const Handle& place) {
  {
    std::lock_guard lock(mutex_);
    if (place->it_->signedIn) return;
    place->it_->helloBy = clock_->now() + limits_.helloWithin;
    makeIdle(place->it_);  // until its hello, a live connection may make room like an idle one
  }
  serveQueue();
}

void Slots::signedIn(const Handle& place) {
  std::lock_guard lock(mutex_);
  auto it = place->it_;
  if (it->signedIn) return;
  it->signedIn = true;
  it->helloBy.reset();
  ++signedIn_;
  entries_.splice(entries_.end(), entries_, it);
}

void Slots::start() { sweeper_.start(); }
void Slots::stop() {
  sweeper_.stop();
  std::deque<Queued> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
  }
  // The waiting connections go now, while what they run on is still there.
}

void Slots::sweep() {
  std::vector<std::function<void()>> late;
  {
    std::lock_guard lock(mutex_);
    auto now = clock_->now();
    for (auto& e : entries_)
      if (!e.signedIn && e.helloBy && *e.helloBy <= now && e.close) {
        late.push_back(std::move(e.close));
        e.close = {};
      }
  }
  for (auto& close : late) close();
}

std::size_t Slots::held() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t Slots::waiting() const {
  std::lock_guard lock(mutex_);
  return entries_.size() - signedIn_;
}

}  // namespace vorn::server
