#pragma once
// Which paths each file command may touch: allow-list glob patterns per
// command ("**" any number of folders, "*" and "?" within one name, "$HOME" the
// home folder) plus exact paths granted by the dialogs for the rest of the run.
// Paths are resolved before matching: absolute only, no NUL byte, "." and ".."
// folded, symbolic links followed, so a link cannot lead out of a scope (a
// link in the last place is kept for commands that act on the name itself).
// Thread-safe: dialogs grant on the main thread, file jobs check on a worker.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/Context.h"
#include "shell/core/Result.h"

namespace vorn::shell::fs {

// Command name (without "plugin:fs|") -> the patterns it may touch.
using ScopeTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// The configuration's file scopes as one table: each command with the patterns
// of every scope that names it.
ScopeTable scopeTableOf(const config::Context& context);

// Whether a link in a path's last place is followed (reading and writing a
// file) or kept (commands on the name itself: remove, rename, stat, exists).
enum class LastName { follow, keep };

// The resolved, absolute form of a path, or the scope error for a path that is
// not absolute, holds a NUL byte, is longer than the system allows (PATH_MAX)
// or leads through a dangling link.
Result<std::string> resolvePath(std::string_view path, LastName last = LastName::follow);

// True when the glob pattern (already expanded, absolute or starting with
// "**") matches the resolved path.
bool globMatches(std::string_view pattern, std::string_view path);

class FileScope {
 public:
  FileScope(ScopeTable table, std::string home);

  // The resolved path when `command` may touch `path`, else the scope error.
  Result<std::string> check(std::string_view command, std::string_view path, LastName last = LastName::follow) const;

  // Grants one exact path (resolved) to every file command.
  void grant(std::string_view path);

 private:
  std::vector<std::string> patternsFor(std::string_view command) const;

  ScopeTable table_;
  std::string home_;
  mutable std::mutex mutex_;
  std::set<std::string> granted_;
};

}  // namespace vorn::shell::fs
