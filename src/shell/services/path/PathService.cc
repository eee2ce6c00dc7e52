/*
 * Answers two page commands by plain string work: one returns the home folder given to the
 * constructor, the other folds a list of parts into one path. The handlers hold their own copy of
 * what they need, so they stay valid after the PathService object is gone.
 */
#include "shell/services/path/PathService.h"

#include "shell/core/Args.h"
#include "shell/core/ShellErrors.h"

namespace vorn::shell::path {

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (part.front() == '/') {
      // An absolute part discards what was gathered: "a", "/b", "c" gives "/b/c".
      out = part;
    } else {
      if (!out.empty() && out.back() != '/') out += '/';
      out += part;
    }
  }
  // Parts may bring doubled slashes of their own: "a//" and "b" leave the loop above as "a//b" and
  // become "a/b" here.
  std::string folded;
  for (char c : out) {
    if (c == '/' && !folded.empty() && folded.back() == '/') continue;
    folded += c;
  }
  // The size test keeps a lone "/" from turning into an empty path.
  if (folded.size() > 1 && folded.back() == '/') folded.pop_back();
  return folded;
}

PathService::PathService(std::string home) : home_(std::move(home)) {}

void PathService::registerCommands(const services::AddCommand& add) {
  add("resolve_directory", [home = home_](const Invocation& call, Responder r) {
    auto directory = args::string(call, "directory");
    if (!directory.ok()) return r.reject(directory.error());
    if (directory.value() != "home") return r.reject("unknown directory: " + directory.value());
    if (home.empty() || home.front() != '/') return r.reject("the home folder is not known");
    r.resolve(home);
  });

  add("join", [](const Invocation& call, Responder r) {
    auto it = call.args.find("paths");
    if (it == call.args.end() || !it->is_array()) {
      return r.reject(errors::invalidArgument(call.command, "paths", "expected a list of texts"));
    }
    std::vector<std::string> parts;
    for (const auto& part : *it) {
      if (!part.is_string())
        return r.reject(errors::invalidArgument(call.command, "paths", "expected a list of texts"));
      parts.push_back(part.get<std::string>());
    }
    r.resolve(join(parts));
  });
}

}  // namespace vorn::shell::path
