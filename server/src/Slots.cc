#include "Slots.h"

#include <vector>

namespace vorn::server {

namespace {
constexpr auto sweepEvery = std::chrono::milliseconds(100);  // hello times are whole seconds
}

Slots::Slots(boost::asio::io_context& io, const Limits& limits, std::shared_ptr<const Clock> clock)
    : limits_(limits), clock_(std::move(clock)), alive_(std::make_shared<Slots*>(this)),
      sweeper_(io, sweepEvery, [this] { sweep(); }) {}

Slots::~Slots() {
  std::lock_guard lock(mutex_);
  *alive_ = nullptr;  // places that outlive the server release nothing
}

Slots::Place::~Place() {
  if (*owner_) (*owner_)->release(it_);
}

void Slots::release(std::list<Entry>::iterator it) {
  std::lock_guard lock(mutex_);
  if (it->signedIn) --signedIn_;
  entries_.erase(it);
}

Slots::Handle Slots::admit(std::function<void()> close) {
  std::function<void()> evicted;
  Handle handle;
  {
    std::lock_guard lock(mutex_);
    std::size_t before = entries_.size() - signedIn_;
    bool full = entries_.size() >= limits_.connections || before >= limits_.connectionsBeforeHello;
    if (full) {
      if (before == 0) return nullptr;
      // The oldest connection not signed in goes; its place is freed when it closes.
      auto oldest = entries_.begin();
      evicted = std::move(oldest->close);
      oldest->close = {};
      // Kept in the list until its connection lets go, but no longer counted as waiting.
      oldest->signedIn = true;
      ++signedIn_;
      entries_.splice(entries_.end(), entries_, oldest);
    }
    auto firstSigned = entries_.begin();
    while (firstSigned != entries_.end() && !firstSigned->signedIn) ++firstSigned;
    auto it = entries_.insert(firstSigned, Entry{std::move(close), std::nullopt, false});
    handle = std::make_shared<Place>(alive_, it);
  }
  if (evicted) evicted();
  return handle;
}

void Slots::rebind(const Handle& place, std::function<void()> close) {
  std::lock_guard lock(mutex_);
  place->it_->close = std::move(close);
}

void Slots::awaitHello(const Handle& place) {
  std::lock_guard lock(mutex_);
  if (!place->it_->signedIn) place->it_->helloBy = clock_->now() + limits_.helloWithin;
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
void Slots::stop() { sweeper_.stop(); }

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
