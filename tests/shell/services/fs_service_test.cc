/*
 * Runs the file commands through a command harness on real files in a temporary home folder and
 * compares the answers with what is on disk afterwards. A command's path passes the file scope
 * before the file system is touched, so refusals are tested beside results. Bytes travel in two
 * forms: as base64 inside the JSON, or raw when the invocation carries a body. The later tests
 * cover links, overlong paths, named pipes and oversized files, where a careless read could
 * follow, block or never end.
 */
#include "shell/services/fs/FsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/shell/services/UpdaterFixtures.h"

#include "tests/shell/services/CommandHarness.h"
#include "tests/shell/services/TempHome.h"

namespace vorn::shell::fs {
namespace {

using testing::base64;
using testing::fixture;
using testing::slurp;

using testing::CommandHarness;
using testing::TempHome;

class FsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { service.registerCommands(harness.sink()); }

  // Invokes without a body, which selects the base64 form. Tests of the raw form call the harness
  // directly and pass a body.
  Result<Json> run(const std::string& command, Json args) { return harness.invoke(command, std::move(args)); }

  TempHome home;
  // Takes the path of `home` while the fixture is built, so it has to be declared after it.
  FsService service{std::make_shared<FileScope>(scopeTableOf(config::generateContext()), home.path())};
  CommandHarness harness;
};

TEST_F(FsServiceTest, RefusesOutOfScopePathsWithTheScopeError) {
  home.write("notes.txt", "secret");
  auto r = run("read_text_file", {{"path", home / "notes.txt"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "forbidden path: " + (home / "notes.txt"));
  // "eA==" is valid base64 for "x", so the path is the one thing that can be refused here.
  auto w = run("write_file", {{"path", home / "Vorn/../notes.txt"}, {"data", "eA=="}});
  ASSERT_FALSE(w.ok());
  EXPECT_TRUE(w.error().starts_with("forbidden path"));
  // An error alone would not prove that the file was left untouched.
  EXPECT_EQ(slurp(home / "notes.txt"), "secret");
}

TEST_F(FsServiceTest, MissingOrMistypedArgumentsNameTheKey) {
  auto r = run("write_file", {{"path", home / "Vorn/a.vorn"}});
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("`data`"), std::string::npos);
  // The space and the exclamation mark are outside the base64 alphabet. The whole text has to be
  // decoded before a file is created, or a failed call would leave an empty or partial one, which
  // the last check rules out.
  auto bad = run("write_file", {{"path", home / "Vorn/a.vorn"}, {"data", "not base64!"}});
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("base64"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(home / "Vorn/a.vorn"));
}

TEST_F(FsServiceTest, WritesExactBytesAndReadsThemBack) {
  // Nothing exists below the home folder yet, so `recursive` has to create Vorn and Worlds on the
  // way to Gifts. The write that follows depends on Worlds being there.
  ASSERT_TRUE(run("mkdir", {{"path", home / "Vorn/Worlds/Gifts"}, {"recursive", true}}).ok());
  // "\x00\xff\x10" as base64
  ASSERT_TRUE(run("write_file", {{"path", home / "Vorn/Worlds/a.bin"}, {"data", "AP8Q"}}).ok());
  // The length is given because the first byte is NUL and a plain literal would compare as empty.
  // The bytes 00 ff 10 split into the six-bit values 0, 15, 60 and 16, which are A, P, 8 and Q.
  EXPECT_EQ(slurp(home / "Vorn/Worlds/a.bin"), std::string("\x00\xff\x10", 3));
  auto back = run("read_file", {{"path", home / "Vorn/Worlds/a.bin"}});
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value(), "AP8Q");
}

TEST_F(FsServiceTest, TheBytePathWritesTheBodyAndAnswersRawBytesWithinTheSameScope) {
  std::string bytes("\0\xff\x10 body", 8);
  auto body = std::make_shared<const std::string>(bytes);
  ASSERT_TRUE(run("mkdir", {{"path", home / "Vorn"}, {"recursive", true}}).ok());
  // The content is the body itself, so the arguments carry only the path and no `data` key.
  auto wrote = harness.invoke("write_file", {{"path", home / "Vorn/b.bin"}}, body);
  ASSERT_TRUE(wrote.ok()) << wrote.error();
  // A read has nothing to send, but the presence of a body, even an empty one, is what asks for a
  // binary answer in place of base64 text.
  auto read = harness.invoke("read_file", {{"path", home / "Vorn/b.bin"}}, std::make_shared<const std::string>());
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(read.value().is_binary());
  EXPECT_EQ(std::string(read.value().get_binary().begin(), read.value().get_binary().end()), bytes);
  // The JSON path still answers base64 for the same file.
  EXPECT_EQ(run("read_file", {{"path", home / "Vorn/b.bin"}}).value(), "AP8QIGJvZHk=");

  // The raw form must pass the same scope check as the JSON form; otherwise sending a body would
  // be a way around it.
  auto outside = harness.invoke("write_file", {{"path", home / "notes.txt"}}, body);
  ASSERT_FALSE(outside.ok());
  EXPECT_FALSE(std::filesystem::exists(home / "notes.txt"));
  EXPECT_FALSE(harness.invoke("read_file", {{"path", "/etc/hostname"}}, std::make_shared<const std::string>()).ok());
}

TEST_F(FsServiceTest, ReplacingAFileKeepsItsModeAndLeavesNoTemporaryFile) {
  home.write("Vorn/w.vorn", "old");
  // Group and others get no access, which a newly created file would normally not match, so a mode
  // that is not carried over shows up below.
  chmod((home / "Vorn/w.vorn").c_str(), 0600);
  ASSERT_TRUE(run("write_file", {{"path", home / "Vorn/w.vorn"}, {"data", "bmV3"}}).ok());
  EXPECT_EQ(slurp(home / "Vorn/w.vorn"), "new");
  struct stat st {};
  stat((home / "Vorn/w.vorn").c_str(), &st);
  // The mask drops the file type bits and leaves only the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Counts the folder's entries: one is the saved file, and a temporary file left beside it would
  // make two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home / "Vorn"), {}), 1);
}

TEST_F(FsServiceTest, AFailedWriteLeavesTheOldFileWhole) {
  home.write("Vorn/w.vorn", "old");
  // A folder that bears the target's name cannot be replaced by a file, which is the first way for
  // a write to fail.
  std::filesystem::create_directories(home / "Vorn/dir.vorn");
  auto r = run("write_file", {{"path", home / "Vorn/dir.vorn"}, {"data", "bmV3"}});
  EXPECT_FALSE(r.ok());
  // The second way: without write permission on the folder, no new name can be created in it or
  // moved over an old one.
  chmod((home / "Vorn").c_str(), 0500);
  auto locked = run("write_file", {{"path", home / "Vorn/w.vorn"}, {"data", "bmV3"}});
  // Restored before anything is asserted, since a folder without write permission cannot be
  // emptied when the temporary home is removed.
  chmod((home / "Vorn").c_str(), 0700);
  // Root is not bound by permission bits, so the write may succeed then. The old content is
  // therefore compared only when the write did fail.
  if (geteuid() != 0) {
    EXPECT_FALSE(locked.ok());
  }
  if (!locked.ok()) {
    EXPECT_EQ(slurp(home / "Vorn/w.vorn"), "old");
  }
}

TEST_F(FsServiceTest, ReadTextFileRefusesBytesThatAreNotUtf8) {
  // The bytes c3 a4 are one letter in UTF-8 and have to come back unchanged; the byte ff in the
  // next file occurs in no UTF-8 text.
  home.write("Desktop/ok.vorn", "{\"name\":\"L\xc3\xa4ke\"}");
  home.write("Desktop/bad.vorn", "{\"name\":\"\xff\"}");
  auto ok = run("read_text_file", {{"path", home / "Desktop/ok.vorn"}});
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(ok.value(), "{\"name\":\"L\xc3\xa4ke\"}");
  auto bad = run("read_text_file", {{"path", home / "Desktop/bad.vorn"}});
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("UTF-8"), std::string::npos);
}

