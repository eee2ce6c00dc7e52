#pragma once
// What a client may send inside a `paint` message: the event kinds, their fields and their
// caps. The relayed event carries the known fields only. Any thread.

#include <optional>
#include <string>

#include "JsonText.h"

namespace vorn::server {

inline constexpr std::size_t strokePointsPerEvent = 800;
inline constexpr std::size_t finishStrokesPerMessage = 200;
inline constexpr std::size_t finishSceneryPerMessage = 50;
inline constexpr std::size_t paintPointsPerMessage = 300;
inline constexpr std::size_t gestureIdChars = 64;
inline constexpr std::size_t idChars = 64;  // materials, finishes, moods, worlds, scene parts

struct CheckedEvent {
  std::optional<Json> event;  // the event to relay
  std::string error;          // why it was refused
};

CheckedEvent checkPaintEvent(const Json& event);

}  // namespace vorn::server
