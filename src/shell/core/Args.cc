/*
 * Reads one argument of a call by key, checks its JSON type and returns it as a C++ value or an
 * error. Each reader goes through find first, then tests for absence and only then for type, so a
 * null argument counts as absent and not as mistyped. The readers keep no state and leave the call
 * unchanged.
 */
#include "shell/core/Args.h"

#include "shell/core/ShellErrors.h"

namespace vorn::shell::args {
namespace {

// The pointer leads into call.args and is valid only while the call lives unchanged. Arguments
// that are not an object give null, so each key then reads as absent.
const Json* find(const Invocation& call, std::string_view key) {
  if (!call.args.is_object()) return nullptr;
  auto it = call.args.find(std::string(key));
  return it == call.args.end() ? nullptr : &*it;
}

Error missing(const Invocation& call, std::string_view key) {
  return Error{errors::invalidArgument(call.command, key,
                                       "command " + call.command + " missing required key " + std::string(key))};
}

Error mistyped(const Invocation& call, std::string_view key, std::string_view wanted) {
  return Error{errors::invalidArgument(call.command, key, "expected " + std::string(wanted))};
}

}  // namespace

Result<std::string> string(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return missing(call, key);
  if (!v->is_string()) return mistyped(call, key, "a string");
  return v->get<std::string>();
}

Result<bool> boolean(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return missing(call, key);
  if (!v->is_boolean()) return mistyped(call, key, "a boolean");
  return v->get<bool>();
}

Result<long long> integer(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return missing(call, key);
  // Tests the stored JSON type, not the value: 5 passes, but 5.0 is held as a float and refused.
  if (!v->is_number_integer()) return mistyped(call, key, "an integer");
  return v->get<long long>();
}

Result<Json> object(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return missing(call, key);
  if (!v->is_object()) return mistyped(call, key, "an object");
  return *v;
}

Result<long long> channel(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return missing(call, key);
  if (!v->is_object()) return mistyped(call, key, "a channel");
  // {"__vornChannel": 7} gives 7; other keys in the object are ignored.
  auto id = v->find(std::string(channelKey));
  if (id == v->end() || !id->is_number_integer()) return mistyped(call, key, "a channel");
  return id->get<long long>();
}

Result<std::optional<std::string>> optionalString(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return std::optional<std::string>{};
  if (!v->is_string()) return mistyped(call, key, "a string");
  return std::optional<std::string>{v->get<std::string>()};
}

Result<std::optional<bool>> optionalBoolean(const Invocation& call, std::string_view key) {
  const Json* v = find(call, key);
  if (!v || v->is_null()) return std::optional<bool>{};
  if (!v->is_boolean()) return mistyped(call, key, "a boolean");
  // A present false gives an optional that holds false, which differs from an empty one.
  return std::optional<bool>{v->get<bool>()};
}

}  // namespace vorn::shell::args