TEST_F(FsServiceTest, ListsStatsRenamesRemovesAndTellsExistence) {
  home.write("Vorn/Worlds/Lake.vorn", "{}");
  home.write("Vorn/Worlds/Gifts/g.vorn", "{}");
  auto list = run("read_dir", {{"path", home / "Vorn/Worlds"}});
  ASSERT_TRUE(list.ok()) << list.error();
  // Two entries, although three names exist below this folder: g.vorn inside Gifts is not listed,
  // so the listing does not descend.
  ASSERT_EQ(list.value().size(), 2u);
  // Compares by name, because a folder listing has no promised order.
  for (const auto& e : list.value()) {
    EXPECT_EQ(e["isFile"].get<bool>(), e["name"] == "Lake.vorn");
    EXPECT_EQ(e["isDirectory"].get<bool>(), e["name"] == "Gifts");
  }

  auto st = run("stat", {{"path", home / "Vorn/Worlds/Lake.vorn"}});
  ASSERT_TRUE(st.ok());
  // The file holds "{}", which is two bytes.
  EXPECT_EQ(st.value()["size"], 2);
  // The time is in milliseconds. A value in seconds would be a thousand times smaller and fall
  // below this bound.
  EXPECT_GT(st.value()["mtime"].get<double>(), 1.6e12);

  ASSERT_TRUE(
      run("rename", {{"oldPath", home / "Vorn/Worlds/Lake.vorn"}, {"newPath", home / "Vorn/Worlds/lake.vorn"}}).ok());
  EXPECT_EQ(run("exists", {{"path", home / "Vorn/Worlds/lake.vorn"}}).value(), true);
  EXPECT_EQ(run("exists", {{"path", home / "Vorn/Worlds/Lake.vorn"}}).value(), false);
  // The old path is inside the library, so the refusal comes from the new one: both ends of a
  // rename are checked.
  EXPECT_FALSE(run("rename", {{"oldPath", home / "Vorn/Worlds/lake.vorn"}, {"newPath", home / "lake.vorn"}}).ok());

  EXPECT_FALSE(run("remove", {{"path", home / "Vorn/Worlds/Gifts"}}).ok());  // not empty
  ASSERT_TRUE(run("remove", {{"path", home / "Vorn/Worlds/Gifts"}, {"recursive", true}}).ok());
  EXPECT_FALSE(std::filesystem::exists(home / "Vorn/Worlds/Gifts"));
  // Removing what is already gone is an error and not a silent success, and the system's own
  // wording is passed on.
  auto gone = run("remove", {{"path", home / "Vorn/Worlds/Gifts"}});
  ASSERT_FALSE(gone.ok());
  EXPECT_NE(gone.error().find("No such file"), std::string::npos);
}

