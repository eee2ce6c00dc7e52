/*
 * Turns text into JSON values and back, reporting bad input as an empty result instead of an
 * exception.
 */
#include "Json.h"

namespace vorn::server {

namespace {

// Counts open brackets without recursion, skipping those inside strings, where a backslash hides
// the next character. With maxDepth 2, [[1]] passes and [[[ stops at the third bracket. Whether
// brackets match is left to the parser.
bool nestsWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}')
      --depth;
  }
  return true;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, int maxDepth) {
  if (!nestsWithin(text, maxDepth)) return std::nullopt;
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string errorBody(std::string_view code, std::string_view text) {
  return jsonText(Json{{"error", text}, {"code", code}});
}

}  // namespace vorn::server
