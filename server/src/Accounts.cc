/*
 * Signs a person in through a browser page while the program that asked for it polls for the
 * outcome. startSignIn() makes an entry with two secrets: poll() finds it by id, approve() and
 * refuse() by code. approve() checks or creates the account, stores the hash of a fresh token and
 * leaves the token in the entry, where the next poll() collects it and removes the entry. Entries,
 * failure records and the names being checked share mutex_: the methods that use them take it, and
 * dropExpired(), byCode(), checkWait(), noteFailure() and noteFailures() expect it already held.
 */
#include "Accounts.h"

#include <sodium.h>

#include <algorithm>
#include <iostream>

#include "Secrets.h"
#include "TextRules.h"

namespace vorn::server {

namespace {
constexpr std::size_t tokenBytes = 32;
constexpr std::size_t tokensPerUser = 32;  // the oldest sign-in goes when a user has more
constexpr std::size_t passwordLeast = 8;
constexpr std::size_t passwordMost = 256;
constexpr std::size_t failuresKept = 4096;           // names with recent failures remembered at most
constexpr auto firstWait = std::chrono::seconds(1);  // after one failure; doubles with each
constexpr auto longestWait = std::chrono::seconds(60);
// Failures a source may have across names, and distinct sources failing on one name,
// before they wait as a whole: a typo or two on other names costs nothing, a spread attack does.
constexpr unsigned sourceFreeFailures = 5;
constexpr std::size_t nameFreeSources = 4;
// Must stay above nameFreeSources: noteFailures() compares the size of the kept set with that
// number, so a smaller cap would keep the wait for the whole name from ever starting.
constexpr std::size_t sourcesKeptPerName = 64;

// The line break keeps three kinds of key apart in one map: for name ana and source s1 they are
// "ana\ns1", "\ns1" and "ana\n". setPassword() relies on the name coming first to find a name's
// records by prefix.
std::string pairKey(const std::string& name, const std::string& source) { return name + "\n" + source; }
std::string sourceKey(const std::string& source) { return "\n" + source; }
std::string nameKey(const std::string& name) { return name + "\n"; }

// An empty answer means the hashing failed, for instance for want of memory. Callers must test for
// it, because a stored empty hash marks an account without a password.
std::string hashPassword(std::string_view password, const Limits& limits) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), limits.passwordOps, limits.passwordMemoryBytes) != 0)
    return {};
  return out;
}

// The salt and costs are read from the hash itself, so hashes made under other limits still
// verify.
bool passwordMatches(const std::string& hash, std::string_view password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

Accounts::Approval refused(unsigned status, std::string problem) { return {std::move(problem), status, {}, {}}; }

std::string passwordRule(std::string_view password) {
  if (password.size() < passwordLeast || textLength(password) > passwordMost)
    return "A password is 8 to 256 characters.";
  return {};
}

std::string noPasswordYet(const std::string& user) {
  return "The user ID " + user +
         " was made before Vorn World had passwords, so no one can sign in as it here "
         "until it has one. Ask whoever runs this Vorn World server to set its password, then sign in with it. "
         "Vorn on a computer that is still signed in as " +
         user + " keeps working meanwhile.";
}

}  // namespace

Accounts::Accounts(Store& store, const Limits& limits, std::shared_ptr<const Clock> clock)
    : store_(store), limits_(limits), clock_(std::move(clock)) {}

void Accounts::dropExpired() {
  auto now = clock_->now();
  std::erase_if(signIns_, [&](const SignIn& s) { return now - s.started > limits_.signInLife; });
}

Accounts::Ticket Accounts::startSignIn() {
  std::lock_guard lock(mutex_);
  dropExpired();
  if (signIns_.size() >= limits_.pendingSignIns && !signIns_.empty()) {
    auto unpolled = std::find_if(signIns_.begin(), signIns_.end(), [](const SignIn& s) { return !s.polled; });
    signIns_.erase(unpolled != signIns_.end() ? unpolled : signIns_.begin());
  }
  SignIn s;
  s.id = randomId(24);
  s.code = randomId(18);
  s.started = clock_->now();
  signIns_.push_back(s);
  return Ticket{s.id, s.code};
}

