/*
 * Turns window records into JSON and back, and reads and writes them as one file. Reading is
 * lenient: what cannot be used is left out and no error is reported, while writing does report
 * failure. Since a write replaces the whole file, a caller that changes one window must read the
 * map, merge its record and write everything back.
 */
#include "shell/services/window_state/WindowState.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "files/writeAtomically.h"

namespace vorn::shell::window_state {
namespace {

constexpr int maxExtentPx = 1 << 15;  // larger than any screen; guards against garbage

bool readInt(const Json& o, const char* key, int min, int max, int& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return false;
  // Read wide and range-checked before narrowing: 4294967297 would otherwise turn into 1 as an
  // int. `out` is untouched on failure.
  auto v = it->get<long long>();
  if (v < min || v > max) return false;
  out = static_cast<int>(v);
  return true;
}

bool readBool(const Json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

StateFile parseState(const Json& json) {
  StateFile state;
  if (!json.is_object()) return state;
  for (const auto& [label, o] : json.items()) {
    if (!o.is_object()) continue;
    WindowRecord r;
    // A size must be at least 1, but a position may be negative, as a window can hang over the
    // left or top edge. The chain stops at the first bad field, and the half-filled record is then
    // not stored.
    bool ok = readInt(o, "width", 1, maxExtentPx, r.width) && readInt(o, "height", 1, maxExtentPx, r.height) &&
              readInt(o, "x", -maxExtentPx, maxExtentPx, r.x) && readInt(o, "y", -maxExtentPx, maxExtentPx, r.y) &&
              readBool(o, "maximized", r.maximized) && readBool(o, "visible", r.visible) &&
              readBool(o, "decorated", r.decorated) && readBool(o, "fullscreen", r.fullscreen);
    if (ok) state[label] = r;
  }
  return state;
}

StateFile readStateFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  // With `false`, broken or empty text gives a discarded value instead of an exception; that is
  // not an object, so parseState returns an empty map.
  return parseState(Json::parse(text.str(), nullptr, false));
}

Json toJson(const StateFile& state) {
  Json out = Json::object();
  for (const auto& [label, r] : state) {
    out[label] = Json{{"width", r.width},
                      {"height", r.height},
                      {"x", r.x},
                      {"y", r.y},
                      {"maximized", r.maximized},
                      {"visible", r.visible},
                      {"decorated", r.decorated},
                      {"fullscreen", r.fullscreen}};
  }
  return out;
}

Status writeStateFile(const std::filesystem::path& path, const StateFile& state) {
  std::error_code ec;
  // `ec` is not looked at: if the folder could not be made, the write below fails and reports it.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (auto err = files::writeAtomically(path, toJson(state).dump(2)))
    return Error{"cannot write " + path.string() + ": " + err.message()};
  return okStatus();
}

// With saved 800x600 maximized, now 1024x768 not maximized, and flags = size, the result is
// 1024x768 and still maximized.
WindowRecord merge(const WindowRecord& saved, const WindowRecord& now, unsigned flags) {
  WindowRecord r = saved;
  if (flags & size) {
    r.width = now.width;
    r.height = now.height;
  }
  if (flags & position) {
    r.x = now.x;
    r.y = now.y;
  }
  if (flags & maximized) r.maximized = now.maximized;
  if (flags & visible) r.visible = now.visible;
  if (flags & decorations) r.decorated = now.decorated;
  if (flags & fullscreen) r.fullscreen = now.fullscreen;
  return r;
}

}  // namespace vorn::shell::window_state
