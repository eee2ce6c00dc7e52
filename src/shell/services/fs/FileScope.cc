/*
 * Turns a path into its real absolute form and decides whether a command may use it.
 * FileScope::check resolves the path first, then tries the command's glob patterns, and last looks
 * in the granted set. The literal front of a pattern goes through the same resolvePath, so both
 * sides of a match are in resolved form. The table and the home folder stay fixed after
 * construction; the granted set is the only state that changes, and the mutex guards it.
 */
#include "shell/services/fs/FileScope.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "shell/core/ShellErrors.h"

namespace vorn::shell::fs {
namespace {

constexpr std::string_view homeVariable = "$HOME";
// The longest path the system takes, without its terminating NUL.
constexpr size_t maxPathBytes = PATH_MAX - 1;

struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Empty names are dropped, so "/a//b/" gives "a" and "b". The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> splitNames(std::string_view path) {
  std::vector<std::string_view> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string joinNames(const std::vector<std::string_view>& names, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += '/';
    out += names[i];
  }
  return out.empty() ? "/" : out;
}

// Folds "." and ".." without touching the disk; ".." at the root stays there.
std::vector<std::string_view> foldDots(std::string_view path) {
  std::vector<std::string_view> out;
  for (auto name : splitNames(path)) {
    if (name == ".") continue;
    if (name == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(name);
  }
  return out;
}

// exists turns false on every failure of realpath, not only for a missing file. The buffer comes
// from malloc, hence std::free as the deleter.
std::string realPath(const std::string& path, bool& exists) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  exists = real != nullptr;
  return real ? std::string(real.get()) : std::string();
}

bool segmentMatches(std::string_view pattern, std::string_view name) {
  // Classic wildcard walk with one backtrack point for "*".
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  // On a mismatch the last "*" takes one more character and the walk resumes behind it. "*.dat" on
  // "a.b.dat": the star first takes nothing, then "a", then "a." and at last "a.b", after which
  // ".dat" fits to the end.
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool namesMatch(const std::vector<std::string_view>& pat, size_t pi, const std::vector<std::string_view>& names,
                size_t ni) {
  if (pi == pat.size()) return ni == names.size();
  if (pat[pi] == "**") {
    for (size_t skip = ni; skip <= names.size(); ++skip) {
      if (namesMatch(pat, pi + 1, names, skip)) return true;
    }
    return false;
  }
  if (ni == names.size() || !segmentMatches(pat[pi], names[ni])) return false;
  return namesMatch(pat, pi + 1, names, ni + 1);
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Expands $HOME and resolves the literal folders in front of the first
// wildcard, so a library folder that is itself a link still matches.
std::string expandPattern(std::string_view pattern, const std::string& home) {
  std::string expanded(pattern);
  if (expanded.starts_with(homeVariable)) expanded = home + expanded.substr(homeVariable.size());
  // A pattern starting with "**" has no literal folders to resolve and is used as it is.
  if (!expanded.starts_with('/')) return expanded;
  auto names = splitNames(expanded);
  size_t literal = 0;
  while (literal < names.size() && !hasWildcard(names[literal])) ++literal;
  auto root = resolvePath(joinNames(names, literal));
  if (!root.ok()) return expanded;
  std::string out = root.value();
  for (size_t i = literal; i < names.size(); ++i) {
    // A root of "/" already ends in a slash, and a second one is not added.
    if (out.back() != '/') out += '/';
    out += names[i];
  }
  return out;
}

}  // namespace

ScopeTable scopeTableOf(const config::Context& context) {
  ScopeTable table;
  for (const auto& entry : context.fileScopes) {
    for (const auto& command : entry.commands) {
      auto& patterns = table[command];
      patterns.insert(patterns.end(), entry.allow.begin(), entry.allow.end());
    }
  }
  return table;
}

Result<std::string> resolvePath(std::string_view path, LastName last) {
  // The system calls below take C strings, which end at the first NUL, so the text checked and the
  // file touched would differ.
  if (path.find('\0') != std::string_view::npos) return Error{errors::forbiddenPath("path holds a NUL byte")};
  if (!path.starts_with('/')) return Error{errors::forbiddenPath(path)};
  if (path.size() > maxPathBytes) return Error{errors::forbiddenPath("path is longer than the system allows")};
  auto names = foldDots(path);

  // One step per name from an open folder, so the walk is linear in the
  // path's length. Names from the first missing one on do not exist yet and
  // are kept as they are.
  Fd dir(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return Error{errors::forbiddenPath(path)};
  std::string real;
  // An empty real stands for the root; that way each name is appended as "/" plus the name without
  // a doubled slash.
  auto keepRest = [&](size_t from) {
    for (size_t i = from; i < names.size(); ++i) {
      real += '/';
      real += names[i];
    }
    return real.empty() ? std::string("/") : real;
  };
  for (size_t i = 0; i < names.size(); ++i) {
    std::string name(names[i]);
    struct stat st {};
    if (fstatat(dir.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return keepRest(i);
    bool lastName = i + 1 == names.size();
    if (S_ISLNK(st.st_mode)) {
      if (lastName && last == LastName::keep) return keepRest(i);
      // A link that leads nowhere yet must not be followed: writing through
      // it would create a file wherever it points.
      bool exists = false;
      // realpath follows the whole chain of links at once, so the walk goes on from a target that
      // holds no links.
      std::string target = realPath((real.empty() ? "" : real) + "/" + name, exists);
      if (!exists) return Error{errors::forbiddenPath(path)};
      if (lastName) return target;
      // No O_DIRECTORY here, since the link may lead to a plain file. In that case the next
      // fstatat fails and the remaining names are kept.
      Fd next(::open(target.c_str(), O_PATH | O_CLOEXEC));
      if (next.fd < 0) return Error{errors::forbiddenPath(path)};
      // The swap makes the new folder the current one and leaves the old descriptor in next, which
      // closes it at the end of the block.
      std::swap(dir.fd, next.fd);
      real = target == "/" ? "" : target;
      continue;
    }
    real += '/';
    real += name;
    if (lastName) break;
    if (!S_ISDIR(st.st_mode)) return keepRest(i + 1);  // the command reports "not a folder"
    Fd next(::openat(dir.fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.fd < 0) return keepRest(i + 1);
    std::swap(dir.fd, next.fd);
  }
  return real.empty() ? std::string("/") : real;
}

bool globMatches(std::string_view pattern, std::string_view path) {
  return namesMatch(splitNames(pattern), 0, splitNames(path), 0);
}

// Trailing slashes go so that "/home/u/" and a pattern's "/x" join to "/home/u/x"; a home of "/"
// alone is kept.
FileScope::FileScope(ScopeTable table, std::string home) : table_(std::move(table)), home_(std::move(home)) {
  while (home_.size() > 1 && home_.back() == '/') home_.pop_back();
}

std::vector<std::string> FileScope::patternsFor(std::string_view command) const {
  std::vector<std::string> out;
  auto it = table_.find(command);
  if (it == table_.end()) return out;
  // Expanded anew on each check, so a folder or link that changes during the run is seen.
  for (const auto& pattern : it->second) out.push_back(expandPattern(pattern, home_));
  return out;
}

Result<std::string> FileScope::check(std::string_view command, std::string_view path, LastName last) const {
  auto resolved = resolvePath(path, last);
  if (!resolved.ok()) return resolved;
  // A command missing from the table has no patterns, which leaves it only the granted paths.
  for (const auto& pattern : patternsFor(command)) {
    if (globMatches(pattern, resolved.value())) return resolved;
  }
  // Resolving and matching touch the disk and stay outside the lock, so a slow disk does not hold
  // up a grant on the other thread.
  std::lock_guard lock(mutex_);
  if (granted_.contains(resolved.value())) return resolved;
  return Error{errors::forbiddenPath(path)};
}

void FileScope::grant(std::string_view path) {
  // Links are followed here, so granting a link stores its target. A file that does not exist yet
  // is stored too, which lets a save path be granted before the first write. A path that cannot be
  // resolved is dropped silently.
  auto resolved = resolvePath(path);
  if (!resolved.ok()) return;
  std::lock_guard lock(mutex_);
  granted_.insert(resolved.value());
}

}  // namespace vorn::shell::fs
