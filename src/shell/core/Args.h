#pragma once
// Typed reads of invocation arguments; a missing or mistyped key answers the
// shell's invalid-argument error naming command and key. Any thread.

#include <optional>
#include <string>
#include <string_view>

#include "shell/core/Invocation.h"

namespace vorn::shell::args {

// Channels travel as {"__vornChannel": <id>}; the id is made by the page.
inline constexpr std::string_view channelKey = "__vornChannel";

Result<std::string> string(const Invocation& call, std::string_view key);
Result<bool> boolean(const Invocation& call, std::string_view key);
Result<long long> integer(const Invocation& call, std::string_view key);
Result<Json> object(const Invocation& call, std::string_view key);
Result<long long> channel(const Invocation& call, std::string_view key);

// Absent or null gives std::nullopt; present but mistyped is an error.
Result<std::optional<std::string>> optionalString(const Invocation& call, std::string_view key);
Result<std::optional<bool>> optionalBoolean(const Invocation& call, std::string_view key);

}  // namespace vorn::shell::args
