#pragma once
// The Store in one SQLite database file, with write-ahead logging and full syncs so that a
// change that was answered survives the process being killed. Any thread: calls are
// serialised by one lock.

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <string>

#include "Store.h"

namespace vorn::server {

class SqliteStore final : public Store {
 public:
  ~SqliteStore() override;

  // Opens or makes the database; false with the reason otherwise.
  bool open(const std::filesystem::path& file, std::string& problem);

  std::optional<AccountRow> account(std::string_view name) override;
  bool addAccount(const std::string& name, const std::string& passwordHash) override;
  bool setPassword(std::string_view name, const std::string& passwordHash) override;
  std::optional<std::vector<std::string>> addToken(const std::string& hash, const std::string& user,
                                                   std::size_t keep) override;
  std::optional<std::string> tokenUser(const std::string& hash) override;
  bool removeToken(const std::string& hash) override;
  bool addGift(const GiftRow& gift) override;
  std::optional<GiftRow> gift(std::string_view id) override;
  std::vector<GiftRow> waitingFor(const std::string& recipient) override;
  std::vector<GiftRow> sentBy(const std::string& giver) override;
  std::size_t waitingCount(const std::string& recipient) override;
  std::size_t givenSince(const std::string& giver, std::int64_t sinceMs) override;
  std::optional<std::vector<std::string>> markDelivered(const std::string& id, std::size_t keep) override;
  std::int64_t nextGiftOrder() override;
  bool imported() override;
  bool importRecords(const ImportedRecords& records) override;

 private:
  bool exec(const char* sql);
  bool insertGift(const GiftRow& gift, bool orIgnore);
  std::vector<GiftRow> gifts(const char* sql, const std::string& key);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace vorn::server
