/*
 * Drives handleCommand as the shell would, with an invocation, a responder and a context, and
 * reads the answer through a future. The fixture's context joins a token store over an in-memory
 * secret store, the store-update state and an inspector that counts its calls. Most tests send a
 * command through call, which waits for the answer; the ordering test starts commands without
 * waiting, over a store that holds them back. Tests change the shared store or the context between
 * commands to bring about failures.
 */
#include "lib/handleCommand.h"

#include <chrono>
#include <future>
#include <map>

#include <gtest/gtest.h>

namespace vorn_lib {
namespace {

using vorn::shell::Caller;
using vorn::shell::Error;
using vorn::shell::Invocation;
using vorn::shell::Json;
using vorn::shell::Responder;

// Stands in for the keyring. Its members are public so that tests can look at the stored entries
// and switch failure on; a failing call returns before it touches the entries.
class MemoryStore final : public SecretStore {
 public:
  Status save(const std::string& account, const std::string& secret) override {
    if (failing) return Error{"the keyring is locked"};
    items[account] = secret;
    return vorn::shell::okStatus();
  }
  Result<std::optional<std::string>> load(const std::string& account) override {
    if (failing) return Error{"the keyring is locked"};
    auto it = items.find(account);
    // An unknown account is a success with no value, which keeps "nothing saved" apart from a
    // store error.
    return it == items.end() ? std::optional<std::string>{} : std::optional<std::string>{it->second};
  }
  Status remove(const std::string& account) override {
    if (failing) return Error{"the keyring is locked"};
    // Erasing an absent key does nothing, so a second removal succeeds as well.
    items.erase(account);
    return vorn::shell::okStatus();
  }
  std::map<std::string, std::string> items;
  bool failing = false;
};

// An executable-path lookup that fails, handed to TokenStore to test the case where no account
// name can be derived.
Result<std::string> noProc() { return Error{"no /proc/self/exe available. Is /proc mounted?"}; }

class HandleCommandTest : public ::testing::Test {
 protected:
  // Keeps apart a name the handler does not know and a known command that answers with an error.
  struct Answer {
    bool handled;
    Result<Json> result;
  };

  // Sends one command and waits for its answer. Passing false for isWindow makes the caller a web
  // view that is not a window.
  Answer call(const std::string& command, Json args = Json::object(), bool isWindow = true) {
    // Shared with the responder's callback, so a late answer from another thread still finds a
    // live promise after this function has given up waiting.
    auto promise = std::make_shared<std::promise<Result<Json>>>();
    auto future = promise->get_future();
    Responder responder([promise](Result<Json> r) { promise->set_value(std::move(r)); });
    Invocation inv{command, std::move(args), Caller{"vorn://localhost", "main", isWindow}, nullptr};
    bool handled = handleCommand(inv, responder, context);
    // An unhandled command gets no answer, so waiting for one would only run into the time limit.
    if (!handled) return {false, Error{"unhandled"}};
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return {true, Error{"no answer"}};
    return {true, future.get()};
  }

  // Declared before the context, whose initialiser uses it: members are initialised in order of
  // declaration.
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  int inspected = 0;
  CommandContext context{std::make_shared<TokenStore>(store), std::make_shared<store_updates::StoreUpdates>(),
                         [this](const Caller&) {
                           ++inspected;
                           return vorn::shell::okStatus();
                         }};
};

TEST_F(HandleCommandTest, TokenCommandsSaveLoadAndDelete) {
  // With no token saved the command succeeds with JSON null, and the same null is the answer of a
  // successful save or delete.
  EXPECT_EQ(call("account_token_load").result.value(), nullptr);
  EXPECT_EQ(call("account_token_save", {{"token", "abc"}}).result.value(), nullptr);
  EXPECT_EQ(call("account_token_load").result.value(), "abc");
  ASSERT_EQ(store->items.size(), 1u);
  // The token is filed under a derived account name, not under the command's or the token's own
  // text.
  EXPECT_TRUE(store->items.begin()->first.starts_with("account-"));
  EXPECT_EQ(call("account_token_delete").result.value(), nullptr);
  EXPECT_EQ(call("account_token_delete").result.value(), nullptr);
  EXPECT_EQ(call("account_token_load").result.value(), nullptr);
}

TEST_F(HandleCommandTest, TokenFailuresAnswerTheirDescription) {
  auto missing = call("account_token_save", Json::object()).result;
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("`token`"), std::string::npos);
  EXPECT_NE(missing.error().find("account_token_save"), std::string::npos);

  // A token the store would keep cut short is refused, and the one kept stays.
  ASSERT_TRUE(call("account_token_save", {{"token", "kept"}}).result.ok());
  // The length is given because the constructor would otherwise stop at the NUL and pass on just
  // "ab", a valid token.
  auto withNul = call("account_token_save", {{"token", std::string("ab\0cd", 5)}}).result;
  ASSERT_FALSE(withNul.ok());
  EXPECT_EQ(withNul.error(), "the token holds a NUL character and cannot be kept");
  EXPECT_EQ(call("account_token_load").result.value(), "kept");

  store->failing = true;
  EXPECT_EQ(call("account_token_load").result.error(), "the keyring is locked");

