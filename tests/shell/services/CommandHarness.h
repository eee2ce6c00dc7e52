#pragma once
// Collects a service's commands and invokes them as the page would, waiting
// for the answer (which may come from a worker thread).

#include <chrono>
#include <future>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "shell/services/CommandSink.h"

namespace vorn::shell::testing {

class CommandHarness {
 public:
  services::AddCommand sink() {
    return [this](std::string_view command, Handler handler) { handlers_[std::string(command)] = std::move(handler); };
  }

  // `body` set: the call came over the byte path with that request body.
  Result<Json> invoke(const std::string& command, Json args = Json::object(),
                      std::shared_ptr<const std::string> body = nullptr) {
    auto it = handlers_.find(command);
    if (it == handlers_.end()) return Error{"no such command in the harness: " + command};
    auto promise = std::make_shared<std::promise<Result<Json>>>();
    auto future = promise->get_future();
    it->second(Invocation{command, std::move(args), {"vorn://localhost", "main", true}, std::move(body)},
               Responder([promise](Result<Json> r) { promise->set_value(std::move(r)); }));
    if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) return Error{"no answer"};
    return future.get();
  }

  bool has(const std::string& command) const { return handlers_.contains(command); }

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace vorn::shell::testing
