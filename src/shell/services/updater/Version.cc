/*
 * Parses by cutting the text from its end inwards: build metadata, then pre-release, then the
 * three core numbers, with any bad piece making the whole text invalid. compareVersions relies on
 * what parsing guarantees, namely that identifiers are not empty and numeric ones have no leading
 * zeros.
 */
#include "shell/services/updater/Version.h"

#include <cctype>
#include <charconv>

namespace vorn::shell::updater {
namespace {

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    // Without the cast, a byte above 127 could reach isdigit as a negative value, which is
    // undefined.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool identifierChars(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  }
  return true;
}

// "0" passes and "01" does not. A number too large for the type is refused by from_chars, not
// wrapped.
std::optional<unsigned long long> number(std::string_view s) {
  if (!allDigits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  unsigned long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Empty fields are kept so that callers can refuse them: "1..2" gives "1", "" and "2", and empty
// text gives one empty field. The views point into `s`.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

}  // namespace

std::optional<Version> parseVersion(std::string_view text) {
  // Must come before the dash search: in "1.2.3+a-b" the dash belongs to the metadata.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto id : split(text.substr(plus + 1), '.')) {
      if (!identifierChars(id)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  std::string_view pre;
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    text = text.substr(0, dash);
    // Refused here because further down an empty `pre` means there was no dash at all.
    if (pre.empty()) return std::nullopt;
  }
  auto core = split(text, '.');
  if (core.size() != 3) return std::nullopt;
  auto major = number(core[0]), minor = number(core[1]), patch = number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  Version v{*major, *minor, *patch, {}};
  if (!pre.empty()) {
    for (auto id : split(pre, '.')) {
      if (!identifierChars(id)) return std::nullopt;
      if (allDigits(id) && id.size() > 1 && id[0] == '0') return std::nullopt;
      v.prerelease.emplace_back(id);
    }
  }
  return v;
}

int compareVersions(const Version& a, const Version& b) {
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
  if (int c = cmp(a.major, b.major)) return c;
  if (int c = cmp(a.minor, b.minor)) return c;
  if (int c = cmp(a.patch, b.patch)) return c;
  if (a.prerelease.empty() || b.prerelease.empty()) {
    // True ranks above false, so 1.0.0 beats 1.0.0-rc; two releases give 0.
    return cmp(a.prerelease.empty(), b.prerelease.empty());
  }
  for (size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    const auto& x = a.prerelease[i];
    const auto& y = b.prerelease[i];
    bool xn = allDigits(x), yn = allDigits(y);
    if (xn && yn) {
      // "9" against "10" is settled by length, 1 < 2. No conversion is made, so identifiers of any
      // length compare without overflow.
      if (int c = cmp(x.size(), y.size())) return c;  // no leading zeros: longer is larger
      if (int c = x.compare(y)) return c < 0 ? -1 : 1;
    } else if (xn != yn) {
      return xn ? -1 : 1;
    } else if (int c = x.compare(y)) {
      return c < 0 ? -1 : 1;
    }
  }
  // All shared identifiers are equal, so the longer list wins: alpha sorts before alpha.1.
  return cmp(a.prerelease.size(), b.prerelease.size());
}

}  // namespace vorn::shell::updater
