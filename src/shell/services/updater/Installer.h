#pragma once
// Puts a verified package in place of the installed executable: written beside
// it, made executable, synced, then renamed over it, so a failure at any step
// leaves the installed program untouched. Any thread but the main one.

#include <string>
#include <string_view>

#include "shell/core/Result.h"

namespace vorn::shell::updater {

// Verifies `package` against the minisign signature and key first; nothing is
// written unless it verifies.
Status installPackage(std::string_view package, std::string_view signatureBase64, std::string_view publicKeyBase64,
                      const std::string& executablePath);

}  // namespace vorn::shell::updater