TEST_F(FsServiceTest, CommandsOnANameActOnALinkItselfNotItsTarget) {
  home.write("Vorn/Worlds/Lake.vorn", "lake");
  home.write("outside.txt", "keep me");
  namespace stdfs = std::filesystem;
  // One link leads to a file inside the library, one to a file outside it and one to nothing.
  stdfs::create_symlink(home / "Vorn/Worlds/Lake.vorn", home / "Vorn/Worlds/to-lake");
  stdfs::create_symlink(home / "outside.txt", home / "Vorn/to-outside");
  stdfs::create_symlink(home / "Vorn/nothing-here", home / "Vorn/dangling");

  // Describes the link itself, as lstat does: `isFile` is false although the target is a regular
  // file.
  auto st = run("stat", {{"path", home / "Vorn/Worlds/to-lake"}});
  ASSERT_TRUE(st.ok()) << st.error();
  EXPECT_TRUE(st.value()["isSymlink"].get<bool>());
  EXPECT_FALSE(st.value()["isFile"].get<bool>());
  auto target = run("stat", {{"path", home / "Vorn/Worlds/Lake.vorn"}});
  ASSERT_TRUE(target.ok());
  EXPECT_FALSE(target.value()["isSymlink"].get<bool>());

  // A link inside the library that leads outside or nowhere is still a name in the library.
  for (const char* name : {"Vorn/to-outside", "Vorn/dangling", "Vorn/Worlds/to-lake"}) {
    auto there = run("exists", {{"path", home / name}});
    ASSERT_TRUE(there.ok()) << name << ": " << there.error();
    EXPECT_EQ(there.value(), true) << name;
  }
  EXPECT_EQ(run("exists", {{"path", home / "Vorn/no-such"}}).value(), false);

  // Only the link gets the new name; Lake.vorn keeps both its place and its content.
  ASSERT_TRUE(
      run("rename", {{"oldPath", home / "Vorn/Worlds/to-lake"}, {"newPath", home / "Vorn/Worlds/to-pond"}}).ok());
  EXPECT_TRUE(stdfs::is_symlink(home / "Vorn/Worlds/to-pond"));
  EXPECT_EQ(slurp(home / "Vorn/Worlds/Lake.vorn"), "lake");

  ASSERT_TRUE(run("remove", {{"path", home / "Vorn/to-outside"}}).ok());
  ASSERT_TRUE(run("remove", {{"path", home / "Vorn/dangling"}}).ok());
  // `recursive` must not carry the removal through the link to what it points at.
  ASSERT_TRUE(run("remove", {{"path", home / "Vorn/Worlds/to-pond"}, {"recursive", true}}).ok());
  // Asks for the status of the link itself. A plain exists() follows links and would answer false
  // for the dangling one even if it were still there.
  EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(home / "Vorn/to-outside")));
  EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(home / "Vorn/dangling")));
  EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(home / "Vorn/Worlds/to-pond")));
  EXPECT_EQ(slurp(home / "outside.txt"), "keep me");
  EXPECT_EQ(slurp(home / "Vorn/Worlds/Lake.vorn"), "lake");

  // Reading and writing still follow a link, so one that leads out stays out of reach.
  stdfs::create_symlink(home / "outside.txt", home / "Vorn/out.vorn");
  // The name lies in the library, but reading goes by the resolved target, which does not.
  EXPECT_FALSE(run("read_file", {{"path", home / "Vorn/out.vorn"}}).ok());
}

