#pragma once
// Maps a command name to its handler and always answers. Knows no command
// names itself: services and the program register theirs at start-up.
// Main thread only.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "shell/core/Invocation.h"

namespace vorn::shell {

// Who may invoke what: the granted service commands ("plugin:svc|cmd"), the
// window labels and the page origins that the capability covers.
struct Capability {
  std::set<std::string> windows;   // {"main"}
  std::set<std::string> origins;   // the program's own origins
  std::set<std::string> commands;  // granted service commands
};

// "plugin:" + service + "|" + command
std::string serviceCommandName(std::string_view service, std::string_view command);

// The program's own commands: returns false when the name is not one of them.
using ProgramHandler = std::function<bool(const Invocation&, Responder&)>;

class Dispatcher {
 public:
  explicit Dispatcher(Capability capability);

  // Registers "plugin:" + service + "|" + command; a later registration of the
  // same name replaces the earlier one.
  void addServiceCommand(std::string_view service, std::string_view command, Handler handler);
  void setProgramHandler(ProgramHandler handler);

  // Refuses a foreign caller, a service command outside the grant and an
  // unknown name; otherwise hands the call to its handler.
  void dispatch(const Invocation& call, Responder responder) const;

  const Capability& capability() const { return capability_; }
  bool callerAllowed(const Caller& caller) const;

 private:
  Capability capability_;
  std::map<std::string, Handler, std::less<>> services_;
  ProgramHandler program_;
};

}  // namespace vorn::shell
