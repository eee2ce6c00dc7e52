/*
 * Reads the update manifest, compares its version with the running one and decides which addresses
 * updates may be fetched from. parseManifest checks the fields it needs in turn and stops at the
 * first bad one; newerManifest builds on it and separates "nothing newer" from an error.
 * checkTransport stands apart and looks only at the address, so it can be applied to every
 * redirect as well.
 */
#include "shell/services/updater/Manifest.h"

#include <glib.h>

#include "shell/glib/GObjectRef.h"
#include "shell/services/updater/Version.h"

namespace vorn::shell::updater {
namespace {

Error bad(std::string_view why) { return Error{"the update manifest is not valid: " + std::string(why)}; }

// Points into `obj`, so the result is valid only while that object is neither changed nor
// destroyed; null when the key is absent.
const nlohmann::json* field(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

}  // namespace

Result<Manifest> parseManifest(std::string_view text) {
  // The false turns exceptions off: malformed text comes back as a discarded value, tested on the
  // next line.
  auto raw = nlohmann::json::parse(text, nullptr, false);
  if (raw.is_discarded() || !raw.is_object()) return bad("not a JSON object");
  Manifest m;
  auto* version = field(raw, "version");
  if (!version || !version->is_string() || !parseVersion(version->get<std::string>())) {
    return bad("`version` is not a semantic version");
  }
  m.version = version->get<std::string>();
  // A JSON null counts as absent, but a number or another non-text value fails the whole manifest.
  if (auto* notes = field(raw, "notes"); notes && !notes->is_null()) {
    if (!notes->is_string()) return bad("`notes` is not a text");
    m.notes = notes->get<std::string>();
  }
  if (auto* date = field(raw, "pub_date"); date && !date->is_null()) {
    if (!date->is_string()) return bad("`pub_date` is not a text");
    m.pubDate = date->get<std::string>();
  }
  auto* platforms = field(raw, "platforms");
  if (!platforms || !platforms->is_object()) return bad("`platforms` is missing");
  // Only this platform's entry is looked at; mistakes in the entries of others go unnoticed.
  auto* entry = field(*platforms, std::string(platformKey).c_str());
  if (!entry || !entry->is_object()) return bad("no package for " + std::string(platformKey));
  auto* url = field(*entry, "url");
  auto* signature = field(*entry, "signature");
  if (!url || !url->is_string() || url->get<std::string>().empty()) return bad("the package has no `url`");
  if (!signature || !signature->is_string() || signature->get<std::string>().empty()) {
    return bad("the package has no `signature`");
  }
  m.url = url->get<std::string>();
  m.signature = signature->get<std::string>();
  // Moved last, because the field pointers above point into it.
  m.raw = std::move(raw);
  return m;
}

Result<std::optional<Manifest>> newerManifest(std::string_view text, std::string_view current) {
  auto running = parseVersion(current);
  if (!running) return Error{"the running version is not a semantic version: " + std::string(current)};
  auto manifest = parseManifest(text);
  if (!manifest.ok()) return Error{manifest.error()};
  auto offered = parseVersion(manifest.value().version);
  // Both can be dereferenced: parseManifest has already accepted the offered version, and the
  // running one was tested above. With 1.2.0 running, an offered 1.2.0 gives an empty optional,
  // and so does 1.1.9.
  if (compareVersions(*offered, *running) <= 0) return std::optional<Manifest>{};
  return std::optional<Manifest>{std::move(manifest.value())};
}

Status checkTransport(std::string_view url) {
  GError* error = nullptr;
  std::string text(url);
  auto uri = adoptWith<g_uri_unref>(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, &error));
  if (!uri) {
    g_clear_error(&error);
    return Error{"the update address is not valid: " + text};
  }
  std::string scheme = g_uri_get_scheme(uri.get()) ? g_uri_get_scheme(uri.get()) : "";
  std::string host = g_uri_get_host(uri.get()) ? g_uri_get_host(uri.get()) : "";
  for (auto& c : scheme) c = static_cast<char>(g_ascii_tolower(c));
  if (host.empty()) return Error{"the update address has no host: " + text};
  if (scheme == "https") return okStatus();
  bool loopback =
      host == "127.0.0.1" || host == "::1" || host == "[::1]" || g_ascii_strcasecmp(host.c_str(), "localhost") == 0;
  if (scheme == "http" && loopback) return okStatus();
  return Error{"updates are only fetched over https: " + text};
}

}  // namespace vorn::shell::updater
