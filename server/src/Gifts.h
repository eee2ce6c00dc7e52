#pragma once
// Worlds given from one user to another: the world text kept as a file in the data folder
// until the recipient reports it received, its record in the store, where it stays for
// the giver's sent list. Any thread: calls are serialised by one lock.

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Accounts.h"
#include "Clock.h"
#include "Config.h"
#include "Store.h"

namespace vorn::server {

struct Answer {
  int status = 200;
  std::string body;  // JSON text
};

class Gifts {
 public:
  // `notify` tells a user's live connections a notice ("gift-waiting", "gift-delivered").
  Gifts(std::filesystem::path dataDir, const Limits& limits, Store& store, const Accounts& accounts,
        std::shared_ptr<const Clock> clock, std::function<void(std::string_view user, std::string_view type)> notify);

  // Makes the gifts folder; false with the reason otherwise.
  bool load(std::string& problem);

  Answer give(const std::string& user, std::string_view body);
  Answer waiting(const std::string& user);
  Answer fetch(const std::string& user, std::string_view id);
  Answer received(const std::string& user, std::string_view id);
  Answer sent(const std::string& user);

 private:
  std::filesystem::path worldPath(const std::string& id) const;

  std::filesystem::path dir_;
  const Limits& limits_;
  Store& store_;
  const Accounts& accounts_;
  std::shared_ptr<const Clock> clock_;
  std::function<void(std::string_view, std::string_view)> notify_;
  std::mutex mutex_;
};

}  // namespace vorn::server
