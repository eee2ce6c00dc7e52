#pragma once
// The reader of what a client sends on the live connection: every message kind with its
// fields, the paint events inside `paint` and their caps. A refused message changes
// nothing; the relayed copy of an event carries its known fields only. Any thread.

#include <optional>
#include <string>
#include <string_view>

#include "Json.h"

namespace vorn::server {

inline constexpr std::size_t strokePointsPerEvent = 800;
inline constexpr std::size_t paintPointsPerPiece = 300;
inline constexpr std::size_t strokesPerPiece = 200;
inline constexpr std::size_t sceneryPerPiece = 50;
inline constexpr std::size_t idChars = 64;  // gesture, scene part and session ids
inline constexpr std::size_t tokenChars = 512;
inline constexpr std::size_t usersPerInvite = 8;
inline constexpr double maxWorldSizePx = 32768;

struct ReadMessage {
  std::optional<Json> message;  // the cleaned message
  std::string error;            // why it was refused
};

ReadMessage readClientMessage(const Json& value);

// The cleaned event of a paint message whose event is a `points` event, read straight from
// the frame's text: the bulk of what painters send. Nothing when the frame is anything else
// or anything unusual (escaped names, long numbers); readClientMessage decides those. What
// it gives is what readClientMessage would, except that the points keep the sender's text.
std::optional<std::string> readPointsEvent(std::string_view frame);

}  // namespace vorn::server
