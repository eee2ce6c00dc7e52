#pragma once
// The update manifest "latest.json" and the packages it names, served from the updates
// folder given on the command line. Packages are reached as "/vorn/updates/<file name>".
// Main (io) thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Config.h"
#include "Gifts.h"

namespace vorn::server {

class Updates {
 public:
  Updates(std::filesystem::path dir, const Limits& limits);

  // The manifest as it stands when it has the expected shape: {version, notes, pub_date,
  // platforms: {"linux-x86_64": {url, signature}}}; 404 without one, 500 when malformed.
  Answer manifest() const;

  // A package file directly inside the folder, or nothing for any other name.
  std::optional<std::filesystem::path> package(std::string_view name) const;

  // Empty when the folder holds a good manifest, else what is wrong (for the start-up log).
  std::string problem() const;

 private:
  std::filesystem::path dir_;
  const Limits& limits_;
};

}  // namespace vorn::server
