#pragma once
// One call from the page: a command name, JSON arguments and who called.
// Built on the main thread; handlers may move it to a worker.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/core/Result.h"

namespace vorn::shell {

using Json = nlohmann::json;

struct Caller {
  std::string origin;       // scheme://host of the calling page, e.g. "vorn://localhost"
  std::string windowLabel;  // "main" for the program's window; empty when not a window
  bool isWindow = true;     // false when the calling web view is not a whole window
};

struct Invocation {
  std::string command;  // "plugin:fs|read_file" or a bare program command
  Json args;            // always an object
  Caller caller;
  // A call over the byte path: its request body (never null there), and an
  // answer may be raw bytes (a Json binary value) rather than base64 text.
  std::shared_ptr<const std::string> body;
};

// Sends a message on a channel that the page made (progress, events). Thread-safe:
// a call from a worker is posted to the main loop.
using ChannelSender = std::function<void(long long channelId, const Json& message)>;

// Answers one invocation exactly once. Thread-safe: an answer from a worker is
// posted to the main loop before it reaches the page.
class Responder {
 public:
  using Sink = std::function<void(Result<Json>)>;
  explicit Responder(Sink sink) : sink_(std::make_shared<Sink>(std::move(sink))) {}

  void resolve(Json value) const { answer(Result<Json>(std::move(value))); }
  void reject(std::string text) const { answer(Result<Json>(Error{std::move(text)})); }
  void answer(Result<Json> result) const {
    if (sink_ && *sink_) {
      auto sink = std::move(*sink_);
      *sink_ = nullptr;
      sink(std::move(result));
    }
  }

 private:
  std::shared_ptr<Sink> sink_;
};

using Handler = std::function<void(const Invocation&, Responder)>;

}  // namespace vorn::shell
