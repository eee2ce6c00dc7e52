#pragma once
// Puts a verified package in place of the installed executable: written beside
// it, made executable, synced, then renamed over it, so a failure at any step
// leaves the installed program untouched. Any thread but the main one.

#include <string>
#include <string_view>

#include "shell/core/Result.h"

namespace vorn::shell::updater {

// The version a package's signed trusted comment names ("vorn 1.2.0" names
// 1.2.0), or why it names none.
Result<std::string> signedVersion(std::string_view trustedComment);

// Verifies `package` against the minisign signature and key first, then that
// the signed trusted comment names `offeredVersion` (the manifest's) and that
// it is newer than `runningVersion`; nothing is written unless all hold.
Status installPackage(std::string_view package, std::string_view signatureBase64, std::string_view publicKeyBase64,
                      const std::string& executablePath, std::string_view offeredVersion,
                      std::string_view runningVersion);

}  // namespace vorn::shell::updater
