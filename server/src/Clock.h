#pragma once
// The server's one source of time, so that rates, time-outs and stamps can be driven by a
// test. Any thread.

#include <chrono>
#include <memory>
#include <string>

namespace vorn::server {

class Clock {
 public:
  using Steady = std::chrono::steady_clock;
  virtual ~Clock() = default;
  // For rates and time-outs.
  virtual Steady::time_point now() const = 0;
  // For stamps people read and the giver's daily count.
  virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

// The machine's own clocks.
std::shared_ptr<const Clock> systemClock();

// A wall time as "YYYY-MM-DDTHH:MM:SS.mmmZ" in UTC.
std::string utcText(std::chrono::system_clock::time_point when);

// Milliseconds since the epoch.
long long epochMs(std::chrono::system_clock::time_point when);

}  // namespace vorn::server
