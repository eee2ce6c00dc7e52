/*
 * Keeps accounts, token hashes and gift records in SQLite through one connection that all public
 * calls share under one mutex. open() must succeed before the other calls, as it makes the
 * connection and the tables. A call takes the lock, prepares a Statement, binds, steps and copies
 * the rows out before the lock goes. Changes of several steps run inside a Transaction, so an
 * early return undoes them all. The private helpers exec(), insertGift() and gifts() take no lock
 * themselves and count on the caller holding it.
 */
#include "SqliteStore.h"

#include <iostream>

#include "TextRules.h"

namespace vorn::server {

namespace {

// Run at every open; IF NOT EXISTS leaves present tables as they are, so a column added here does
// not reach a database already made. accounts.key and gifts.recipient_key hold the lower-case form
// used for matching, while name and recipient keep the spelling given.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  key TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  password TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tokens (
  hash TEXT PRIMARY KEY,
  user TEXT NOT NULL,
  made INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tokens_by_user ON tokens(user, made);
CREATE TABLE IF NOT EXISTS gifts (
  id TEXT PRIMARY KEY,
  giver TEXT NOT NULL,
  recipient TEXT NOT NULL,
  recipient_key TEXT NOT NULL,
  message TEXT NOT NULL,
  name TEXT NOT NULL,
  preview TEXT NOT NULL,
  sent_at TEXT NOT NULL,
  sent_ms INTEGER NOT NULL,
  size INTEGER NOT NULL,
  delivered INTEGER NOT NULL,
  arrival INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS gifts_by_recipient ON gifts(recipient_key, delivered, arrival);
CREATE INDEX IF NOT EXISTS gifts_by_giver ON gifts(giver, arrival);
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

// One prepared statement, finalised when it goes.
class Statement {
 public:
  // A failed prepare leaves ok_ false, which makes the later binds and steps do nothing, so
  // callers need to check only once, at the end.
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so a temporary such as the
    // result of lowerAscii() may be bound. Parameters count from 1, result columns from 0.
    ok_ = ok_ && sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    return *this;
  }
  Statement& bind(int i, std::int64_t value) {
    ok_ = ok_ && sqlite3_bind_int64(s_, i, value) == SQLITE_OK;
    return *this;
  }
  // True while a row is there; false at the end or on failure (see ok()).
  bool step() {
    if (!ok_) return false;
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ok_ = false;
    return false;
  }
  bool run() {
    // The row answer is dropped on purpose: a write ends without a row, so success shows in ok_
    // alone.
    step();
    return ok_;
  }
  bool ok() const { return ok_; }
  std::string text(int column) const {
    // The text must be fetched before its byte count, as fetching may convert the value. A NULL
    // column reads as an empty string.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s_, column))) : std::string();
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(s_, column); }

 private:
  sqlite3_stmt* s_ = nullptr;
  bool ok_ = false;
};

// A transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {
    // IMMEDIATE takes the write lock at the start, so a wait for another writer happens here and
    // not halfway through the changes.
    begun_ = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    if (begun_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool begun() const { return begun_; }
  bool commit() {
    if (!begun_) return false;
    // Cleared first so that the destructor does not roll back a second time; a failed commit is
    // rolled back just below.
    begun_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

 private:
  sqlite3* db_;
  bool begun_ = false;
};

// The order is shared: readGift() reads these by position and insertGift() binds them in the same
// sequence, so all three must change together.
constexpr const char* giftColumns =
    "id, giver, recipient, message, name, preview, sent_at, sent_ms, size, delivered, arrival";

GiftRow readGift(const Statement& s) {
  GiftRow g;
  g.id = s.text(0);
  g.from = s.text(1);
  g.to = s.text(2);
  g.message = s.text(3);
  g.name = s.text(4);
  g.preview = s.text(5);
  g.sentAt = s.text(6);
  g.sentMs = s.integer(7);
  g.size = s.integer(8);
  g.delivered = s.integer(9) != 0;
  g.order = s.integer(10);
  return g;
}

}  // namespace

SqliteStore::~SqliteStore() {
  if (db_) sqlite3_close_v2(db_);
}

bool SqliteStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqliteStore::open(const std::filesystem::path& file, std::string& problem) {
  std::lock_guard lock(mutex_);
  // NOMUTEX turns off SQLite's own locking of the connection, which leaves mutex_ as what keeps
  // threads apart.
  int rc =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails, and the reason is read from
    // it; it is null only when memory ran out.
    problem = "the database " + file.string() + " cannot be opened: " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON") ||
      !exec(schema)) {
    problem = "the database " + file.string() + " cannot be used: " + sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

std::optional<AccountRow> SqliteStore::account(std::string_view name) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT name, password FROM accounts WHERE key = ?");
  s.bind(1, lowerAscii(name));
  if (!s.step()) return std::nullopt;
  return AccountRow{s.text(0), s.text(1)};
}

bool SqliteStore::addAccount(const std::string& name, const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "INSERT OR IGNORE INTO accounts(key, name, password) VALUES(?, ?, ?)");
  s.bind(1, lowerAscii(name)).bind(2, name).bind(3, passwordHash);
  // A taken name is ignored without an error, so the change count tells a new account (1) from an
  // existing one (0). The count belongs to the connection and must be read under the same lock.
  return s.run() && sqlite3_changes(db_) == 1;
}

bool SqliteStore::setPassword(std::string_view name, const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "UPDATE accounts SET password = ? WHERE key = ?");
  s.bind(1, passwordHash).bind(2, lowerAscii(name));
  return s.run() && sqlite3_changes(db_) == 1;
}

