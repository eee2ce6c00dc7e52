#pragma once
// An asset table made at run time from files in memory, for programs that
// serve a probe page instead of the embedded frontend. Main thread.

#include <map>
#include <string>

#include "shell/assets/AssetTable.h"

namespace vorn::testing {

// URL path ("/index.html") -> the file's bytes. The table lives until the
// process ends.
const shell::AssetTable& packAssets(const std::map<std::string, std::string>& files);

}  // namespace vorn::testing