Accounts::PollAnswer Accounts::poll(std::string_view id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(signIns_.begin(), signIns_.end(), [&](const SignIn& s) { return sameSecret(s.id, id); });
  if (it == signIns_.end()) return {Poll::Unknown, {}, {}};
  // Tested here instead of through dropExpired(), so that the program hears Expired while its
  // entry is still there; once another call has dropped the entry, the answer is Unknown.
  if (clock_->now() - it->started > limits_.signInLife) {
    signIns_.erase(it);
    return {Poll::Expired, {}, {}};
  }
  it->polled = true;
  if (it->state == State::Pending) return {Poll::Pending, {}, {}};
  // Only settled states get this far. The token is filled in for Approved alone, and the answer
  // copies it before the entry goes, so a second poll with this id gets Unknown.
  Poll state = it->state == State::Approved ? Poll::Done : it->state == State::Failed ? Poll::Failed : Poll::Refused;
  PollAnswer answer{state, it->token, it->user};
  signIns_.erase(it);
  return answer;
}

// The pointer leads into signIns_ and holds only under the lock and until an entry is added or
// erased. Settled entries do not match, so a code can be approved or refused once.
Accounts::SignIn* Accounts::byCode(std::string_view code) {
  dropExpired();
  for (auto& s : signIns_)
    if (s.state == State::Pending && sameSecret(s.code, code)) return &s;
  return nullptr;
}

bool Accounts::pagePending(std::string_view code) {
  std::lock_guard lock(mutex_);
  return byCode(code) != nullptr;
}

// Gives the text of the refusal, or an empty string when the key may try. The time left is rounded
// up: 1.2 seconds reads as 2, so waiting as told is enough.
std::string Accounts::checkWait(const std::string& key, const std::string& what, unsigned freeFailures) {
  auto it = failures_.find(key);
  if (it == failures_.end() || it->second.count <= freeFailures) return {};
  auto left = it->second.until - clock_->now();
  if (left <= Clock::Steady::duration::zero()) return {};
  auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  return "Too many wrong passwords " + what + ". Try again in " + std::to_string(seconds) +
         (seconds == 1 ? " second." : " seconds.");
}

void Accounts::noteFailure(const std::string& key, unsigned freeFailures) {
  if (failures_.size() >= failuresKept && !failures_.count(key)) {
    auto soonest = std::min_element(failures_.begin(), failures_.end(),
                                    [](const auto& a, const auto& b) { return a.second.until < b.second.until; });
    failures_.erase(soonest);
  }
  Failures& f = failures_[key];
  // The cap keeps the shift below at 15 or less. With no free failures the waits run 1, 2, 4, 8,
  // 16, 32 and then 60 seconds, as 64 is over longestWait; with 5 free ones the sixth failure
  // brings the first second of waiting.
  f.count = std::min(f.count + 1, 16u + freeFailures);
  if (f.count <= freeFailures) {
    f.until = clock_->now();
    return;
  }
  auto wait = std::min<Clock::Steady::duration>(longestWait, firstWait * (1u << (f.count - freeFailures - 1)));
  f.until = clock_->now() + wait;
}

void Accounts::noteFailures(const std::string& name, const std::string& source) {
  noteFailure(pairKey(name, source));
  noteFailure(sourceKey(source), sourceFreeFailures);
  // A fifth distinct source starts the wait for the whole name, and while the set is kept each
  // further failure on the name counts, whichever source sends it.
  auto& sources = guessedFrom_[name];
  if (sources.size() < sourcesKeptPerName) sources.insert(source);
  if (sources.size() > nameFreeSources) noteFailure(nameKey(name));
  if (guessedFrom_.size() > failuresKept) guessedFrom_.erase(guessedFrom_.begin());
}

