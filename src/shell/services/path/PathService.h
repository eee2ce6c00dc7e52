#pragma once
// The path commands ("plugin:path|..."). Main thread; they touch no disk.
//
//   resolve_directory {directory: "home"} -> the folder's absolute path
//   join              {paths: [text]}     -> the parts joined by "/"

#include <string>
#include <string_view>
#include <vector>

#include "shell/services/CommandSink.h"

namespace vorn::shell::path {

inline constexpr std::string_view serviceName = "path";

// Joins like a file system path: empty parts are skipped, a part that starts
// with "/" starts over, and no separator is doubled. ".." is kept as written;
// the file scopes resolve it.
std::string join(const std::vector<std::string>& parts);

class PathService {
 public:
  explicit PathService(std::string home);
  void registerCommands(const services::AddCommand& add);

 private:
  std::string home_;
};

}  // namespace vorn::shell::path
