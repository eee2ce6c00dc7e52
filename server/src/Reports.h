#pragma once
// Issue reports and feature requests, each kept as one JSON file in the data folder's
// "reports" folder. Any thread: calls are serialised by one lock.

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "Clock.h"
#include "Config.h"
#include "Gifts.h"

namespace vorn::server {

class Reports {
 public:
  Reports(std::filesystem::path dataDir, const Limits& limits, std::shared_ptr<const Clock> clock);

  // Answers {"ok": true} or {"ok": false, "error": ...} with its status.
  Answer post(std::string_view body);

 private:
  std::filesystem::path dir_;
  const Limits& limits_;
  std::shared_ptr<const Clock> clock_;
  std::mutex mutex_;
  std::deque<Clock::Steady::time_point> recent_;
};

}  // namespace vorn::server
