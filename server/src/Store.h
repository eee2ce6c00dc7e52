#pragma once
// What the server keeps across runs: accounts, sign-in tokens (as hashes) and the records
// of gifts. A small interface so that a deployment can put another database behind it.
// Every change is one transaction: when a call answers success, the change is durable.
// Any thread; implementations serialise their own calls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::server {

struct AccountRow {
  std::string name;          // the account's own spelling
  std::string passwordHash;  // a libsodium password hash string; empty for an account made before passwords
};

struct GiftRow {
  std::string id, from, to, message, name, preview, sentAt;
  std::int64_t sentMs = 0;  // ms since the epoch
  std::int64_t size = 0;    // UTF-8 bytes of the world
  bool delivered = false;
  std::int64_t order = 0;  // arrival order, rising
};

struct TokenRow {
  std::string hash, user;
};

// What a data folder of the older JSON files held.
struct ImportedRecords {
  std::vector<std::string> users;
  std::vector<TokenRow> tokens;  // oldest first
  std::vector<GiftRow> gifts;
};

class Store {
 public:
  virtual ~Store() = default;

  // The account, matched ignoring letter case.
  virtual std::optional<AccountRow> account(std::string_view name) = 0;
  // Makes the account; false when the name is taken or the write failed.
  virtual bool addAccount(const std::string& name, const std::string& passwordHash) = 0;
  // Gives an existing account this password; false when there is no such account or the
  // write failed.
  virtual bool setPassword(std::string_view name, const std::string& passwordHash) = 0;

  // Keeps a token for `user` and forgets that user's oldest beyond `keep`; answers the
  // hashes forgotten, or nothing when the write failed.
  virtual std::optional<std::vector<std::string>> addToken(const std::string& hash, const std::string& user,
                                                           std::size_t keep) = 0;
  virtual std::optional<std::string> tokenUser(const std::string& hash) = 0;
  virtual bool removeToken(const std::string& hash) = 0;

  virtual bool addGift(const GiftRow& gift) = 0;
  virtual std::optional<GiftRow> gift(std::string_view id) = 0;
  // In arrival order.
  virtual std::vector<GiftRow> waitingFor(const std::string& recipient) = 0;
  virtual std::vector<GiftRow> sentBy(const std::string& giver) = 0;
  virtual std::size_t waitingCount(const std::string& recipient) = 0;
  virtual std::size_t givenSince(const std::string& giver, std::int64_t sinceMs) = 0;
  // Marks the gift delivered and forgets the giver's oldest delivered records beyond
  // `keep`; answers the ids forgotten, or nothing when the write failed.
  virtual std::optional<std::vector<std::string>> markDelivered(const std::string& id, std::size_t keep) = 0;
  virtual std::int64_t nextGiftOrder() = 0;

  // Whether the older JSON files were already taken in.
  virtual bool imported() = 0;
  // Takes in the older records, skipping any already kept, and marks the import done, in
  // one transaction.
  virtual bool importRecords(const ImportedRecords& records) = 0;
};

}  // namespace vorn::server