Accounts::Approval Accounts::approve(std::string_view code, std::string_view name, std::string_view password,
                                     const std::string& source) {
  const std::string gone = "This sign-in link has run out. Start signing in again from Vorn.";
  std::string typed(trimBlanks(name));
  std::string key = lowerAscii(typed);
  {
    std::lock_guard lock(mutex_);
    if (!byCode(code)) return refused(404, gone);
    if (!isUserName(typed)) return refused(400, "A user name is 1 to 40 letters, digits, dots, dashes or underscores.");
    if (auto rule = passwordRule(password); !rule.empty()) return refused(400, rule);
    // The source that has been guessing this name waits; others are still checked, unless this
    // source guesses across many names or many sources guess this one.
    for (auto wait :
         {checkWait(pairKey(key, source), "for this user ID"),
          checkWait(sourceKey(source), "from here", sourceFreeFailures), checkWait(nameKey(key), "for this user ID")})
      if (!wait.empty()) return refused(429, wait);
    // One check at a time per name, so parallel guesses cannot outrun the waits.
    if (!checking_.insert(key).second)
      return refused(429, "Another sign-in as this user ID is being checked. Try again in 1 second.");
  }
  // Clears the name from checking_ on every way out. Its destructor takes the lock, so it must be
  // declared before the later lock_guard: locals go in reverse order, and mutex_ is free again by
  // then.
  struct Release {
    Accounts& a;
    const std::string& key;
    ~Release() {
      std::lock_guard lock(a.mutex_);
      a.checking_.erase(key);
    }
  } release{*this, key};

  // The slow hashing runs outside the lock.
  auto known = store_.account(typed);
  // An account taken in from before passwords is not claimed by whoever names it first.
  if (known && known->passwordHash.empty()) return refused(403, noPasswordYet(known->name));
  std::string user;
  if (!known) {
    std::string hash = hashPassword(password, limits_);
    // The sign-in stays pending here, so the page can send the same code again; storeFailed()
    // below ends it instead.
    if (hash.empty()) return refused(500, "Vorn World could not keep your password. Please try again.");
    if (store_.addAccount(typed, hash))
      user = typed;
    else
      known = store_.account(typed);  // another sign-in made the name first
    if (user.empty() && !known)
      return storeFailed(code, "Vorn World could not keep your new user ID just now. Please try again.");
  }
  // Also reached when another sign-in created the name first: this one must then match the
  // password that one set.
  if (user.empty()) {
    if (!known || known->passwordHash.empty() || !passwordMatches(known->passwordHash, password)) {
      std::lock_guard lock(mutex_);
      noteFailures(key, source);
      return refused(403, "That password is not right for this user ID.");
    }
    user = known->name;
  }

  std::lock_guard lock(mutex_);
  // The owner is in: this source's own record on the name goes; what others guessed stays.
  failures_.erase(pairKey(key, source));
  // Looked up again because the lock was let go during the hashing, and the entry may have
  // expired, been evicted or been refused since.
  SignIn* s = byCode(code);
  if (!s) return refused(404, gone);
  std::string token = randomId(tokenBytes);
  // The token's hash is stored before the state changes, so poll() cannot hand out a token that
  // the store failed to keep.
  auto forgotten = store_.addToken(tokenHash(token), user, tokensPerUser);
  if (!forgotten) {
    s->state = State::Failed;
    return refused(500, "Vorn World could not sign you in just now. Please try again.");
  }
  s->user = user;
  s->token = token;
  s->state = State::Approved;
  return {{}, 200, user, *forgotten};
}

Accounts::Approval Accounts::storeFailed(std::string_view code, std::string problem) {
  std::lock_guard lock(mutex_);
  if (SignIn* s = byCode(code)) s->state = State::Failed;
  return refused(500, std::move(problem));
}

std::string Accounts::setPassword(std::string_view name, std::string_view password) {
  if (auto rule = passwordRule(password); !rule.empty()) return rule;
  auto known = store_.account(trimBlanks(name));
  if (!known) return "there is no user ID " + std::string(trimBlanks(name));
  std::string hash = hashPassword(password, limits_);
  if (hash.empty() || !store_.setPassword(known->name, hash)) return "the password could not be kept";
  std::lock_guard lock(mutex_);
  // A new password: every source's record on the name goes.
  std::string key = lowerAscii(known->name);
  // Takes the name's own key and its pairs with sources alike; the line break keeps ana from
  // matching anabel.
  std::erase_if(failures_, [&](const auto& f) { return f.first.rfind(key + "\n", 0) == 0; });
  guessedFrom_.erase(key);
  return {};
}

bool Accounts::refuse(std::string_view code) {
  std::lock_guard lock(mutex_);
  SignIn* s = byCode(code);
  if (!s) return false;
  s->state = State::Refused;
  return true;
}

std::optional<std::string> Accounts::userOf(std::string_view token) const {
  // Needs no lock, as it touches nothing but the store, which is asked by hash.
  if (token.empty()) return std::nullopt;
  return store_.tokenUser(tokenHash(token));
}

std::optional<std::string> Accounts::revoke(std::string_view token) {
  if (token.empty()) return std::nullopt;
  std::string hash = tokenHash(token);
  if (!store_.removeToken(hash)) return std::nullopt;
  return hash;
}

std::optional<std::string> Accounts::account(std::string_view name) const {
  auto row = store_.account(name);
  if (!row) return std::nullopt;
  return row->name;
}

}  // namespace vorn::server
