#pragma once
// The sign-in token, kept in the desktop's Secret Service under service "Vorn"
// and an account name bound to the executable's path. The token is never
// written to a file or a log. The calls block while the store answers: one
// thread at a time, never the main loop.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/core/Result.h"

namespace vorn_lib {

using vorn::shell::Result;
using vorn::shell::Status;

inline constexpr std::string_view tokenService = "Vorn";

uint64_t fnv1a64(std::string_view bytes);

// "account-" + 16 lower-case hex digits of FNV-1a 64 over the path as UTF-8
// (ill-formed bytes replaced by U+FFFD), lower-cased with full Unicode case
// mapping.
std::string accountNameForPath(std::string_view pathBytes);

// The target of /proc/self/exe.
Result<std::string> executablePath();

// One secret per (service, account).
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual Status save(const std::string& account, const std::string& secret) = 0;
  // None when the store has no such item.
  virtual Result<std::optional<std::string>> load(const std::string& account) = 0;
  // Ok also when there was no such item.
  virtual Status remove(const std::string& account) = 0;
};

// The freedesktop Secret Service on the session bus, through libsecret.
std::unique_ptr<SecretStore> makeSecretServiceStore();

// The three token commands' work: the account name is computed afresh from
// the executable path each time.
class TokenStore {
 public:
  using PathSource = Result<std::string> (*)();
  explicit TokenStore(std::shared_ptr<SecretStore> store, PathSource path = &executablePath);

  Status save(const std::string& token);
  Result<std::optional<std::string>> load();
  Status remove();

 private:
  Result<std::string> account() const;

  std::shared_ptr<SecretStore> store_;
  PathSource path_;
};

}  // namespace vorn_lib
