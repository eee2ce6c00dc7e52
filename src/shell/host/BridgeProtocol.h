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
  std::string command;  // invoke
  Json args;            // invoke: always an object
  std::string renderer; // firstFrame
};

// Refuses a message without the run's key, malformed JSON, an unknown kind, a
// command that is not a text and arguments that are not an object.
Result<Message> parse(std::string_view text, std::string_view key);

// The reply text for an answer. Invalid UTF-8 in strings is replaced, never thrown on.
std::string reply(const Result<Json>& answer);

// JSON text safe to splice into a script (invalid UTF-8 replaced).
std::string dumpJson(const Json& value);

// "scheme://host[:port]" of a URL, or empty when it has none.
std::string originOf(std::string_view url);

}  // namespace vorn::shell::bridge
