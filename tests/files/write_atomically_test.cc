/*
 * Runs writeAtomically on real folders under the test's temporary directory and looks at what is
 * left: the file's text, its mode and the names beside it. The failure cases provoke genuine
 * system errors, then check that the old target is whole and that no temporary file stays behind.
 * Each test uses a folder name of its own, emptied first, so the listings hold only what that test
 * made.
 */
#include "files/writeAtomically.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorn::files {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const char* name) {
  auto dir = fs::path(testing::TempDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  // Hidden files are listed too, so a leftover temporary file shows up even if its name starts
  // with a dot. The iteration order is unspecified, hence the sort.
  for (const auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

mode_t modeOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  // Keeps the permission, set-id and sticky bits and drops the file type, so the result compares
  // directly with a value such as 0600.
  return st.st_mode & 07777;
}

TEST(WriteAtomically, CreatesOrReplacesTheFileAndLeavesNothingElse) {
  auto dir = freshDir("atomic-replace");
  auto file = dir / "world.json";
  // The returned error is false when there is none, so ASSERT_FALSE means the write succeeded.
  ASSERT_FALSE(writeAtomically(file, "first", 0600));
  EXPECT_EQ(contents(file), "first");
  EXPECT_EQ(modeOf(file), 0600u);
  ASSERT_FALSE(writeAtomically(file, std::string(100000, 'x')));
  EXPECT_EQ(contents(file), std::string(100000, 'x'));
  EXPECT_EQ(names(dir), std::vector<std::string>{"world.json"});
}

TEST(WriteAtomically, KeepsTheModeOfTheFileItReplaces) {
  auto dir = freshDir("atomic-mode");
  auto file = dir / "tool.sh";
  std::ofstream(file) << "old";
  // chmod sets the mode exactly, whereas a mode given at creation passes through the umask: 077
  // would turn 0751 into 0700. The value differs from the 0600 requested below, so the two cannot
  // be confused.
  ASSERT_EQ(::chmod(file.c_str(), 0751), 0);
  ASSERT_FALSE(writeAtomically(file, "new", 0600));
  EXPECT_EQ(contents(file), "new");
  EXPECT_EQ(modeOf(file), 0751u);
}

TEST(WriteAtomically, AFailedRenameLeavesTheTargetAndNoTemporaryFile) {
  auto dir = freshDir("atomic-rename-fails");
  // A file cannot be renamed over a directory, which gives EISDIR after the text has been
  // prepared. The inner folder shows that the target was not emptied.
  fs::create_directories(dir / "folder" / "inside");
  auto err = writeAtomically(dir / "folder", "text");
  EXPECT_EQ(err.value(), EISDIR);
  EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
  EXPECT_EQ(names(dir), std::vector<std::string>{"folder"});
}

TEST(WriteAtomically, AFailedWriteKeepsTheOldFileWholeAndRemovesTheTemporaryFile) {
  auto dir = freshDir("atomic-write-fails");
  auto file = dir / "world.json";
  std::ofstream(file) << "the old world";
  // A file-size limit makes the write itself fail, as a full disk would.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the write return EFBIG.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. At most 16 of the 4096
  // bytes fit.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto err = writeAtomically(file, std::string(4096, 'n'));
  // The limit holds for the whole process, so it is lifted before the checks, which may write
  // output of their own.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(err.value(), EFBIG);
  EXPECT_EQ(contents(file), "the old world");
  EXPECT_EQ(names(dir), std::vector<std::string>{"world.json"});
}

TEST(WriteAtomically, ReportsAMissingFolder) {
  auto dir = freshDir("atomic-no-folder");
  EXPECT_EQ(writeAtomically(dir / "absent" / "file", "x").value(), ENOENT);
  EXPECT_FALSE(fs::exists(dir / "absent"));
}

}  // namespace
}  // namespace vorn::files
