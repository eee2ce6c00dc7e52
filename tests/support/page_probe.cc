// The program's own start-up serving a built probe page instead of the
// frontend: every file under the folder VORN_PROBE_DIR (its index.html first
// of all) is served at its path below the folder, so one build serves any page.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "PackedAssets.h"
#include "config/Context.h"
#include "lib/run.h"

int main() {
  namespace fs = std::filesystem;
  const char* dir = std::getenv("VORN_PROBE_DIR");
  std::error_code ec;
  if (!dir || !fs::is_regular_file(fs::path(dir) / "index.html", ec)) {
    std::fprintf(stderr, "page probe: VORN_PROBE_DIR must name a folder with an index.html\n");
    return 2;
  }
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files["/" + fs::relative(entry.path(), dir).generic_string()] = bytes.str();
  }
  vorn_lib::run(vorn::testing::packAssets(files), vorn::config::generateContext);
  return 0;
}
