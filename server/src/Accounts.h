#pragma once
// User accounts, browser sign-ins and tokens. Tokens are random, 256 bits, handed out once
// and kept only as their SHA-256; revoking forgets the hash. Main (io) thread.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Config.h"

namespace vorn::server {

class Accounts {
 public:
  using Clock = std::chrono::steady_clock;

  Accounts(std::filesystem::path dataDir, const Limits& limits);

  // Reads the saved accounts; false with a reason when the file exists but cannot be read.
  bool load(std::string& problem);

  struct Ticket {
    std::string id;    // what the program polls with; never shown in the browser
    std::string code;  // what the browser page names
  };
  // A new pending sign-in, or nothing while too many are pending.
  std::optional<Ticket> startSignIn();

  enum class Poll { Pending, Refused, Expired, Unknown, Done };
  struct PollAnswer {
    Poll state = Poll::Unknown;
    std::string token;
    std::string user;
  };
  // Done hands out the token once; the sign-in is then forgotten.
  PollAnswer poll(std::string_view id);

  // Whether `code` names a sign-in still waiting for the browser.
  bool pagePending(std::string_view code);
  // Approves the sign-in as `name`; answers an error text, empty on success.
  std::string approve(std::string_view code, std::string_view name);
  bool refuse(std::string_view code);

  // The user a token signs in, or nothing for an unknown or revoked token.
  std::optional<std::string> userOf(std::string_view token) const;
  // Forgets the token; answers its hash when it was known.
  std::optional<std::string> revoke(std::string_view token);
  // The account's own spelling of a user name (names are matched ignoring letter case).
  std::optional<std::string> account(std::string_view name) const;

 private:
  enum class State { Pending, Approved, Refused };
  struct SignIn {
    std::string id, code;
    Clock::time_point started;
    State state = State::Pending;
    std::string user, token;
  };
  struct TokenRecord {
    std::string hash, user;
  };

  void dropExpired();
  SignIn* byCode(std::string_view code);
  bool save() const;

  std::filesystem::path file_;
  const Limits& limits_;
  std::map<std::string, std::string> users_;  // lower-cased name -> the account's spelling
  std::vector<TokenRecord> tokens_;           // oldest first
  std::vector<SignIn> signIns_;
};

}  // namespace vorn::server
