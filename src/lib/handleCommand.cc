/*
 * Routes a call by name to one of the program's own commands and answers it through the Responder.
 * Where a command checks its caller or arguments, it does so on the calling thread, so a bad call
 * is rejected before any work starts. Token commands then go to the shared worker, which keeps
 * their order; the store check and step each get a detached thread, so these may overlap. Both
 * ways end in answerWith, which passes on a Result or turns an exception into a rejection.
 */
#include "lib/handleCommand.h"

#include <exception>
#include <map>
#include <thread>

#include "shell/core/Args.h"

namespace vorn_lib {
namespace {

namespace args = vorn::shell::args;
using vorn::shell::Invocation;
using vorn::shell::Json;
using vorn::shell::Responder;

using Command = void (*)(const Invocation&, Responder&, const CommandContext&);

// Off the main thread a throw would end the program: it answers the call instead.
template <typename Fn>
void answerWith(const Responder& responder, const std::string& command, Fn&& work) {
  try {
    responder.answer(work());
  } catch (const std::exception& e) {
    responder.reject("Command " + command + " failed: " + e.what());
  } catch (...) {
    responder.reject("Command " + command + " failed");
  }
}

// Runs off the main thread; the responder posts the answer back.
template <typename Fn>
void runAsync(const Invocation& call, Responder responder, Fn work) {
  // The closure owns the command name and the work, since `call` may be gone when the thread runs.
  // Nothing joins the thread, so `work` must itself hold whatever it uses, as its captured
  // shared_ptr does.
  std::thread([responder, command = call.command, work = std::move(work)]() mutable {
    answerWith(responder, command, work);
  }).detach();
}

// Runs on the token worker, in the order the calls came, with the token store of the call's time.
template <typename Fn>
void onTokenWorker(const Invocation& call, Responder responder, const CommandContext& ctx, Fn work) {
  // The captured shared_ptr keeps the token store alive until the queued job has run.
  ctx.tokenWorker->post([responder, command = call.command, tokens = ctx.tokens, work = std::move(work)]() mutable {
    answerWith(responder, command, [&] { return work(*tokens); });
  });
}

// Success without a value becomes JSON null; an error keeps its text.
Result<Json> answerOf(const Status& status) {
  if (!status.ok()) return vorn::shell::Error{status.error()};
  return Json(nullptr);
}

void answer(Responder& r, const Status& status) { r.answer(answerOf(status)); }

void tokenSave(const Invocation& call, Responder& r, const CommandContext& ctx) {
  auto token = args::string(call, "token");
  if (!token.ok()) return r.reject(token.error());
  // The token is copied into the job because the local `token` ends with this function.
  onTokenWorker(call, r, ctx, [token = token.value()](TokenStore& tokens) { return answerOf(tokens.save(token)); });
}

void tokenLoad(const Invocation& call, Responder& r, const CommandContext& ctx) {
  onTokenWorker(call, r, ctx, [](TokenStore& tokens) -> Result<Json> {
    auto token = tokens.load();
    if (!token.ok()) return vorn::shell::Error{token.error()};
    // A missing token gives null, which the page can tell from a store that failed, since that
    // returns an error.
    return token.value() ? Json(*token.value()) : Json(nullptr);
  });
}

void tokenDelete(const Invocation& call, Responder& r, const CommandContext& ctx) {
  onTokenWorker(call, r, ctx, [](TokenStore& tokens) { return answerOf(tokens.remove()); });
}

void managedByStore(const Invocation&, Responder& r, const CommandContext&) {
  r.resolve(store_updates::updatesManagedByStore());
}

void checkStore(const Invocation& call, Responder& r, const CommandContext& ctx) {
  if (!call.caller.isWindow) return r.reject(std::string(notAWindow));
  runAsync(call, r, [state = ctx.storeUpdates]() -> Result<Json> {
    auto id = store_updates::checkStoreUpdates(*state);
    if (!id.ok()) return vorn::shell::Error{id.error()};
    return Json(id.value());
  });
}

void storeStep(const Invocation& call, Responder& r, const CommandContext& ctx) {
  // The checks run in a fixed order and the first failure answers: with both id and install wrong,
  // the page hears about id.
  if (!call.caller.isWindow) return r.reject(std::string(notAWindow));
  auto id = args::string(call, "id");
  if (!id.ok()) return r.reject(id.error());
  auto install = args::boolean(call, "install");
  if (!install.ok()) return r.reject(install.error());
  auto progress = args::channel(call, "onProgress");
  if (!progress.ok()) return r.reject(progress.error());
  runAsync(call, r, [state = ctx.storeUpdates, id = id.value(), install = install.value()]() -> Result<Json> {
    auto step = store_updates::storeUpdateStep(*state, id, install);
    if (!step.ok()) return vorn::shell::Error{step.error()};
    return Json(step.value());
  });
}

void dismissStore(const Invocation& call, Responder& r, const CommandContext& ctx) {
  if (!call.caller.isWindow) return r.reject(std::string(notAWindow));
  auto id = args::string(call, "id");
  if (!id.ok()) return r.reject(id.error());
  // Done on the calling thread, so the null answer comes after the dismissal has finished.
  store_updates::dismissStoreUpdate(*ctx.storeUpdates, id.value());
  r.resolve(nullptr);
}

void inspect(const Invocation& call, Responder& r, const CommandContext& ctx) {
  if (!call.caller.isWindow) return r.reject(std::string(notAWindow));
  // Calling an empty std::function would throw, so it is tested first.
  if (!ctx.openInspector) return r.reject("the web inspector is not available");
  answer(r, ctx.openInspector(call.caller));
}

// Built on the first call and constant after that; a new command needs an entry here to be
// reachable through handleCommand.
const std::map<std::string, Command, std::less<>>& commands() {
  static const std::map<std::string, Command, std::less<>> table = {
      {"account_token_save", &tokenSave},      {"account_token_load", &tokenLoad},
      {"account_token_delete", &tokenDelete},  {"updates_managed_by_store", &managedByStore},
      {"check_store_updates", &checkStore},    {"store_update_step", &storeStep},
      {"dismiss_store_update", &dismissStore}, {"inspect_app", &inspect},
  };
  return table;
}

}  // namespace

// An unknown name leaves the responder untouched. True means that a command took the call; its
// answer may come later from another thread.
bool handleCommand(const Invocation& call, Responder& responder, const CommandContext& context) {
  auto it = commands().find(call.command);
  if (it == commands().end()) return false;
  it->second(call, responder, context);
  return true;
}

}  // namespace vorn_lib
