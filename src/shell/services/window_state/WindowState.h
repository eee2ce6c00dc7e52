#pragma once
// The saved state of the program's windows, ".window-state.json" in the
// per-user data folder: one record per window label. Pure data and file I/O;
// any thread, one caller at a time per file.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "shell/core/Invocation.h"

namespace vorn::shell::window_state {

inline constexpr const char* fileName = ".window-state.json";

// Which parts of the state are saved and restored.
enum Flags : unsigned {
  size = 1,
  position = 2,
  maximized = 4,
  visible = 8,
  decorations = 16,
  fullscreen = 32,
  all = 63,
};

struct WindowRecord {
  int width = 0;  // logical px, the size when neither maximized nor fullscreen
  int height = 0;
  int x = 0;  // logical px, the position when neither maximized nor fullscreen
  int y = 0;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
};

using StateFile = std::map<std::string, WindowRecord>;

// A cleaned copy of the file's records: a record with a field missing,
// mistyped or out of range is dropped. Unreadable or absent file: empty.
StateFile readStateFile(const std::filesystem::path& path);
StateFile parseState(const Json& json);

// Writes the whole file through a temporary file and a rename.
Status writeStateFile(const std::filesystem::path& path, const StateFile& state);
Json toJson(const StateFile& state);

// `saved` with the parts named by `flags` taken from `now`.
WindowRecord merge(const WindowRecord& saved, const WindowRecord& now, unsigned flags);

}  // namespace vorn::shell::window_state
