#pragma once
// User accounts with their passwords, browser sign-ins and tokens. Tokens are random, 256
// bits, handed out once and kept only as their SHA-256; passwords only as a slow salted
// hash. Any thread: pending sign-ins and failed attempts sit behind one lock; accounts and
// tokens live in the store. Hashing a password takes a while: call approve() off the
// threads that relay.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "Config.h"
#include "Store.h"

namespace vorn::server {

class Accounts {
 public:
  Accounts(Store& store, const Limits& limits, std::shared_ptr<const Clock> clock);

  struct Ticket {
    std::string id;    // what the program polls with; never shown in the browser
    std::string code;  // what the browser page names
  };
  // A new pending sign-in; when too many are pending, the oldest that was never polled
  // (else the oldest) makes room.
  Ticket startSignIn();

  // Failed: the browser side was approved but what it made could not be kept.
  enum class Poll { Pending, Refused, Expired, Unknown, Done, Failed };
  struct PollAnswer {
    Poll state = Poll::Unknown;
    std::string token;
    std::string user;
  };
  // Done hands out the token once; the sign-in is then forgotten.
  PollAnswer poll(std::string_view id);

  // Whether `code` names a sign-in still waiting for the browser.
  bool pagePending(std::string_view code);

  struct Approval {
    std::string problem;                 // empty on success
    unsigned status = 200;               // the page's status: 400 bad input, 403 wrong password, 404 gone, 429 wait
    std::string user;                    // the account's spelling
    std::vector<std::string> forgotten;  // hashes of the user's oldest tokens that made room
  };
  // Approves the sign-in as `name` with `password`, sent from `source` (the client's
  // address): a new name becomes an account with that password; a known one needs it.
  // Failed attempts make that source wait before it tries that name again, and a source
  // failing on many names, or a name failed on from many sources, waits for all of them;
  // a source that has not been guessing is still checked. An account from before
  // passwords is refused until the operator gives it one.
  Approval approve(std::string_view code, std::string_view name, std::string_view password,
                   const std::string& source = {});
  // The operator's way to give an account a password, a new one or its first; answers
  // the problem, empty on success.
  std::string setPassword(std::string_view name, std::string_view password);
  bool refuse(std::string_view code);

  // The user a token signs in, or nothing for an unknown or revoked token.
  std::optional<std::string> userOf(std::string_view token) const;
  // Forgets the token; answers its hash when it was known.
  std::optional<std::string> revoke(std::string_view token);
  // The account's own spelling of a user name (names are matched ignoring letter case).
  std::optional<std::string> account(std::string_view name) const;

 private:
  enum class State { Pending, Approved, Refused, Failed };
  struct SignIn {
    std::string id, code;
    Clock::Steady::time_point started;
    State state = State::Pending;
    bool polled = false;
    std::string user, token;
  };
  struct Failures {
    unsigned count = 0;
    Clock::Steady::time_point until;  // no attempt for this name before then
  };

  void dropExpired();
  SignIn* byCode(std::string_view code);
  std::string checkWait(const std::string& key, const std::string& what, unsigned freeFailures = 0);
  // The sign-in could not be kept: its poll answers so instead of waiting on.
  Approval storeFailed(std::string_view code, std::string problem);
  void noteFailure(const std::string& key, unsigned freeFailures = 0);
  void noteFailures(const std::string& name, const std::string& source);

  Store& store_;
  const Limits& limits_;
  std::shared_ptr<const Clock> clock_;
  mutable std::mutex mutex_;
  std::vector<SignIn> signIns_;  // oldest first
  // Failed attempts by "name\nsource", by "\nsource" and by "name\n" (lower-cased name).
  std::map<std::string, Failures> failures_;
  std::map<std::string, std::set<std::string>> guessedFrom_;  // lower-cased name -> sources that failed on it
  std::set<std::string> checking_;                            // names whose password is being checked now
};

}  // namespace vorn::server
