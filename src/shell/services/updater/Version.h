#pragma once
// Semantic versions ("1.2.3-alpha.1+build") and their precedence. Any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::shell::updater {

struct Version {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; build metadata is dropped
};

// None for anything that is not a strict semantic version.
std::optional<Version> parseVersion(std::string_view text);

// <0, 0 or >0 by precedence: a pre-release sorts before its release;
// numeric identifiers compare as numbers and before alphanumeric ones.
int compareVersions(const Version& a, const Version& b);

}  // namespace vorn::shell::updater
