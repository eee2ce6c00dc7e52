#include "shell/services/updater/Installer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/services/updater/Minisign.h"

namespace vorn::shell::updater {
namespace {

Error osError(std::string_view what, const std::string& path, int err) {
  return Error{std::string(what) + " " + path + ": " + std::strerror(err)};
}

}  // namespace

Status installPackage(std::string_view package, std::string_view signatureBase64, std::string_view publicKeyBase64,
                      const std::string& executablePath) {
  if (publicKeyBase64.empty()) return Error{"no update public key is configured: updates cannot be installed"};
  if (package.empty()) return Error{"the update package is empty"};
  if (auto verified = verifyMinisign(package, signatureBase64, publicKeyBase64); !verified) {
    return Error{"the update was not installed: " + verified.error()};
  }
  if (executablePath.empty() || executablePath.front() != '/') {
    return Error{"the installed program's path is not known"};
  }

  struct stat old {};
  mode_t mode = 0755;
  if (::stat(executablePath.c_str(), &old) == 0) mode = (old.st_mode & 07777) | 0700;
  std::string temp = executablePath + ".update-" + std::to_string(getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0700);
  if (fd < 0) return osError("cannot write the update beside", executablePath, errno);
  std::string_view rest = package;
  int err = 0;
  while (!rest.empty() && err == 0) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno != EINTR) err = errno;
    if (n > 0) rest.remove_prefix(static_cast<size_t>(n));
  }
  if (err == 0 && fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), executablePath.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return osError("cannot install the update over", executablePath, err);
  }
  return okStatus();
}

}  // namespace vorn::shell::updater