TEST_F(FsServiceTest, RefusesAPathLongerThanTheSystemAllows) {
  // Grows by two characters a turn to about 60000, far beyond the 4096 bytes Linux allows for a
  // path. The length has to be refused up front with one fixed message, whichever command was
  // called.
  std::string deep = home / "Vorn";
  while (deep.size() < 60000) deep += "/a";
  for (const char* command : {"exists", "stat", "remove", "read_dir"}) {
    auto r = run(command, {{"path", deep}});
    ASSERT_FALSE(r.ok()) << command;
    EXPECT_EQ(r.error(), "forbidden path: path is longer than the system allows") << command;
  }
  // A long path within the limit is still resolved.
  std::string fits = home / "Vorn";
  while (fits.size() < 4000) fits += "/a";
  // This path ends at 4000 or 4001 characters, so it is looked up as usual, and a missing file is
  // answered with false and not with an error.
  EXPECT_EQ(run("exists", {{"path", fits}}).value(), false);
}

// Opens a named pipe for writing and closes it again, so that a reader stuck on
// it (only in a broken service) gets its end of file and the worker can stop.
struct PipeRelease {
  std::string path;
  ~PipeRelease() {
    // Without O_NONBLOCK, opening the write end would wait for a reader. With it the call fails at
    // once when nobody is reading, and the negative descriptor is skipped.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
};

TEST_F(FsServiceTest, ANamedPipeInTheLibraryIsRefusedAndASaveAfterItCompletes) {
  std::filesystem::create_directories(home / "Vorn/Worlds");
  std::string pipe = home / "Vorn/Worlds/x.vorn";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Created once the pipe exists, and as a local it is destroyed before the fixture's members, so
  // a stuck reader is released before the service is torn down.
  PipeRelease release{pipe};

  // A plain open of a pipe for reading waits until somebody writes. The service has to notice the
  // file type without being caught in that wait.
  for (const char* command : {"read_text_file", "read_file"}) {
    auto read = run(command, {{"path", pipe}});
    ASSERT_FALSE(read.ok()) << command;
    EXPECT_NE(read.error().find("not a regular file"), std::string::npos) << command << ": " << read.error();
  }
  // Comes after the reads on purpose: a job still stuck on the pipe would show up here as a save
  // that does not finish.
  auto saved = run("write_file", {{"path", home / "Vorn/Worlds/Lake.vorn"}, {"data", base64("{\"lake\":1}")}});
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(slurp(home / "Vorn/Worlds/Lake.vorn"), "{\"lake\":1}");
  auto listed = run("read_dir", {{"path", home / "Vorn/Worlds"}});
  ASSERT_TRUE(listed.ok()) << listed.error();
  // The pipe and the saved file. The pipe is still listed, and no temporary file remains.
  EXPECT_EQ(listed.value().size(), 2u);
}

TEST_F(FsServiceTest, RefusesAFilePastTheReadLimitBeforeReadingIt) {
  std::string big = home / "Vorn/Worlds/Big.vorn";
  home.write("Vorn/Worlds/Big.vorn", "");
  ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(maxReadBytes) + 1), 0);  // sparse: nothing to read in
  for (const char* command : {"read_text_file", "read_file"}) {
    auto read = run(command, {{"path", big}});
    ASSERT_FALSE(read.ok()) << command;
    EXPECT_NE(read.error().find("larger than 32 MiB"), std::string::npos) << command << ": " << read.error();
  }

  home.write("Vorn/Worlds/Ten.vorn", "0123456789");
  struct Case {
    uint64_t limit;
    bool read;
  };
  // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9. Zero is a real
  // limit and does not mean unlimited.
  for (auto c : {Case{10, true}, Case{11, true}, Case{9, false}, Case{0, false}}) {
    auto r = ops::readBytes(home / "Vorn/Worlds/Ten.vorn", c.limit);
    EXPECT_EQ(r.ok(), c.read) << c.limit;
    if (r.ok()) EXPECT_EQ(r.value(), "0123456789");
  }
  // This device reports no size and delivers bytes without end, so a size check alone would let it
  // through; the file type has to stop it.
  auto device = ops::readBytes("/dev/zero", maxReadBytes);
  ASSERT_FALSE(device.ok());
  EXPECT_NE(device.error().find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace vorn::shell::fs
