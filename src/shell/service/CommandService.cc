/*
 * Turns a registration function into a service that has nothing but commands. Calling the factory
 * runs that function, which collects named handlers in a list; the service built from the list
 * hands them to the dispatcher when it is installed.
 */
#include <vector>

#include "shell/service/Service.h"

namespace vorn::shell {
namespace {

class CommandService final : public Service {
 public:
  CommandService(std::string name, std::vector<std::pair<std::string, Handler>> commands)
      : name_(std::move(name)), commands_(std::move(commands)) {}

  std::string_view name() const override { return name_; }

  void install(Dispatcher& dispatcher) override {
    // Each handler is moved out, so a second install would register nothing.
    for (auto& [command, handler] : commands_) dispatcher.addServiceCommand(name_, command, std::move(handler));
    commands_.clear();
  }

 private:
  std::string name_;
  std::vector<std::pair<std::string, Handler>> commands_;
};

}  // namespace

ServiceFactory commandService(std::string name,
                              std::function<Status(HostContext&, const AddCommand&)> registerCommands) {
  return [name = std::move(name),
          registerCommands = std::move(registerCommands)](HostContext& host) -> Result<std::unique_ptr<Service>> {
    std::vector<std::pair<std::string, Handler>> commands;
    // The list is a local captured by reference, so this callback must not be used after
    // registerCommands returns.
    auto done = registerCommands(host, [&commands](std::string_view command, Handler handler) {
      commands.emplace_back(std::string(command), std::move(handler));
    });
    if (!done) return Error{done.error()};
    return std::unique_ptr<Service>(std::make_unique<CommandService>(name, std::move(commands)));
  };
}

}  // namespace vorn::shell
