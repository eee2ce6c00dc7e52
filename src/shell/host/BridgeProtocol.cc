#include "shell/host/BridgeProtocol.h"

#include <glib.h>

#include "shell/core/ShellErrors.h"

namespace vorn::shell::bridge {

Result<Message> parse(std::string_view text, std::string_view key) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Error{"malformed bridge message"};
  auto k = json.find("key");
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

std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string reply(const Result<Json>& answer) {
  return answer.ok() ? dumpJson(Json{{"ok", answer.value()}}) : dumpJson(Json{{"error", answer.error()}});
}

std::string originOf(std::string_view url) {
  std::string text(url);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return {};
  std::string origin;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  if (scheme && host && *host) {
    origin = std::string(scheme) + "://" + host;
    int port = g_uri_get_port(uri);
    if (port > 0) origin += ":" + std::to_string(port);
  }
  g_uri_unref(uri);
  return origin;
}

}  // namespace vorn::shell::bridge
