#pragma once
// JSON text in and out, with the bounds that outside input needs. Any thread.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vorn::server {

using Json = nlohmann::ordered_json;

// Nesting deeper than this is refused before parsing, so no later walk can run out of stack.
inline constexpr int maxJsonDepth = 64;

// The parsed value, or nothing when the text is not JSON or nests too deep.
std::optional<Json> parseJson(std::string_view text, int maxDepth = maxJsonDepth);

// Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string jsonText(const Json& value);

// An error object {"error": text, "code": code}: the code is what clients act on, the text is for people.
std::string errorBody(std::string_view code, std::string_view text);

}  // namespace vorn::server
