/*
 * Opens an address in the desktop's default application once it has passed a set of checks. The
 * open_url handler first asks refusal for a reason to say no, and only an empty answer lets the
 * address reach the launcher. The cheap text checks and the allow list come before GLib parses the
 * address.
 */
#include "shell/services/opener/OpenerService.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "shell/core/Args.h"
#include "shell/glib/GObjectRef.h"

namespace vorn::shell::opener {
namespace {

constexpr size_t maxUrlBytes = 8192;

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7f would be as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "*" matches any run of characters, everything else itself.
bool wildcardMatches(std::string_view pattern, std::string_view text) {
  // "a*c" on "abcc": the star first takes nothing, then "b"; the pattern then ends one character
  // early, so the star takes "bc" and the last "c" fits.
  size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

class DesktopLauncher final : public UriLauncher {
 public:
  Status launch(const std::string& url) override {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
      // The message is copied before g_clear_error frees it.
      std::string text = error ? error->message : "no application opens this address";
      g_clear_error(&error);
      return Error{"cannot open " + url + ": " + text};
    }
    return okStatus();
  }
};

}  // namespace

// Returns the reason for refusing, or an empty string when the address may be opened.
std::string refusal(std::string_view url, const std::vector<std::string>& allowed) {
  if (url.empty()) return "the address is empty";
  if (url.size() > maxUrlBytes) return "the address is too long";
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return "the address holds a blank or a control character";
  }
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return "the address has no scheme";
  std::string scheme = lower(url.substr(0, colon));
  std::string text = scheme + std::string(url.substr(colon));
  // A pattern has to cover the whole address, not just its start. With an empty list every address
  // is refused.
  if (std::none_of(allowed.begin(), allowed.end(), [&](const std::string& p) { return wildcardMatches(p, text); })) {
    return "addresses of the scheme " + scheme + " may not be opened here";
  }
  GError* error = nullptr;
  auto uri = adoptWith<g_uri_unref>(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, &error));
  if (!uri) {
    g_clear_error(&error);
    return "the address is not valid";
  }
  const char* host = g_uri_get_host(uri.get());
  bool hasHost = host && *host;
  // The path is never null in a parsed address, only empty, as in "mailto:".
  bool hasPath = *g_uri_get_path(uri.get()) != '\0';
  if ((scheme == "http" || scheme == "https") && !hasHost) return "the web address has no host";
  if ((scheme == "mailto" || scheme == "tel") && !hasPath) return "the address is empty";
  return {};
}

std::unique_ptr<UriLauncher> makeDesktopLauncher() { return std::make_unique<DesktopLauncher>(); }

OpenerService::OpenerService(std::shared_ptr<UriLauncher> launcher, std::vector<std::string> allowed)
    : launcher_(std::move(launcher)), allowed_(std::make_shared<const std::vector<std::string>>(std::move(allowed))) {}

void OpenerService::registerCommands(const services::AddCommand& add) {
  add("open_url", [launcher = launcher_, allowed = allowed_](const Invocation& call, Responder r) {
    auto url = args::string(call, "url");
    if (!url.ok()) return r.reject(url.error());
    if (auto why = refusal(url.value(), *allowed); !why.empty())
      return r.reject("Not allowed to open " + url.value() + ": " + why);
    // The launcher gets the address as the page wrote it; the copy with the lowered scheme serves
    // only the checks.
    auto launched = launcher->launch(url.value());
    if (!launched.ok()) return r.reject(launched.error());
    r.resolve(nullptr);
  });
}

}  // namespace vorn::shell::opener
