/*
 * Checks which paths a file command may touch, using a table of commands and glob patterns built
 * from the generated configuration and applied to a temporary home folder. A check answers either
 * the resolved path or an error, so the tests look at the verdict and at the normalised result.
 * The fixture puts real files and symbolic links on disk, because the outcome depends on where
 * links lead. A grant widens one scope object while it lives, and the glob matcher is tested on
 * plain strings at the end.
 */
#include "shell/services/fs/FileScope.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/shell/services/TempHome.h"

namespace vorn::shell::fs {
namespace {

using testing::TempHome;

class FileScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home.write("Vorn/Worlds/Lake.vorn", "{}");
    home.write("Vorn/Catalog/catalog.json", "{}");
    home.write("notes.txt", "secret");
    home.write("Pictures/shot.png", "png");
    home.write("Desktop/gift.vorn", "{}");
    std::filesystem::create_directories(home / "outside");
    // Three links whose names lie inside the library while their targets lie outside: a folder, a
    // file and a path that does not exist. A failed assert here keeps the test body from running,
    // so no case is judged without its link.
    ASSERT_EQ(symlink((home / "outside").c_str(), (home / "Vorn/escape").c_str()), 0);
    ASSERT_EQ(symlink((home / "notes.txt").c_str(), (home / "Vorn/notes-link").c_str()), 0);
    ASSERT_EQ(symlink((home / "nowhere/new.txt").c_str(), (home / "Vorn/dangling").c_str()), 0);
  }

  bool allowed(const std::string& command, const std::string& path) { return scope.check(command, path).ok(); }

  TempHome home;
  // Has to stay below `home`, whose path it takes while the fixture is being built.
  FileScope scope{scopeTableOf(config::generateContext()), home.path()};
};

TEST_F(FileScopeTest, RefusesPathsThatClimbOutOrAreNotPlain) {
  struct Case {
    const char* what;
    std::string command;
    std::string path;
  };
  // Each case has its own reason to fail. Worlds/../../notes.txt, for example, steps up twice from
  // a real folder and lands in the home folder. The NUL strings are built with explicit lengths:
  // "/tmp/a", the NUL and "b.vorn" make 13 characters, where a plain literal would end at
  // "/tmp/a". System calls stop at the NUL too, so without a refusal the name that was checked and
  // the name that was opened would differ.
  const Case cases[] = {
      {"climbs out of the library with ..", "read_file", home / "Vorn/../.bashrc"},
      {"climbs out after a real folder", "write_file", home / "Vorn/Worlds/../../notes.txt"},
      {"tilde is not expanded: relative", "read_file", "~/Vorn/../.bashrc"},
      {"relative path", "read_file", "Vorn/Worlds/Lake.vorn"},
      {"empty path", "exists", ""},
      {"NUL byte", "read_file", home / "Vorn/Worlds/Lake.vorn" + std::string(1, '\0') + ".txt"},
      {"NUL byte in a world name", "read_text_file", std::string("/tmp/a\0b.vorn", 13)},
      {"folder link out of the library", "write_file", home / "Vorn/escape/x.txt"},
      {"file link out of the library", "read_file", home / "Vorn/notes-link"},
      {"dangling link would create outside", "write_file", home / "Vorn/dangling"},
      {"prefix that only looks like the library", "read_file", home / "VornX/a"},
      {"home folder itself", "read_dir", home.path()},
  };
  for (const auto& c : cases) {
    auto r = scope.check(c.command, c.path);
    EXPECT_FALSE(r.ok()) << c.what;
    if (!r.ok()) {
      // The prefix is part of the contract, so a failure of another kind does not count as a
      // refusal.
      EXPECT_TRUE(r.error().starts_with("forbidden path")) << c.what << ": " << r.error();
    }
  }
}

TEST_F(FileScopeTest, FollowsThePerCommandTable) {
  struct Case {
    std::string command;
    std::string path;
    bool allowed;
  };
  // The same file can be allowed for one command and refused for another, so each row names both.
  // A trailing slash, "/./" and "//" are evened out before the patterns are applied, and a target
  // that does not exist yet can still be allowed, as mkdir needs. A command without an entry in
  // the table is refused even for a world file in the library.
  const Case cases[] = {
      {"read_text_file", home / "Desktop/gift.vorn", true},           // a world file anywhere
      {"read_text_file", "/tmp/elsewhere/any.vorn", true},            // even where nothing exists yet
      {"read_text_file", home / "notes.txt", false},                  // a text file in the home folder
      {"read_text_file", home / "Vorn/Catalog/catalog.json", false},  // library, but not a world file
      {"write_file", home / "Vorn/Catalog/catalog.json", true},       // the catalogue
      {"write_file", home / "Vorn/Catalog/catalog.json.tmp", true},
      {"write_file", home / "Desktop/new.vorn", true},
      {"write_file", home / "Pictures/shot.png", false},  // an image elsewhere
      {"read_file", home / "Desktop/gift.vorn", false},   // read_file keeps to the library
      {"mkdir", home / "Vorn/Worlds/Gifts", true},
      {"mkdir", home / "Vorn", true},
      {"read_dir", home / "Vorn/Worlds/", true},
      {"rename", home / "Vorn/Worlds/./Lake.vorn", true},
      {"remove", home / "Desktop/gift.vorn", false},
      {"stat", home / "Vorn/Worlds/Lake.vorn", true},
      {"exists", home / "Vorn//Outgoing", true},
      {"unknown_command", home / "Vorn/Worlds/Lake.vorn", false},
  };
  for (const auto& c : cases) EXPECT_EQ(allowed(c.command, c.path), c.allowed) << c.command << " " << c.path;
}

