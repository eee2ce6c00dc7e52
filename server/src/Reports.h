#pragma once
// Issue reports and feature requests, each kept as one JSON file in the data folder's
// "reports" folder. Main (io) thread.

#include <chrono>
#include <deque>
#include <filesystem>
#include <string_view>

#include "Config.h"
#include "Gifts.h"

namespace vorn::server {

class Reports {
 public:
  Reports(std::filesystem::path dataDir, const Limits& limits);

  // Answers {"ok": true} or {"ok": false, "error": ...} with its status.
  Answer post(std::string_view body);

 private:
  std::filesystem::path dir_;
  const Limits& limits_;
  std::deque<std::chrono::steady_clock::time_point> recent_;
};

}  // namespace vorn::server
