/*
 * Hands out one shared clock backed by the machine, and turns wall times into epoch milliseconds
 * and UTC text. The text is built from that same millisecond count, so both drop anything finer.
 */
#include "Clock.h"

#include <ctime>

namespace vorn::server {

namespace {

class SystemClock final : public Clock {
 public:
  Steady::time_point now() const override { return Steady::now(); }
  std::chrono::system_clock::time_point wallNow() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

std::shared_ptr<const Clock> systemClock() {
  static const auto clock = std::make_shared<const SystemClock>();
  return clock;
}

long long epochMs(std::chrono::system_clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

std::string utcText(std::chrono::system_clock::time_point when) {
  long long ms = epochMs(when);
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[64];
  std::size_t n = std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  // Adding 1000 and cutting the first digit keeps leading zeros: 7 ms gives "1007", then "007".
  std::string millis = std::to_string(1000 + ms % 1000).substr(1);
  return std::string(date, n) + "." + millis + "Z";
}

}  // namespace vorn::server