TEST_F(FileScopeTest, AnswersTheResolvedPath) {
  // "." and the doubled slash drop out and "Worlds/.." cancels, which leaves
  // Vorn/Worlds/Lake.vorn.
  auto r = scope.check("read_file", home / "Vorn/./Worlds//../Worlds/Lake.vorn");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.value(), home / "Vorn/Worlds/Lake.vorn");
  // None of a, b and c exists, so the disk cannot settle the ".."; "b/.." still cancels and gives
  // Vorn/a/c.
  auto missing = scope.check("mkdir", home / "Vorn/a/b/../c");
  ASSERT_TRUE(missing.ok());
  EXPECT_EQ(missing.value(), home / "Vorn/a/c");
}

TEST_F(FileScopeTest, AGrantCoversThePickedPathOnly) {
  std::string shot = home / "Pictures/export.png";
  EXPECT_FALSE(allowed("write_file", shot));
  // A grant is not tied to a command: after it the path can be written and read. Paths are
  // normalised before they are compared with it, so the detour through ".." below still matches.
  scope.grant(shot);
  EXPECT_TRUE(allowed("write_file", shot));
  EXPECT_TRUE(allowed("read_file", home / "Pictures/../Pictures/export.png"));
  EXPECT_FALSE(allowed("write_file", home / "Pictures/other.png"));
  EXPECT_FALSE(allowed("read_dir", home / "Pictures"));
  // The grant is an exact path and not a prefix, so nothing below it is covered.
  EXPECT_FALSE(allowed("write_file", shot + "/x"));
}

TEST_F(FileScopeTest, ALibraryThatIsItselfALinkStillMatches) {
  TempHome other;
  std::filesystem::create_directories(other / "disk/Vorn/Worlds");
  // The patterns say Vorn under the home folder, while paths resolve to disk/Vorn. Both sides have
  // to be brought to the same form, or a library kept on another disk would refuse everything. The
  // last check shows that the rest of that disk stays closed.
  ASSERT_EQ(symlink((other / "disk/Vorn").c_str(), (other / "Vorn").c_str()), 0);
  FileScope linked(scopeTableOf(config::generateContext()), other.path());
  EXPECT_TRUE(linked.check("mkdir", other / "Vorn/Worlds/Gifts").ok());
  EXPECT_FALSE(linked.check("mkdir", other / "disk/elsewhere").ok());
}

TEST(FileScopeOfTheConfiguration, FollowsWhatTheConfigurationSays) {
  TempHome home;
  home.write("Desktop/gift.vorn", "{}");
  home.write("Vorn/catalog.json", "{}");
  auto context = config::generateContext();
  FileScope shipped(scopeTableOf(context), home.path());
  EXPECT_TRUE(shipped.check("read_text_file", home / "Desktop/gift.vorn").ok());
  EXPECT_TRUE(shipped.check("write_file", home / "Vorn/catalog.json").ok());

  // World files only inside the library, and no writing at all: the scopes change with it.
  context.fileScopes = {config::FileScope{{"read_text_file", "read_file"}, {"$HOME/Vorn/**"}}};
  FileScope narrowed(scopeTableOf(context), home.path());
  EXPECT_FALSE(narrowed.check("read_text_file", home / "Desktop/gift.vorn").ok());
  // The generated table refuses a catalogue file to this command; the new pattern covers whatever
  // is in the library, so it passes here.
  EXPECT_TRUE(narrowed.check("read_text_file", home / "Vorn/catalog.json").ok());
  // No scope in the changed context names write_file, and that alone refuses it.
  EXPECT_FALSE(narrowed.check("write_file", home / "Vorn/catalog.json").ok());

  // A command named by two scopes gets the patterns of both.
  context.fileScopes = {config::FileScope{{"stat"}, {"$HOME/Vorn"}}, config::FileScope{{"stat"}, {"$HOME/Desktop/*"}}};
  // Each of the first two paths matches a different one of the two patterns. The third matches
  // neither, because "$HOME/Vorn" without stars means the folder itself and not its content.
  FileScope joined(scopeTableOf(context), home.path());
  EXPECT_TRUE(joined.check("stat", home / "Vorn").ok());
  EXPECT_TRUE(joined.check("stat", home / "Desktop/gift.vorn").ok());
  EXPECT_FALSE(joined.check("stat", home / "Vorn/catalog.json").ok());
}

TEST(GlobMatches, StarsStayWithinOneNameAndDoubleStarsCrossFolders) {
  // The double star may also stand for nothing, as here, where the file lies directly under the
  // root.
  EXPECT_TRUE(globMatches("**/*.vorn", "/a.vorn"));
  EXPECT_TRUE(globMatches("**/*.vorn", "/x/y/z.vorn"));
  // The pattern has to cover the whole path, so ".vorn" on a folder in the middle, or as the start
  // of a longer extension, is not enough.
  EXPECT_FALSE(globMatches("**/*.vorn", "/x/y.vorn/z"));
  EXPECT_FALSE(globMatches("**/*.vorn", "/x/y.vornx"));
  EXPECT_TRUE(globMatches("/h/Vorn/**", "/h/Vorn/a/b"));
  EXPECT_TRUE(globMatches("/h/Vorn/**", "/h/Vorn"));
  EXPECT_FALSE(globMatches("/h/Vorn/**", "/h/Vornish/a"));
  EXPECT_TRUE(globMatches("/h/?orn", "/h/Vorn"));
}

}  // namespace
}  // namespace vorn::shell::fs
