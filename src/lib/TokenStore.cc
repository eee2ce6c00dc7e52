/*
 * Keeps a sign-in token per executable path in the Secret Service. TokenStore turns the path into
 * an account name, hashing it with fnv1a64 in accountNameForPath, and hands that name to a
 * SecretStore, whose libsecret version makes the blocking calls. Failures travel back as Error
 * values from the step that met them, while a missing token is a success with an empty optional.
 * The name is the link to a saved token, so a change to the path treatment or the hash puts
 * earlier tokens out of reach.
 */
#include "lib/TokenStore.h"

#include <cstdio>

#include <glib.h>
#include <libsecret/secret.h>

#include "shell/core/Utf8.h"
#include "shell/glib/GObjectRef.h"
#include "shell/services/process/ProcessService.h"

namespace vorn_lib {
namespace {

using vorn::shell::Error;
using vorn::shell::okStatus;

constexpr uint64_t fnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t fnvPrime = 0x100000001b3ULL;

// Static because libsecret is given a pointer to it; the entry with a null name ends the attribute
// list.
const SecretSchema* tokenSchema() {
  static const SecretSchema schema = {
      "com.kelditch.vorn.SignInToken",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// Takes ownership of `error`, which may be null, and frees it after its message is copied.
Error storeError(GError* error, const char* fallback) {
  std::string text = error && error->message ? error->message : fallback;
  g_clear_error(&error);
  return Error{text};
}

class SecretServiceStore final : public SecretStore {
 public:
  Status save(const std::string& account, const std::string& secret) override {
    GError* error = nullptr;
    std::string label = std::string(tokenService) + " sign-in (" + account + ")";
    // tokenService is a string_view, which promises no closing NUL, while libsecret wants a C
    // string.
    std::string service(tokenService);
    // An item in the default collection with the same attributes is replaced, so saving again does
    // not add a second one there. The last null ends the variadic attribute list.
    if (!secret_password_store_sync(tokenSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                    &error, "service", service.c_str(), "account", account.c_str(), nullptr)) {
      return storeError(error, "the secret store did not keep the token");
    }
    return okStatus();
  }

  Result<std::optional<std::string>> load(const std::string& account) override {
    GError* error = nullptr;
    std::string service(tokenService);
    // Every matching item, so that a second one is reported instead of one of them
    // being picked without a word.
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* found = secret_password_search_sync(tokenSchema(), flags, nullptr, &error, "service", service.c_str(),
                                               "account", account.c_str(), nullptr);
    if (error) {
      g_list_free_full(found, g_object_unref);
      return storeError(error, "the secret store did not answer");
    }
    guint count = g_list_length(found);
    if (count == 0) return std::optional<std::string>{};
    if (count > 1) {
      g_list_free_full(found, g_object_unref);
      return Error{"the secret store holds " + std::to_string(count) + " sign-in tokens for this program"};
    }
    // The secret is fetched before the list is freed, because the list holds the reference to the
    // item.
    auto value = vorn::shell::adoptWith<secret_value_unref>(
        secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(found->data), nullptr, &error));
    g_list_free_full(found, g_object_unref);
    if (error) return storeError(error, "the secret store did not give the token");
    if (!value) return Error{"the secret store did not give the token"};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // Copied by length while `value` is alive, since `bytes` belongs to it.
    std::string text(bytes, length);
    if (!vorn::shell::isValidUtf8(text)) return Error{"the stored token is not UTF-8 text"};
    return std::optional<std::string>{std::move(text)};
  }

  Status remove(const std::string& account) override {
    GError* error = nullptr;
    std::string service(tokenService);
    // A false result also covers finding nothing to remove, so only `error` decides on failure.
    secret_password_clear_sync(tokenSchema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(),
                               nullptr);
    if (error) return storeError(error, "the secret store did not answer");
    return okStatus();
  }
};

}  // namespace

uint64_t fnv1a64(std::string_view bytes) {
  uint64_t hash = fnvOffsetBasis;
  // Unsigned, so that byte 0xC3 is mixed in as 0xC3 and not sign-extended. The product wraps
  // modulo 2^64, and empty input returns the basis.
  for (unsigned char b : bytes) {
    hash ^= b;
    hash *= fnvPrime;
  }
  return hash;
}

// Paths that differ only in case share a name: /opt/Vorn and /opt/vorn both hash as /opt/vorn.
std::string accountNameForPath(std::string_view pathBytes) {
  std::string text = vorn::shell::validUtf8(pathBytes);
  gchar* lower = g_utf8_strdown(text.c_str(), static_cast<gssize>(text.size()));
  uint64_t hash = fnv1a64(lower);
  g_free(lower);
  char hex[17];
  // Zero padding keeps the name at 8 + 16 = 24 characters even for a small hash.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("account-") + hex;
}

Result<std::string> executablePath() { return vorn::shell::process::runningExecutable(); }

std::unique_ptr<SecretStore> makeSecretServiceStore() { return std::make_unique<SecretServiceStore>(); }

TokenStore::TokenStore(std::shared_ptr<SecretStore> store, PathSource path) : store_(std::move(store)), path_(path) {}

Result<std::string> TokenStore::account() const {
  auto path = path_();
  if (!path.ok()) return path;
  return accountNameForPath(path.value());
}

Status TokenStore::save(const std::string& token) {
  // The store keeps a C string: a NUL would cut the token short without a word.
  if (token.find('\0') != std::string::npos) return Error{"the token holds a NUL character and cannot be kept"};
  auto name = account();
  if (!name.ok()) return Error{name.error()};
  return store_->save(name.value(), token);
}

Result<std::optional<std::string>> TokenStore::load() {
  auto name = account();
  if (!name.ok()) return Error{name.error()};
  return store_->load(name.value());
}

Status TokenStore::remove() {
  auto name = account();
  if (!name.ok()) return Error{name.error()};
  return store_->remove(name.value());
}

}  // namespace vorn_lib
