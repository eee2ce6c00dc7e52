#pragma once
// The reader of what a client sends on the live connection: every message kind with its
// fields, the paint events inside `paint` and their caps. A refused message changes
// nothing; the relayed copy of an event carries its known fields only. Any thread.

#include <optional>
#include <string>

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

}  // namespace vorn::server
