/*
 * Fills a temporary file in the target's own folder and renames it over the target, since a rename
 * replaces in one step only within a file system. Contents and mode are synced before the rename,
 * so the name does not move to data that is still unwritten. Once the temporary file is open,
 * failures meet in one place that unlinks it and returns the saved errno.
 */
#include "files/writeAtomically.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace vorn::files {
namespace {

// The default argument reads errno at the call; a code saved earlier is passed in when later calls
// may have changed errno.
std::error_code lastError(int err = errno) { return {err, std::system_category()}; }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the data: 4 of 10 bytes leaves 6 for the next round.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string tempNameBeside(const std::string& path) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  auto slash = path.rfind('/');
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(rng()));
  // With no slash, npos + 1 wraps to 0, so the folder part is empty and a.txt becomes
  // .a.txt.vorn-write- plus 16 hex digits.
  return path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".vorn-write-" + suffix;
}

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::error_code writeAtomically(const std::string& path, std::string_view bytes, mode_t newMode, mode_t addedMode) {
  struct stat old {};
  bool replacing = ::stat(path.c_str(), &old) == 0;

  std::string temp;
  int fd = -1;
  // A name taken by someone else is skipped, never opened.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = tempNameBeside(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, newMode | addedMode);
    if (fd < 0 && errno != EEXIST) return lastError();
  }
  if (fd < 0) return lastError();

  // The fchmod is needed because the umask trimmed the mode given to open.
  bool ok =
      writeAll(fd, bytes) && (!replacing || ::fchmod(fd, (old.st_mode & 07777) | addedMode) == 0) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return lastError(err);
  }
  // The rename itself lasts once the folder is synced; a folder that cannot be
  // opened for that still holds the new file.
  int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace vorn::files
