/*
 * Claims a folder through a non-blocking flock on a descriptor that the object keeps open. The
 * lock file stays on disk afterwards; its presence alone blocks nobody.
 */
#include "FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorn::server {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::take(const std::filesystem::path& folder, std::string& problem) {
  auto file = folder / "vorn-server.lock";
  // O_CLOEXEC: a child started by the server must not keep the folder after the server ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    problem = "the lock file " + file.string() + " cannot be opened: " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close() may overwrite errno.
    int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK)
      problem = "the data folder " + folder.string() +
                " is in use by another vorn-server; stop that one first "
                "or give this one another --data folder";
    else
      problem = "the data folder " + folder.string() + " cannot be locked: " + std::strerror(why);
    return false;
  }
  // The former lock goes only once the new one is held, so a failed call keeps it. Taking the same
  // folder twice fails, as flock treats the second open as a rival.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace vorn::server
