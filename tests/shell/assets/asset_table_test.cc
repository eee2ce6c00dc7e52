/*
 * Checks the table of frontend files embedded in the program against the built frontend folder,
 * together with the lookup, decompression and content type functions around it. Tests of the
 * embedded files share a fixture that skips them when the table is empty, and they read contents
 * through one helper that looks a path up and decompresses it. The other tests need nothing
 * embedded: they use paths that must not be found, a made-up stream, or names alone.
 */
#include "shell/assets/AssetTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace vorn::shell {
namespace {

namespace fs = std::filesystem;

// An unknown path and a failed decompression both give an empty string, so a test has to tell
// these from a file that is really empty.
std::string served(const std::string& path) {
  const Asset* a = embeddedAssets().find(path);
  if (!a) return {};
  auto bytes = decompress(*a);
  return bytes ? bytes.value() : std::string();
}

class EmbeddedAssets : public testing::Test {
 protected:
  void SetUp() override {
    if (embeddedAssets().all().empty()) GTEST_SKIP() << "development build: nothing embedded";
  }
};

TEST_F(EmbeddedAssets, HoldsEveryFileOfTheBuiltFrontendByteForByte) {
  std::set<std::string> keys;
  for (const auto& a : embeddedAssets().all()) keys.insert(std::string(a.path));
  std::set<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(VORN_TEST_DIST_DIR)) {
    if (!e.is_regular_file()) continue;
    auto key = "/" + fs::relative(e.path(), VORN_TEST_DIST_DIR).generic_string();
    files.insert(key);
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream raw;
    raw << in.rdbuf();
    EXPECT_EQ(served(key), raw.str()) << key;
  }
  // The set comparison catches what the loop cannot: an embedded file that is no longer on disk,
  // and an empty file missing from the table, for which served() gives "" just as the disk does.
  EXPECT_EQ(keys, files);
}

TEST_F(EmbeddedAssets, HoldsEveryAssetThatThePageAndItsScriptsName) {
  std::string page = served("/index.html");
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("id=\"root\""), std::string::npos);

  std::set<std::string> named;
  std::regex attr(R"re((?:src|href)="(/[^"?]+)[^"]*")re");  // the query of "?v=2" is not part of the path
  for (std::sregex_iterator it(page.begin(), page.end(), attr), end; it != end; ++it) named.insert((*it)[1]);
  bool script = false, style = false;
  for (const auto& n : named) {
    script |= n.starts_with("/assets/index-") && n.ends_with(".js");
    style |= n.starts_with("/assets/index-") && n.ends_with(".css");
  }
  EXPECT_TRUE(script && style);

  // Scripts name their chunks and files by bare file names beside them.
  std::regex file(R"re(["'`/]((?:assets/)?([A-Za-z0-9_.-]+-[A-Za-z0-9_-]{8}\.(?:js|css|ttf))))re");
  for (const auto& a : embeddedAssets().all()) {
    if (!std::string(a.path).ends_with(".js")) continue;
    std::string js = served(std::string(a.path));
    for (std::sregex_iterator it(js.begin(), js.end(), file), end; it != end; ++it) {
      // Group 2 is the bare file name, so "assets/chunk-AbCd1234.js" and "chunk-AbCd1234.js" both
      // become "/assets/chunk-AbCd1234.js".
      named.insert("/assets/" + (*it)[2].str());
    }
  }
  bool font = false;
  for (const auto& n : named) {
    EXPECT_NE(embeddedAssets().find(n), nullptr) << n << " is named but not embedded";
    font |= n.starts_with("/assets/Allura-Regular-") && n.ends_with(".ttf");
  }
  EXPECT_TRUE(font) << "the page does not reference the script font";
  for (const char* fixed :
       {"/favicon.ico", "/favicon.svg", "/vorn.svg", "/apple-touch-icon.png", "/licenses/Allura-OFL.txt"}) {
    EXPECT_NE(embeddedAssets().find(fixed), nullptr) << fixed;
  }
}

TEST_F(EmbeddedAssets, ServesTheTwoLeafIconsAsIdenticalBytes) {
  auto svg = served("/vorn.svg");
  ASSERT_FALSE(svg.empty());
  EXPECT_EQ(svg, served("/favicon.svg"));
  EXPECT_NE(svg.find("f5f3e9"), std::string::npos);
}

// Lookup is by exact key. Nothing is normalised: "/assets/../index.html" is not resolved, and
// letter case, a query or a trailing slash each make a different path.
TEST(AssetTable, AnswersNothingForUnknownOrClimbingPaths) {
  for (const char* p : {"/nope.html", "", "index.html", "/../index.html", "/assets/../index.html", "/INDEX.HTML",
                        "/index.html?x=1", "/index.html/"}) {
    EXPECT_EQ(embeddedAssets().find(p), nullptr) << p;
  }
}

TEST(AssetTable, RefusesADamagedStream) {
  static const unsigned char junk[] = {1, 2, 3, 4, 5};
  Asset a{"/x.js", junk, sizeof junk, 10};
  EXPECT_FALSE(decompress(a).ok());
}

// The extension is matched without regard to case. A dot in a folder name does not count, so
// "/dir.d/file" gets the same fallback type as an unknown extension.
TEST(ContentTypes, FollowTheExtension) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/index-AbCd1234.js", "text/javascript"},
      {"/assets/index-x.css", "text/css"},
      {"/vorn.svg", "image/svg+xml"},
      {"/favicon.ico", "image/x-icon"},
      {"/apple-touch-icon.png", "image/png"},
      {"/assets/Allura-Regular-x.ttf", "font/ttf"},
      {"/licenses/Allura-OFL.txt", "text/plain"},
      {"/UPPER.PNG", "image/png"},
      {"/no-extension", "application/octet-stream"},
      {"/dir.d/file", "application/octet-stream"},
      {"/x.unknown", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace vorn::shell
