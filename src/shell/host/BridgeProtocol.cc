/*
 * Turns the page's two kinds of call, posted JSON and byte calls over the program's scheme, into
 * one Message, and answers into JSON text. Both readers check the key before they look at the
 * command, and report bad input as an Error.
 */
#include "shell/host/BridgeProtocol.h"

#include <glib.h>

#include "shell/core/ShellErrors.h"
#include "shell/glib/GObjectRef.h"

namespace vorn::shell::bridge {

Result<Message> parse(std::string_view text, std::string_view key) {
  // With exceptions turned off, a syntax error gives a discarded value, tested on the next line.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Error{"malformed bridge message"};
  auto k = json.find("key");
  // An empty expected key refuses everything; otherwise a message with an empty key would match
  // it.
  if (key.empty() || k == json.end() || !k->is_string() || k->get_ref<const std::string&>() != key) {
    return Error{"bridge message refused: not from the program's own script"};
  }
  auto kind = json.find("kind");
  if (kind == json.end() || !kind->is_string()) return Error{"malformed bridge message"};
  Message m;
  if (*kind == "invoke") {
    auto cmd = json.find("cmd");
    if (cmd == json.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty()) {
      return Error{"malformed bridge message: no command name"};
    }
    m.command = cmd->get<std::string>();
    auto args = json.find("args");
    if (args == json.end() || args->is_null()) {
      // Missing or null arguments become an empty object, so handlers can look up keys without
      // checking the type first.
      m.args = Json::object();
    } else if (args->is_object()) {
      m.args = *args;
    } else {
      return Error{"invalid args for command `" + m.command + "`: expected an object"};
    }
    return m;
  }
  if (*kind == "first-frame") {
    m.kind = Message::Kind::firstFrame;
    auto detail = json.find("detail");
    if (detail != json.end() && detail->is_object()) {
      auto r = detail->find("renderer");
      if (r != detail->end() && r->is_string()) m.renderer = r->get<std::string>();
    }
    return m;
  }
  return Error{"malformed bridge message: unknown kind"};
}

Result<Message> parseByteCall(std::string_view path, const char* keyHeader, const char* argsHeader,
                              std::string_view key) {
  if (key.empty() || !keyHeader || std::string_view(keyHeader) != key) {
    return Error{"bridge message refused: not from the program's own script"};
  }
  if (!path.starts_with(byteCallPath)) return Error{"malformed bridge message: no command name"};
  std::string escaped(path.substr(byteCallPath.size()));
  // A broken escape gives null, which becomes an empty command and is refused below.
  GCharRef command(g_uri_unescape_string(escaped.c_str(), nullptr));
  Message m;
  m.command = command ? command.get() : "";
  if (m.command.empty()) return Error{"malformed bridge message: no command name"};
  m.args = Json::object();
  if (argsHeader && *argsHeader) {
    GCharRef text(g_uri_unescape_string(argsHeader, nullptr));
    // A failed unescape yields a JSON null, so it ends in the same refusal as text that is not an
    // object.
    Json args = text ? Json::parse(text.get(), nullptr, false) : Json();
    if (args.is_discarded() || !args.is_object()) {
      return Error{"invalid args for command `" + m.command + "`: expected an object"};
    }
    m.args = std::move(args);
  }
  return m;
}

std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string reply(const Result<Json>& answer) {
  return answer.ok() ? dumpJson(Json{{"ok", answer.value()}}) : dumpJson(Json{{"error", answer.error()}});
}

std::string originOf(std::string_view url) {
  std::string text(url);
  GUriRef uri(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr));
  if (!uri) return {};
  std::string origin;
  const char* scheme = g_uri_get_scheme(uri.get());
  const char* host = g_uri_get_host(uri.get());
  if (scheme && host && *host) {
    origin = std::string(scheme) + "://" + host;
    int port = g_uri_get_port(uri.get());
    if (port > 0) origin += ":" + std::to_string(port);
  }
  return origin;
}

}  // namespace vorn::shell::bridge
