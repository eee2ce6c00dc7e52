/*
 * Decides whether a downloaded package may replace the installed program, and replaces it if so.
 * The signature is checked first and yields the trusted comment, the comment yields a version, and
 * that version is held against the offered and the running one. The file is written only after
 * these checks and the path check have passed. Each step returns its error as text, and the first
 * failure ends the installation.
 */
#include "shell/services/updater/Installer.h"

#include <cstdio>
#include <cstring>

#include "files/writeAtomically.h"
#include "shell/services/updater/Minisign.h"
#include "shell/services/updater/Version.h"

namespace vorn::shell::updater {
namespace {

Error osError(std::string_view what, const std::string& path, int err) {
  return Error{std::string(what) + " " + path + ": " + std::strerror(err)};
}

// The trailing space belongs to the prefix: "vorn 1.2.0" leaves "1.2.0", while "vorn1.2.0" is
// refused.
constexpr std::string_view commentPrefix = "vorn ";

// The package's signed content, checked against what was offered and what runs.
Status acceptable(std::string_view package, std::string_view signatureBase64, std::string_view publicKeyBase64,
                  std::string_view offeredVersion, std::string_view runningVersion) {
  // Has to come first: the comment proves nothing about the version until its signature has been
  // verified.
  auto comment = verifyMinisign(package, signatureBase64, publicKeyBase64);
  if (!comment) return Error{comment.error()};
  auto version = signedVersion(comment.value());
  if (!version) return Error{version.error()};
  // Compared as text, not as parsed versions, so both spellings must agree byte for byte.
  if (version.value() != offeredVersion) {
    return Error{"the package is signed as version " + version.value() + ", but " + std::string(offeredVersion) +
                 " was offered"};
  }
  auto signedAs = parseVersion(version.value());
  auto running = parseVersion(runningVersion);
  if (!signedAs || !running) return Error{"the package's or the running program's version does not parse"};
  // Equal counts as not newer: a signed 1.2.0 is refused over a running 1.2.0, and so is 1.1.0.
  // This keeps a correctly signed older package from being installed as a downgrade.
  if (compareVersions(*signedAs, *running) <= 0) {
    return Error{"the package is version " + version.value() + ", not newer than the running " +
                 std::string(runningVersion)};
  }
  return okStatus();
}

}  // namespace

Result<std::string> signedVersion(std::string_view trustedComment) {
  if (!trustedComment.starts_with(commentPrefix)) {
    return Error{"the package's signed comment names no version"};
  }
  auto version = trustedComment.substr(commentPrefix.size());
  if (!parseVersion(version)) return Error{"the package's signed comment names no version"};
  return std::string(version);
}

Status installPackage(std::string_view package, std::string_view signatureBase64, std::string_view publicKeyBase64,
                      const std::string& executablePath, std::string_view offeredVersion,
                      std::string_view runningVersion) {
  if (publicKeyBase64.empty()) return Error{"no update public key is configured: updates cannot be installed"};
  if (package.empty()) return Error{"the update package is empty"};
  if (auto ok = acceptable(package, signatureBase64, publicKeyBase64, offeredVersion, runningVersion); !ok) {
    // Said where the user's logs see it, like every other refusal of the shell.
    std::fprintf(stderr, "vorn: refused the update package: %s\n", ok.error().c_str());
    std::fflush(stderr);
    return Error{"the update was not installed: " + ok.error()};
  }
  // An empty path is what a failed lookup at start leaves behind; a relative one would depend on
  // the working directory.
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
