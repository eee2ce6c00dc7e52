#pragma once
// The wire form between the injected script and the shell. The page posts a
// JSON text: {"key", "kind": "invoke", "cmd", "args"} or
// {"key", "kind": "first-frame", "detail": {"renderer"}}; the shell replies
// with a JSON text {"ok": value} or {"error": text}. Any thread.

#include <string>
#include <string_view>

#include "shell/core/Invocation.h"

namespace vorn::shell::bridge {

struct Message {
  enum class Kind { invoke, firstFrame } kind = Kind::invoke;
  std::string command;   // invoke
  Json args;             // invoke: always an object
  std::string renderer;  // firstFrame
};

// Refuses a message without the run's key, malformed JSON, an unknown kind, a
// command that is not a text and arguments that are not an object.
Result<Message> parse(std::string_view text, std::string_view key);

// Calls that carry bytes go over the program's scheme instead of the message
// handler: POST byteCallPath + the command, the run's key in the header
// byteCallKeyHeader, the arguments as URI-escaped JSON in byteCallArgsHeader,
// and the bytes (if any) as the body. A byte answer is the response body; any
// other answer is {"ok": value}; a refusal is status 400 with {"error": text}.
inline constexpr std::string_view byteCallPath = "/__call/";
inline constexpr std::string_view byteCallKeyHeader = "X-Vorn-Key";
inline constexpr std::string_view byteCallArgsHeader = "X-Vorn-Args";

// Reads a byte call from its path and headers (either may be null); refuses
// one without the run's key, with a bad command or with arguments that are
// not an escaped JSON object.
Result<Message> parseByteCall(std::string_view path, const char* keyHeader, const char* argsHeader,
                              std::string_view key);

// The reply text for an answer. Invalid UTF-8 in strings is replaced, never thrown on.
std::string reply(const Result<Json>& answer);

// JSON text safe to splice into a script (invalid UTF-8 replaced).
std::string dumpJson(const Json& value);

// "scheme://host[:port]" of a URL, or empty when it has none.
std::string originOf(std::string_view url);

}  // namespace vorn::shell::bridge
