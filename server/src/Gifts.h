#pragma once
// Worlds given from one user to another: kept in the data folder until the recipient
// reports them received, then only their record stays for the giver's sent list.
// Main (io) thread.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Accounts.h"
#include "Config.h"

namespace vorn::server {

struct Answer {
  int status = 200;
  std::string body;  // JSON text
};

class Gifts {
 public:
  // `notify` tells a user's live connections a notice ("gift-waiting", "gift-delivered").
  Gifts(std::filesystem::path dataDir, const Limits& limits, const Accounts& accounts,
        std::function<void(std::string_view user, std::string_view type)> notify);

  bool load(std::string& problem);

  Answer give(const std::string& user, std::string_view body);
  Answer waiting(const std::string& user) const;
  Answer fetch(const std::string& user, std::string_view id) const;
  Answer received(const std::string& user, std::string_view id);
  Answer sent(const std::string& user) const;

 private:
  struct Record {
    std::string id, from, to, message, name, preview, sentAt;
    std::int64_t sentMs = 0;  // ms since the epoch, for the giver's daily count
    std::size_t size = 0;     // UTF-8 bytes of the world
    bool delivered = false;
    std::uint64_t order = 0;  // arrival order
  };

  std::filesystem::path metaPath(const std::string& id) const;
  std::filesystem::path worldPath(const std::string& id) const;
  bool saveMeta(const Record& r) const;
  void pruneSent(const std::string& giver);
  const Record* find(std::string_view id) const;
  std::vector<const Record*> ordered() const;

  std::filesystem::path dir_;
  const Limits& limits_;
  const Accounts& accounts_;
  std::function<void(std::string_view, std::string_view)> notify_;
  std::map<std::string, Record> gifts_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace vorn::server
