// The real program for the update window test: its updater reads the manifest of the
// test's server and trusts the test's key, both given by the environment, and its
// version is the program's own unless the executable ends with the line
// "vorn-test-version <version>" (how the test makes a newer package of this program).
//   VORN_TEST_UPDATER_SERVER   "http://127.0.0.1:<port>"
//   VORN_TEST_UPDATER_PUBKEY   base64 of a minisign public-key file

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "config/Context.h"
#include "lib/run.h"
#include "shell/assets/AssetTable.h"

namespace {

std::string versionOfExecutable(const std::string& fallback) {
  constexpr std::streamoff tailBytes = 64;
  std::ifstream in("/proc/self/exe", std::ios::binary | std::ios::ate);
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size < tailBytes) return fallback;
  std::string tail(static_cast<size_t>(tailBytes), '\0');
  in.seekg(size - tailBytes);
  if (!in.read(tail.data(), tailBytes) || tail.back() != '\n') return fallback;
  const std::string mark = "\nvorn-test-version ";
  auto at = tail.rfind(mark, tail.size() - 2);
  if (at == std::string::npos) return fallback;
  return tail.substr(at + mark.size(), tail.size() - at - mark.size() - 1);
}

}  // namespace

int main() {
  const char* server = std::getenv("VORN_TEST_UPDATER_SERVER");
  const char* key = std::getenv("VORN_TEST_UPDATER_PUBKEY");
  if (!server || !key) {
    std::fprintf(stderr, "update test program: VORN_TEST_UPDATER_SERVER and VORN_TEST_UPDATER_PUBKEY are needed\n");
    return 2;
  }
  std::string endpoint = std::string(server) + "/vorn/latest.json";
  std::string pubkey = key;
  vorn_lib::run(vorn::shell::embeddedAssets(), [&] {
    auto context = vorn::config::generateContext();
    context.identity.version = versionOfExecutable(context.identity.version);
    std::fprintf(stderr, "vorn test program: version %s\n", context.identity.version.c_str());
    std::fflush(stderr);
    context.updater.endpoints = {endpoint};
    context.updater.pubkey = pubkey;
    return context;
  });
  return 0;
}
