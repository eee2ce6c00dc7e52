/*
 * Composes each text in a new string, so the result outlives the views passed in.
 */
#pragma once
// The shell's own error texts, as the page receives them. Any thread.

#include <string>
#include <string_view>

namespace vorn::shell::errors {

inline std::string notAllowed(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by the capability";
}
inline std::string notFound(std::string_view command) { return "Command " + std::string(command) + " not found"; }
inline std::string foreignCaller(std::string_view command) {
  return "Command " + std::string(command) + " not allowed: the calling page is not one of the program's own";
}
// The key comes first in the text although the command is the first parameter: ("save", "path",
// "missing") gives "invalid args `path` for command `save`: missing".
inline std::string invalidArgument(std::string_view command, std::string_view key, std::string_view why) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) + "`: " + std::string(why);
}
inline std::string forbiddenPath(std::string_view path) { return "forbidden path: " + std::string(path); }

}  // namespace vorn::shell::errors
