// The program's own start-up around a probe page instead of the frontend, so
// one build serves every run of the services window test. The test's
// environment gives the page and the updater's server and key:
//   VORN_PROBE_PAGE             the page's file, served as /index.html
//   VORN_PROBE_UPDATER_SERVER   "http://127.0.0.1:<port>"
//   VORN_PROBE_UPDATER_PUBKEY   base64 of a minisign public-key file

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "PackedAssets.h"
#include "config/Context.h"
#include "lib/run.h"

int main() {
  const char* page = std::getenv("VORN_PROBE_PAGE");
  const char* server = std::getenv("VORN_PROBE_UPDATER_SERVER");
  const char* key = std::getenv("VORN_PROBE_UPDATER_PUBKEY");
  if (!page || !server || !key) {
    std::fprintf(
        stderr,
        "services probe: VORN_PROBE_PAGE, VORN_PROBE_UPDATER_SERVER and VORN_PROBE_UPDATER_PUBKEY are needed\n");
    return 2;
  }
  std::ifstream in(page, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "services probe: cannot read %s\n", page);
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto& assets = vorn::testing::packAssets({{"/index.html", text.str()}});
  std::string endpoint = std::string(server) + "/vorn/latest.json";
  std::string pubkey = key;
  vorn_lib::run(assets, [&] {
    auto context = vorn::config::generateContext();
    context.updater.endpoints = {endpoint};
    context.updater.pubkey = pubkey;
    return context;
  });
  return 0;
}