  // The store is still failing here, yet the path's error is expected: the path has to be resolved
  // before the store is asked.
  context.tokens = std::make_shared<TokenStore>(store, &noProc);
  EXPECT_EQ(call("account_token_delete").result.error(), "no /proc/self/exe available. Is /proc mounted?");
}

// Holds every store call until opened, as a Secret Service does while it starts.
class GatedStore final : public SecretStore {
 public:
  explicit GatedStore(std::shared_ptr<MemoryStore> inner) : inner_(std::move(inner)) {}
  Status save(const std::string& account, const std::string& secret) override {
    wait();
    return inner_->save(account, secret);
  }
  Result<std::optional<std::string>> load(const std::string& account) override {
    wait();
    return inner_->load(account);
  }
  Status remove(const std::string& account) override {
    wait();
    return inner_->remove(account);
  }
  // May be called once per store, as a promise throws when it is set a second time. Afterwards the
  // gate stays open for later calls.
  void open() { opened_.set_value(); }

 private:
  // Bounded, so that a handler that waits for the store fails the test rather than hanging it.
  void wait() { gate_.wait_for(std::chrono::seconds(5)); }
  std::shared_ptr<MemoryStore> inner_;
  std::promise<void> opened_;
  // Initialised from the promise, so it must stay below it. It is a shared future because several
  // store calls wait on the same opening.
  std::shared_future<void> gate_ = opened_.get_future().share();
};

TEST_F(HandleCommandTest, TokenCommandsLeaveTheCallerFreeAndAnswerInOrderWhenTheStoreDoes) {
  auto gated = std::make_shared<GatedStore>(store);
  context.tokens = std::make_shared<TokenStore>(gated);
  // Does what call does but hands back the future at once, so that two commands can be pending
  // together.
  auto start = [&](const std::string& command, Json args) {
    auto promise = std::make_shared<std::promise<Result<Json>>>();
    auto future = promise->get_future();
    Invocation inv{command, std::move(args), Caller{"vorn://localhost", "main", true}, nullptr};
    Responder responder([promise](Result<Json> r) { promise->set_value(std::move(r)); });
    EXPECT_TRUE(handleCommand(inv, responder, context));
    return future;
  };
  auto saved = start("account_token_save", {{"token", "abc"}});
  auto loaded = start("account_token_load", Json::object());
  // A zero wait only looks. A handler that ran the store call on this thread would have returned
  // from start with its answer already set, and this check would fail.
  EXPECT_EQ(saved.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  EXPECT_EQ(loaded.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  gated->open();
  EXPECT_EQ(saved.get().value(), nullptr);
  // The load was sent before the save had finished, so seeing "abc" shows that the commands run in
  // the order they were sent.
  EXPECT_EQ(loaded.get().value(), "abc");

  // A failing store's error still reaches the caller from the worker.
  store->failing = true;
  auto failed = start("account_token_delete", Json::object());
  EXPECT_EQ(failed.get().error(), "the keyring is locked");
}

TEST_F(HandleCommandTest, StoreUpdateCommandsReportNoStore) {
  const std::string sentence = "This installation does not use Microsoft Store updates.";
  EXPECT_EQ(call("updates_managed_by_store").result.value(), false);
  EXPECT_EQ(call("check_store_updates").result.error(), sentence);
  // All three arguments are present, so the command gets as far as the store's own answer. Without
  // the channel, further down, it fails on the argument instead.
  Json step = {{"id", "u1"}, {"install", false}, {"onProgress", {{"__vornChannel", 3}}}};
  EXPECT_EQ(call("store_update_step", step).result.error(), sentence);
  EXPECT_EQ(call("dismiss_store_update", {{"id", "anything"}}).result.value(), nullptr);

  auto noChannel = call("store_update_step", {{"id", "u1"}, {"install", true}}).result;
  ASSERT_FALSE(noChannel.ok());
  EXPECT_NE(noChannel.error().find("`onProgress`"), std::string::npos);
}

TEST_F(HandleCommandTest, WindowCommandsRefuseAWebViewThatIsNotAWindowFirst) {
  for (const char* name : {"check_store_updates", "store_update_step", "dismiss_store_update", "inspect_app"}) {
    // The arguments are empty as well, so a missing id would also be an error. Getting this
    // sentence shows that the caller is checked before the arguments.
    EXPECT_EQ(call(name, Json::object(), false).result.error(), "current webview is not a WebviewWindow") << name;
  }
  // A refused caller never reaches the inspector; the count rises only with the accepted call
  // below.
  EXPECT_EQ(inspected, 0);
  EXPECT_EQ(call("inspect_app").result.value(), nullptr);
  EXPECT_EQ(inspected, 1);
}

TEST_F(HandleCommandTest, LeavesUnknownNamesToTheShell) {
  // One of these names shares the prefix of the token commands, so a match on the prefix alone
  // would fail here. The empty name is left unhandled too.
  for (const char* name : {"plugin:fs|read_file", "account_token_steal", "greet", ""}) {
    EXPECT_FALSE(call(name, {{"name", "Ada"}}).handled) << name;
  }
}

TEST_F(HandleCommandTest, DismissingAStoreUpdateAnswersNullForAnyIdAndRefusesABadOne) {
  // The id is not looked up or checked for form: an empty string, a path or non-ASCII text is as
  // good as any other.
  for (const char* id : {"u1", "", "../../etc/passwd", "\u00e9\u4e2d"}) {
    EXPECT_EQ(call("dismiss_store_update", {{"id", id}}).result.value(), nullptr) << id;
  }
  // Covers an absent id and the wrong types number, null and array. The error has to name both the
  // command and the argument.
  for (const Json& args : {Json::object(), Json{{"id", 7}}, Json{{"id", nullptr}}, Json{{"id", Json::array()}}}) {
    auto refused = call("dismiss_store_update", args).result;
    ASSERT_FALSE(refused.ok()) << args.dump();
    EXPECT_NE(refused.error().find("dismiss_store_update"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("`id`"), std::string::npos) << refused.error();
  }
}

}  // namespace
}  // namespace vorn_lib
