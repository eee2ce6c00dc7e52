#include "Accounts.h"

#include <algorithm>
#include <iostream>

#include "JsonText.h"
#include "Secrets.h"

namespace vorn::server {

namespace {
constexpr std::size_t tokenBytes = 32;
constexpr std::size_t tokensPerUser = 32;  // the oldest sign-in goes when a user has more
constexpr std::size_t accountsFileBytes = 64 * 1024 * 1024;
}  // namespace

Accounts::Accounts(std::filesystem::path dataDir, const Limits& limits)
    : file_(std::move(dataDir) / "accounts.json"), limits_(limits) {}

bool Accounts::load(std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return true;
  auto text = readFileCapped(file_, accountsFileBytes);
  auto value = text ? parseJson(*text) : std::nullopt;
  if (!value || !value->is_object()) {
    problem = "the accounts file " + file_.string() + " cannot be read";
    return false;
  }
  if (auto it = value->find("users"); it != value->end() && it->is_array())
    for (const auto& u : *it)
      if (u.is_string() && isUserName(u.get<std::string>()))
        users_.emplace(lowerAscii(u.get<std::string>()), u.get<std::string>());
  if (auto it = value->find("tokens"); it != value->end() && it->is_array())
    for (const auto& t : *it) {
      if (!t.is_object() || !t.contains("hash") || !t.contains("user")) continue;
      if (!t["hash"].is_string() || !t["user"].is_string()) continue;
      auto user = account(t["user"].get<std::string>());
      if (user) tokens_.push_back({t["hash"].get<std::string>(), *user});
    }
  return true;
}

bool Accounts::save() const {
  Json users = Json::array();
  for (const auto& [key, name] : users_) users.push_back(name);
  Json tokens = Json::array();
  for (const auto& t : tokens_) tokens.push_back({{"hash", t.hash}, {"user", t.user}});
  bool ok = writeFileAtomic(file_, jsonText(Json{{"users", users}, {"tokens", tokens}}));
  if (!ok) std::cerr << "vorn-server: could not write " << file_ << "\n";
  return ok;
}

void Accounts::dropExpired() {
  auto now = Clock::now();
  std::erase_if(signIns_, [&](const SignIn& s) { return now - s.started > limits_.signInLife; });
}

std::optional<Accounts::Ticket> Accounts::startSignIn() {
  dropExpired();
  if (signIns_.size() >= limits_.pendingSignIns) return std::nullopt;
  SignIn s;
  s.id = randomId(24);
  s.code = randomId(18);
  s.started = Clock::now();
  signIns_.push_back(s);
  return Ticket{s.id, s.code};
}

Accounts::PollAnswer Accounts::poll(std::string_view id) {
  auto now = Clock::now();
  auto it = std::find_if(signIns_.begin(), signIns_.end(),
                         [&](const SignIn& s) { return sameSecret(s.id, id); });
  if (it == signIns_.end()) return {Poll::Unknown, {}, {}};
  if (now - it->started > limits_.signInLife) {
    signIns_.erase(it);
    return {Poll::Expired, {}, {}};
  }
  if (it->state == State::Pending) return {Poll::Pending, {}, {}};
  PollAnswer answer{it->state == State::Approved ? Poll::Done : Poll::Refused, it->token, it->user};
  signIns_.erase(it);
  return answer;
}

Accounts::SignIn* Accounts::byCode(std::string_view code) {
  dropExpired();
  for (auto& s : signIns_)
    if (s.state == State::Pending && sameSecret(s.code, code)) return &s;
  return nullptr;
}

bool Accounts::pagePending(std::string_view code) { return byCode(code) != nullptr; }

std::string Accounts::approve(std::string_view code, std::string_view name) {
  SignIn* s = byCode(code);
  if (!s) return "This sign-in link has run out. Start signing in again from Vorn.";
  std::string typed(trimBlanks(name));
  if (!isUserName(typed))
    return "A user name is 1 to 40 letters, digits, dots, dashes or underscores.";
  auto [it, added] = users_.emplace(lowerAscii(typed), typed);
  s->user = it->second;
  s->token = randomId(tokenBytes);
  s->state = State::Approved;
  tokens_.push_back({tokenHash(s->token), s->user});
  std::size_t count = std::count_if(tokens_.begin(), tokens_.end(),
                                    [&](const TokenRecord& t) { return t.user == s->user; });
  if (count > tokensPerUser) {
    auto oldest = std::find_if(tokens_.begin(), tokens_.end(),
                               [&](const TokenRecord& t) { return t.user == s->user; });
    tokens_.erase(oldest);
  }
  save();
  return {};
}

bool Accounts::refuse(std::string_view code) {
  SignIn* s = byCode(code);
  if (!s) return false;
  s->state = State::Refused;
  return true;
}

std::optional<std::string> Accounts::userOf(std::string_view token) const {
  if (token.empty()) return std::nullopt;
  std::string hash = tokenHash(token);
  for (const auto& t : tokens_)
    if (sameSecret(t.hash, hash)) return t.user;
  return std::nullopt;
}

std::optional<std::string> Accounts::revoke(std::string_view token) {
  if (token.empty()) return std::nullopt;
  std::string hash = tokenHash(token);
  auto it = std::find_if(tokens_.begin(), tokens_.end(),
                         [&](const TokenRecord& t) { return sameSecret(t.hash, hash); });
  if (it == tokens_.end()) return std::nullopt;
  tokens_.erase(it);
  save();
  return hash;
}

std::optional<std::string> Accounts::account(std::string_view name) const {
  auto it = users_.find(lowerAscii(name));
  if (it == users_.end()) return std::nullopt;
  return it->second;
}

}  // namespace vorn::server
