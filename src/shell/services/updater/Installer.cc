#include "shell/services/updater/Installer.h"

#include <cstdio>
#include <cstring>

#include "files/writeAtomically.h"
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
    // Said where the user's logs see it, like every other refusal of the shell.
    std::fprintf(stderr, "vorn: refused the update package: %s\n", verified.error().c_str());
    std::fflush(stderr);
    return Error{"the update was not installed: " + verified.error()};
  }
  if (executablePath.empty() || executablePath.front() != '/') {
    return Error{"the installed program's path is not known"};
  }

  // Written beside the program under a fresh name that is never a link, then
  // renamed over it; the owner can always run it.
  if (auto err = files::writeAtomically(executablePath, package, 0755, 0700)) {
    return osError("cannot install the update over", executablePath, err.value());
  }
  return okStatus();
}

}  // namespace vorn::shell::updater