std::optional<std::vector<std::string>> SqliteStore::addToken(const std::string& hash, const std::string& user,
                                                              std::size_t keep) {
  std::lock_guard lock(mutex_);
  // Declared before the statements, so on an early return they are finalised first and the
  // rollback comes last.
  Transaction t(db_);
  if (!t.begun()) return std::nullopt;
  // made is a rising counter and not a time: the first token gets 1, and each later one gets one
  // more than the highest present.
  Statement add(db_,
                "INSERT INTO tokens(hash, user, made) VALUES(?, ?, (SELECT IFNULL(MAX(made), 0) + 1 FROM tokens))");
  if (!add.bind(1, hash).bind(2, user).run()) return std::nullopt;
  std::vector<std::string> dropped;
  // Skips the newest `keep` tokens and lists the rest; LIMIT -1 means no limit and is there
  // because OFFSET needs a LIMIT. With keep = 2 and made values 5, 4, 3, 1, the hashes of 3 and 1
  // are dropped.
  Statement old(db_, "SELECT hash FROM tokens WHERE user = ? ORDER BY made DESC LIMIT -1 OFFSET ?");
  old.bind(1, user).bind(2, static_cast<std::int64_t>(keep));
  while (old.step()) dropped.push_back(old.text(0));
  // The loop also ends on an error, so without this check a partial list would pass for a full
  // one.
  if (!old.ok()) return std::nullopt;
  for (const auto& h : dropped) {
    Statement gone(db_, "DELETE FROM tokens WHERE hash = ?");
    if (!gone.bind(1, h).run()) return std::nullopt;
  }
  if (!t.commit()) return std::nullopt;
  return dropped;
}

std::optional<std::string> SqliteStore::tokenUser(const std::string& hash) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT user FROM tokens WHERE hash = ?");
  s.bind(1, hash);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

bool SqliteStore::removeToken(const std::string& hash) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "DELETE FROM tokens WHERE hash = ?");
  return s.bind(1, hash).run() && sqlite3_changes(db_) == 1;
}

bool SqliteStore::insertGift(const GiftRow& g, bool orIgnore) {
  // The eleven shared columns plus recipient_key make the twelve placeholders. With orIgnore a
  // gift whose id is already kept is skipped and still counts as success.
  std::string sql = std::string(orIgnore ? "INSERT OR IGNORE" : "INSERT") + " INTO gifts(" + giftColumns +
                    ", recipient_key) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  Statement s(db_, sql.c_str());
  s.bind(1, g.id).bind(2, g.from).bind(3, g.to).bind(4, g.message).bind(5, g.name).bind(6, g.preview);
  s.bind(7, g.sentAt).bind(8, g.sentMs).bind(9, g.size).bind(10, std::int64_t{g.delivered ? 1 : 0});
  s.bind(11, g.order).bind(12, lowerAscii(g.to));
  return s.run();
}

bool SqliteStore::addGift(const GiftRow& gift) {
  std::lock_guard lock(mutex_);
  return insertGift(gift, false);
}

std::optional<GiftRow> SqliteStore::gift(std::string_view id) {
  std::lock_guard lock(mutex_);
  std::string sql = std::string("SELECT ") + giftColumns + " FROM gifts WHERE id = ?";
  Statement s(db_, sql.c_str());
  s.bind(1, id);
  if (!s.step()) return std::nullopt;
  return readGift(s);
}

