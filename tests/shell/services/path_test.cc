/*
 * Tests how path parts are joined, first by calling the function directly and then through the
 * commands, which also resolve the home folder by name.
 */
#include "shell/services/path/PathService.h"

#include <gtest/gtest.h>

#include "tests/shell/services/CommandHarness.h"

namespace vorn::shell::path {
namespace {

TEST(PathJoin, JoinsLikeAFileSystemPath) {
  struct Case {
    std::vector<std::string> parts;
    std::string joined;
  };
  // A later part that starts with a slash replaces what came before, so "/Vorn/" discards
  // "/home/u/". Empty parts are skipped, and repeated or closing slashes go, except for the root
  // itself. ".." is kept as written.
  const Case cases[] = {
      {{"/home/u", "Vorn", "Worlds"}, "/home/u/Vorn/Worlds"},
      {{"/home/u/", "/Vorn/", "Worlds/"}, "/Vorn/Worlds"},
      {{"/home/u", "", "Vorn"}, "/home/u/Vorn"},
      {{"/home/u", "Vorn//Worlds"}, "/home/u/Vorn/Worlds"},
      {{"/home/u", "../x"}, "/home/u/../x"},
      {{"/"}, "/"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(join(c.parts), c.joined);
}

TEST(PathService, ResolvesTheHomeFolderAndRefusesOthers) {
  PathService service("/home/painter");
  testing::CommandHarness harness;
  service.registerCommands(harness.sink());
  EXPECT_EQ(harness.invoke("resolve_directory", {{"directory", "home"}}).value(), "/home/painter");
  EXPECT_FALSE(harness.invoke("resolve_directory", {{"directory", "root"}}).ok());
  EXPECT_EQ(harness.invoke("join", {{"paths", {"/home/painter", "Vorn"}}}).value(), "/home/painter/Vorn");
  // One number among the strings spoils the whole list, and the error names the argument.
  auto bad = harness.invoke("join", {{"paths", {"/a", 3}}});
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("`paths`"), std::string::npos);
}

}  // namespace
}  // namespace vorn::shell::path
