#pragma once
// Events from the shell to the page. The page registers a listener as an event
// name plus one of its channels; every emit of that event sends
//   {"event": <name>, "id": <listener id>, "payload": <JSON>}
// on the listener's channel. Listeners die with the page: a new document
// starts with none. Main thread only, except emitFromAnyThread.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "shell/core/Invocation.h"

namespace vorn::shell {

class EventBus {
 public:
  using Poster = std::function<void(std::function<void()>)>;

  EventBus(ChannelSender sender, Poster postToMain);

  // Returns the listener id (positive, unique for the run).
  long long listen(std::string event, long long channelId);
  // Returns false when no such listener exists.
  bool unlisten(std::string_view event, long long listenerId);
  bool hasListeners(std::string_view event) const;

  void emit(std::string_view event, const Json& payload);
  void emitFromAnyThread(std::string event, Json payload);

  // Forgets every listener (a new document was committed).
  void clear();

 private:
  struct Listener {
    std::string event;
    long long channelId;
  };
  ChannelSender sender_;
  Poster post_;
  long long nextId_ = 1;
  std::map<long long, Listener> listeners_;
};

}  // namespace vorn::shell
