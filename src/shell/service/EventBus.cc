/*
 * Keeps the page's listeners by id and sends an emitted event to the channels registered under its
 * name. Events from other threads are posted to the main thread and go through the same emit
 * there, so the listener map needs no lock.
 */
#include "shell/service/EventBus.h"

#include <utility>
#include <vector>

namespace vorn::shell {

EventBus::EventBus(ChannelSender sender, Poster postToMain)
    : sender_(std::move(sender)), post_(std::move(postToMain)) {}

long long EventBus::listen(std::string event, long long channelId) {
  long long id = nextId_++;
  listeners_.emplace(id, Listener{std::move(event), channelId});
  return id;
}

// Both must match: an id registered under another event name removes nothing.
bool EventBus::unlisten(std::string_view event, long long listenerId) {
  auto it = listeners_.find(listenerId);
  if (it == listeners_.end() || it->second.event != event) return false;
  listeners_.erase(it);
  return true;
}

bool EventBus::hasListeners(std::string_view event) const {
  for (const auto& [id, l] : listeners_) {
    if (l.event == event) return true;
  }
  return false;
}

void EventBus::emit(std::string_view event, const Json& payload) {
  // Copy first: a delivery may not change the set, but a sender could re-enter.
  std::vector<std::pair<long long, long long>> targets;
  for (const auto& [id, l] : listeners_) {
    if (l.event == event) targets.emplace_back(id, l.channelId);
  }
  for (auto [id, channel] : targets) {
    sender_(channel, Json{{"event", std::string(event)}, {"id", id}, {"payload", payload}});
  }
}

void EventBus::emitFromAnyThread(std::string event, Json payload) {
  // The task holds a bare pointer to the bus, which must therefore outlive it.
  post_([this, event = std::move(event), payload = std::move(payload)] { emit(event, payload); });
}

// nextId_ keeps counting, so an id from the old page cannot match a new listener.
void EventBus::clear() { listeners_.clear(); }

}  // namespace vorn::shell
