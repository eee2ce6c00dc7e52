/*
 * Answers for the updates folder by looking at the disk anew on each call, so a replaced manifest
 * counts from the next request on. manifest() and problem() put the same file through the same
 * check, manifestProblem(), one for a client and the other for the log. package() opens no file:
 * it judges the name, then the entry's type, and hands back a path.
 */
#include "Updates.h"

#include "DataFiles.h"
#include "Json.h"

namespace vorn::server {

namespace {

// Returns the first thing wrong, or an empty text for a good manifest. Each contains() comes
// before the operator[] on that key, because a const Json object may not be indexed by a key it
// lacks.
std::string manifestProblem(const Json& m) {
  if (!m.is_object()) return "the manifest is not a JSON object";
  if (!m.contains("version") || !m["version"].is_string() || m["version"].get_ref<const std::string&>().empty())
    return "the manifest has no version";
  for (const char* key : {"notes", "pub_date"})
    if (m.contains(key) && !m[key].is_string()) return std::string("the manifest's ") + key + " is not a text";
  if (!m.contains("platforms") || !m["platforms"].is_object() || !m["platforms"].contains("linux-x86_64"))
    return "the manifest has no linux-x86_64 platform";
  const Json& p = m["platforms"]["linux-x86_64"];
  if (!p.is_object() || !p.contains("url") || !p["url"].is_string() || !p.contains("signature") ||
      !p["signature"].is_string())
    return "the linux-x86_64 platform needs its url and signature";
  return {};
}

}  // namespace

// limits is kept by reference and must outlive this object.
Updates::Updates(std::filesystem::path dir, const Limits& limits) : dir_(std::move(dir)), limits_(limits) {}

Answer Updates::manifest() const {
  if (dir_.empty()) return {404, errorBody("no-update", "No update is offered here.")};
  std::error_code ec;
  auto path = dir_ / "latest.json";
  if (!std::filesystem::exists(path, ec)) return {404, errorBody("no-update", "No update is offered here.")};
  auto text = readFileCapped(path, limits_.manifestBytes);
  auto value = text ? parseJson(*text) : std::nullopt;
  if (!value || !manifestProblem(*value).empty())
    return {500, errorBody("bad-manifest", "The update manifest is malformed.")};
  // The file's own text goes out, not a rewritten form of the parsed value.
  return {200, *text};
}

std::optional<std::filesystem::path> Updates::package(std::string_view name) const {
  // The character check below allows dots, so ".." has to be refused here. That check refuses "/",
  // which keeps the name to one path element.
  if (dir_.empty() || name.empty() || name.size() > 128 || name.front() == '.') return std::nullopt;
  for (char c : name) {
    bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return std::nullopt;
  }
  // The manifest goes out through manifest() alone, after its check.
  if (name == "latest.json") return std::nullopt;
  std::error_code ec;
  auto path = dir_ / std::string(name);
  // The file itself, not a link that could lead out of the folder.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  return path;
}

std::string Updates::problem() const {
  if (dir_.empty()) return "no updates folder was given";
  auto text = readFileCapped(dir_ / "latest.json", limits_.manifestBytes);
  if (!text) return "there is no readable latest.json in " + dir_.string();
  auto value = parseJson(*text);
  if (!value) return "latest.json is not JSON";
  return manifestProblem(*value);
}

}  // namespace vorn::server