// `where` is pasted into the SQL and must be a fixed text with one placeholder; outside values go
// in through `key`.
std::vector<GiftRow> SqliteStore::gifts(const char* where, const std::string& key) {
  std::string sql = std::string("SELECT ") + giftColumns + " FROM gifts WHERE " + where + " ORDER BY arrival";
  Statement s(db_, sql.c_str());
  s.bind(1, key);
  std::vector<GiftRow> out;
  while (s.step()) out.push_back(readGift(s));
  return out;
}

std::vector<GiftRow> SqliteStore::waitingFor(const std::string& recipient) {
  std::lock_guard lock(mutex_);
  return gifts("recipient_key = ? AND delivered = 0", lowerAscii(recipient));
}

std::vector<GiftRow> SqliteStore::sentBy(const std::string& giver) {
  std::lock_guard lock(mutex_);
  // The giver is matched in its exact spelling, unlike the recipient.
  return gifts("giver = ?", giver);
}

std::size_t SqliteStore::waitingCount(const std::string& recipient) {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT COUNT(*) FROM gifts WHERE recipient_key = ? AND delivered = 0");
  s.bind(1, lowerAscii(recipient));
  return s.step() ? static_cast<std::size_t>(s.integer(0)) : 0;
}

std::size_t SqliteStore::givenSince(const std::string& giver, std::int64_t sinceMs) {
  std::lock_guard lock(mutex_);
  // Strictly later: with sinceMs = 1000, a gift sent at 1000 is not counted and one at 1001 is.
  Statement s(db_, "SELECT COUNT(*) FROM gifts WHERE giver = ? AND sent_ms > ?");
  s.bind(1, giver).bind(2, sinceMs);
  return s.step() ? static_cast<std::size_t>(s.integer(0)) : 0;
}

std::optional<std::vector<std::string>> SqliteStore::markDelivered(const std::string& id, std::size_t keep) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  if (!t.begun()) return std::nullopt;
  Statement mark(db_, "UPDATE gifts SET delivered = 1 WHERE id = ?");
  if (!mark.bind(1, id).run()) return std::nullopt;
  std::vector<std::string> dropped;
  // The giver is looked up from the gift just marked. Only delivered records are counted and
  // dropped, so gifts still waiting are kept however many there are. An unknown id marks nothing
  // and drops nothing.
  Statement old(db_,
                "SELECT id FROM gifts WHERE delivered = 1 AND giver = (SELECT giver FROM gifts WHERE id = ?) "
                "ORDER BY arrival DESC LIMIT -1 OFFSET ?");
  old.bind(1, id).bind(2, static_cast<std::int64_t>(keep));
  while (old.step()) dropped.push_back(old.text(0));
  if (!old.ok()) return std::nullopt;
  for (const auto& gone : dropped) {
    Statement d(db_, "DELETE FROM gifts WHERE id = ?");
    if (!d.bind(1, gone).run()) return std::nullopt;
  }
  if (!t.commit()) return std::nullopt;
  return dropped;
}

std::int64_t SqliteStore::nextGiftOrder() {
  std::lock_guard lock(mutex_);
  // An empty table gives -1 + 1 = 0. The number is not reserved: it moves on only once a gift
  // carrying it is stored.
  Statement s(db_, "SELECT IFNULL(MAX(arrival), -1) + 1 FROM gifts");
  return s.step() ? s.integer(0) : 0;
}

bool SqliteStore::imported() {
  std::lock_guard lock(mutex_);
  Statement s(db_, "SELECT 1 FROM meta WHERE key = 'json-imported'");
  return s.step();
}

bool SqliteStore::importRecords(const ImportedRecords& records) {
  std::lock_guard lock(mutex_);
  Transaction t(db_);
  if (!t.begun()) return false;
  for (const auto& name : records.users) {
    Statement s(db_, "INSERT OR IGNORE INTO accounts(key, name, password) VALUES(?, ?, '')");
    if (!s.bind(1, lowerAscii(name)).bind(2, name).run()) return false;
  }
  // Inserting in list order gives rising made values, so the oldest imported token is also the
  // first that addToken() later forgets.
  for (const auto& token : records.tokens) {
    Statement s(
        db_,
        "INSERT OR IGNORE INTO tokens(hash, user, made) VALUES(?, ?, (SELECT IFNULL(MAX(made), 0) + 1 FROM tokens))");
    if (!s.bind(1, token.hash).bind(2, token.user).run()) return false;
  }
  for (const auto& g : records.gifts)
    if (!insertGift(g, true)) return false;
  // Written in the same transaction as the records, so the mark cannot stand without them, and a
  // failed import can be run again.
  if (!exec("INSERT OR REPLACE INTO meta(key, value) VALUES('json-imported', '1')")) return false;
  return t.commit();
}

}  // namespace vorn::server
