/*
 * Judges the interface by sampling window pixels and drives it with the pointer and keyboard. Menu
 * helpers act first and then poll the dark share of a rectangle, so each returns once the screen
 * shows the result or its time limit ends. Stored settings are read separately, from the web
 * view's local storage databases.
 */
#include "Controls.h"

#include <X11/keysym.h>
#include <sqlite3.h>

#include <system_error>

namespace vorn::testing {

namespace fs = std::filesystem;

// A 36 by 150 rectangle gives 9 columns and 38 rows, so 342 samples, each a separate read from the
// X server. A pixel that can't be read splits into 255s and counts as not dark; an empty rectangle
// gives 0.
double darkShare(Display& x, Window w, Rect r) {
  int dark = 0, all = 0;
  for (int py = r.top; py < r.bottom; py += 4) {
    for (int px = r.left; px < r.right; px += 4) {
      Rgb c = rgbOf(x.pixel(w, px, py));
      all += 1;
      dark += c.r < 60 && c.g < 60 && c.b < 60;
    }
  }
  return all ? double(dark) / all : 0;
}

// Together with the 0.1 in `clears` this leaves a wide gap, so a half-drawn menu passes as neither
// open nor closed.
bool darkens(Display& x, Window w, Rect r) {
  return eventually([&] { return darkShare(x, w, r) > 0.8; }, drawLimit);
}

bool clears(Display& x, Window w, Rect r) {
  return eventually([&] { return darkShare(x, w, r) < 0.1; }, drawLimit);
}

bool openMenu(Display& x, Window w, Pointer& pointer, int buttonX, Rect under) {
  // A click that lands before the page takes input opens nothing: click again until it shows.
  return eventually(
      [&] {
        pointer.click(buttonX, barY);
        return eventually([&] { return darkShare(x, w, under) > 0.8; }, trayLimit);
      },
      startLimit);
}

bool togglePanel(Display& x, Window w, Pointer& pointer, int which) {
  if (!openMenu(x, w, pointer, viewX, viewOnly)) return false;
  pointer.key(XK_Down);   // Panels
  pointer.key(XK_Right);  // its Edit
  for (int i = 0; i < which; ++i) pointer.key(XK_Down);
  pointer.key(XK_Return);
  // Choosing the entry should close the menu, so the result tells that the menu went away, not
  // that the panel changed.
  return clears(x, w, viewOnly);
}

bool toolPressed(Display& x, Window w, int toolX) {
  // The pressed colour is #34353a; the panel behind the tools is darker.
  Rgb c = rgbOf(x.pixel(w, toolX - 9, toolRowY));
  // The bands lie around red 52 and blue 58, with room for small drawing differences. An
  // unreadable pixel falls outside them and reads as not pressed.
  return c.r >= 46 && c.r <= 62 && c.b >= 50 && c.b <= 66;
}

namespace {

// The web view keeps a value as UTF-16 text; the settings are ASCII.
std::string fromUtf16(const void* bytes, int size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::string text;
  // Keeps the low byte of each pair, so the bytes 64 00 61 00 become "da"; an odd last byte is
  // dropped.
  for (int i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char>(p[i]));
  return text;
}

}  // namespace

std::optional<std::string> storedSetting(const fs::path& home, const std::string& key) {
  std::error_code ec;
  std::optional<std::string> found;
  for (auto it =
           fs::recursive_directory_iterator(home / ".local/share", fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {  // a file that went away while listing
      ec.clear();
      continue;
    }
    if (it->path().extension() != ".localstorage") continue;
    sqlite3* db = nullptr;
    std::string uri = "file:" + it->path().string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      sqlite3_stmt* row = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM ItemTable WHERE key = ?", -1, &row, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW)
          found = fromUtf16(sqlite3_column_blob(row, 0), sqlite3_column_bytes(row, 0));
      }
      sqlite3_finalize(row);
    }
    sqlite3_close(db);
  }
  // The scan doesn't stop at the first hit: when several databases hold the key, the last one
  // visited wins.
  return found;
}

}  // namespace vorn::testing
