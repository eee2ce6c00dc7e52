#pragma once
// Blocking HTTP GET with libsoup, for a worker thread (each call makes its own
// session). Update traffic only: https, or http to loopback. Never on the main
// thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "shell/core/Result.h"

namespace vorn::shell::updater {

struct FetchLimits {
  unsigned timeoutSeconds = 30;  // inactivity time-out of the connection
  uint64_t maxBytes = 0;         // a larger body fails the fetch
};

struct FetchEvents {
  // Once, when the headers arrived; the length when the server gave one.
  std::function<void(std::optional<uint64_t> contentLength)> started;
  std::function<void(size_t chunkLength)> progress;
};

// The whole body of a 2xx answer; another status is an error.
Result<std::string> httpGet(const std::string& url, const FetchLimits& limits, const FetchEvents& events = {});

}  // namespace vorn::shell::updater
