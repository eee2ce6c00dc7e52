#include "shell/core/Dispatcher.h"

#include <exception>

#include "shell/core/ShellErrors.h"

namespace vorn::shell {
namespace {

constexpr std::string_view servicePrefix = "plugin:";

bool isServiceCommand(std::string_view command) { return command.starts_with(servicePrefix); }

// A handler that throws still answers: nothing crosses the bridge but text.
template <typename Fn>
void guarded(const Invocation& call, const Responder& responder, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    responder.reject("Command " + call.command + " failed: " + e.what());
  } catch (...) {
    responder.reject("Command " + call.command + " failed");
  }
}

}  // namespace

std::string serviceCommandName(std::string_view service, std::string_view command) {
  std::string name(servicePrefix);
  name += service;
  name += '|';
  name += command;
  return name;
}

Dispatcher::Dispatcher(Capability capability) : capability_(std::move(capability)) {}

void Dispatcher::addServiceCommand(std::string_view service, std::string_view command, Handler handler) {
  services_[serviceCommandName(service, command)] = std::move(handler);
}

void Dispatcher::setProgramHandler(ProgramHandler handler) { program_ = std::move(handler); }

bool Dispatcher::callerAllowed(const Caller& caller) const {
  return capability_.windows.contains(caller.windowLabel) && capability_.origins.contains(caller.origin);
}

void Dispatcher::dispatch(const Invocation& call, Responder responder) const {
  // The program's own commands are held to the same rule as the granted ones:
  // only the program's own pages in its own window may call anything.
  if (!callerAllowed(call.caller)) {
    responder.reject(errors::foreignCaller(call.command));
    return;
  }

  if (isServiceCommand(call.command)) {
    auto it = services_.find(call.command);
    bool granted = capability_.commands.contains(call.command);
    if (it == services_.end() || !it->second) {
      responder.reject(errors::notFound(call.command));
      return;
    }
    if (!granted) {
      responder.reject(errors::notAllowed(call.command));
      return;
    }
    guarded(call, responder, [&] { it->second(call, responder); });
    return;
  }

  bool handled = false;
  if (program_) {
    guarded(call, responder, [&] { handled = program_(call, responder); });
    if (!handled) {
      // The handler may have answered before saying no; a second answer is dropped.
      responder.reject(errors::notFound(call.command));
    }
    return;
  }
  responder.reject(errors::notFound(call.command));
}

}  // namespace vorn::shell
