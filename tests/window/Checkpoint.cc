/*
 * Reads what a running program has saved by opening the web view's IndexedDB SQLite files
 * read-only and scanning their rows. `eachDatabase` finds the files and lends an open handle to a
 * callback, which must finalize its own statements before it returns. One caller counts rows by
 * object store; the other cuts the JSON world out of each matching value and keeps the fullest
 * one. The stroke counters work on a parsed document alone, and the listing of world files reads a
 * plain folder.
 */
#include "Checkpoint.h"

#include <sqlite3.h>

#include <string>
#include <system_error>
#include <vector>

namespace vorn::testing {
namespace {

namespace fs = std::filesystem;

// The web view stores the record's text in its own serialisation, as plain bytes for
// ASCII text: the document is the balanced JSON object that starts with its format.
std::optional<nlohmann::json> worldIn(const std::string& value) {
  auto start = value.find("{\"format\"");
  if (start == std::string::npos) return std::nullopt;
  int depth = 0;
  bool quoted = false;
  for (size_t i = start; i < value.size(); ++i) {
    char c = value[i];
    if (quoted) {
      // Stepping over the character after a backslash keeps an escaped quote from ending the
      // string, so braces inside text never reach the depth count.
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '{' || c == '[') {
      // Braces and brackets share one depth: {"format":1,"strokes":[{}]} goes 1, 2, 3, 2, 1, 0,
      // and the document ends where it returns to 0. Bytes stored after that are ignored.
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      // The last argument turns parse exceptions off, so balanced text that is not valid JSON
      // comes back discarded and counts as no world.
      auto world = nlohmann::json::parse(value.begin() + static_cast<long>(start),
                                         value.begin() + static_cast<long>(i) + 1, nullptr, false);
      if (world.is_discarded()) return std::nullopt;
      return world;
    }
  }
  // Reached when the value ends before the depth is back at 0, as with a document cut short.
  return std::nullopt;
}

size_t strokeCount(const nlohmann::json& world) {
  auto strokes = world.find("strokes");
  return strokes != world.end() && strokes->is_array() ? strokes->size() : 0;
}

// Runs `read` on every IndexedDB database file of the web view under `home`, opened read-only.
template <typename Read>
void eachDatabase(const fs::path& home, Read read) {
  std::error_code ec;
  for (auto it =
           fs::recursive_directory_iterator(home / ".local/share", fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {  // a file that went away while listing
      ec.clear();
      continue;
    }
    if (it->path().filename() != "IndexedDB.sqlite3") continue;
    sqlite3* db = nullptr;
    std::string uri = "file:" + it->path().string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      // The program may be writing at the same moment, so a locked database is retried for up to 2
      // seconds before a query gives up.
      sqlite3_busy_timeout(db, 2000);
      read(db);
    }
    sqlite3_close(db);
  }
}

}  // namespace

int storedRecords(const fs::path& home, const std::string& store) {
  int count = 0;
  eachDatabase(home, [&](sqlite3* db) {
    std::vector<sqlite3_int64> ids;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, name FROM ObjectStoreInfo", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(rows, 1);
        if (name && store == reinterpret_cast<const char*>(name)) ids.push_back(sqlite3_column_int64(rows, 0));
      }
    }
    // A failed prepare leaves `rows` null, which finalize accepts, so this needs no branch and the
    // variable can be reused below.
    sqlite3_finalize(rows);
    if (ids.empty()) return;
    // A plain scan: the key column's collation is the web view's own.
    if (sqlite3_prepare_v2(db, "SELECT objectStoreID FROM Records", -1, &rows, nullptr) == SQLITE_OK) {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        sqlite3_int64 id = sqlite3_column_int64(rows, 0);
        for (auto want : ids) count += id == want;
      }
    }
    sqlite3_finalize(rows);
  });
  return count;
}

std::optional<nlohmann::json> checkpointedWorld(const fs::path& home) {
  std::optional<nlohmann::json> best;
  eachDatabase(home, [&](sqlite3* db) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM Records", -1, &rows, nullptr) == SQLITE_OK) {
      // The key is matched as UTF-16 bytes, low byte first: 7 letters of 2 bytes make 14. The
      // length is passed because the text would otherwise stop at its first zero byte.
      const std::string current("c\0u\0r\0r\0e\0n\0t\0", 14);
      while (sqlite3_step(rows) == SQLITE_ROW) {
        std::string key(static_cast<const char*>(sqlite3_column_blob(rows, 0)), sqlite3_column_bytes(rows, 0));
        if (key.find(current) == std::string::npos) continue;
        std::string value(static_cast<const char*>(sqlite3_column_blob(rows, 1)), sqlite3_column_bytes(rows, 1));
        auto world = worldIn(value);
        // The strict comparison keeps the first of two equally full worlds, and a world without
        // strokes is still taken when none is held yet.
        if (world && (!best || strokeCount(*world) > strokeCount(*best))) best = std::move(world);
      }
    }
    sqlite3_finalize(rows);
  });
  return best;
}

int strokesOf(const nlohmann::json& world, const std::string& material) {
  int n = 0;
  if (auto strokes = world.find("strokes"); strokes != world.end() && strokes->is_array()) {
    // The object test comes first because `value` throws on anything that is not an object; a
    // stroke without a material compares as empty text.
    for (const auto& stroke : *strokes) n += stroke.is_object() && stroke.value("material", "") == material;
  }
  return n;
}

int checkpointedRivers(const fs::path& home) {
  auto world = checkpointedWorld(home);
  return world ? strokesOf(*world, "river") : -1;
}

std::vector<std::string> libraryWorlds(const fs::path& home) {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code passed, a missing folder gives an empty list instead of an exception. The
  // names come in whatever order the directory yields them.
  for (const auto& entry : fs::directory_iterator(home / "Vorn" / "Worlds", ec))
    if (entry.path().extension() == ".vorn") names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace vorn::testing
