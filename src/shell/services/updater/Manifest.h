#pragma once
// The update manifest at the configured endpoint:
//   {"version": "1.2.0", "notes": "...", "pub_date": "2026-01-01T00:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://...", "signature": "<base64 of the .minisig file>"}}}
// Any thread.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/Result.h"

namespace vorn::shell::updater {

inline constexpr std::string_view platformKey = "linux-x86_64";

struct Manifest {
  std::string version;
  std::string notes;    // empty when absent
  std::string pubDate;  // empty when absent
  std::string url;      // the package
  std::string signature;
  nlohmann::json raw;
};

Result<Manifest> parseManifest(std::string_view text);

// The manifest when its version is strictly newer than `current`, none when it
// is not, an error when either version does not parse.
Result<std::optional<Manifest>> newerManifest(std::string_view text, std::string_view current);

// Update traffic goes over https only; plain http is allowed to loopback
// (127.0.0.1, ::1, localhost) for local runs and tests.
Status checkTransport(std::string_view url);

}  // namespace vorn::shell::updater
