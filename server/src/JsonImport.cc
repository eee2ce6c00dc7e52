/*
 * Moves accounts, tokens and gifts from JSON files into the Store, unless the store says it has
 * been imported already. importJsonOnce() first collects everything in one ImportedRecords, then
 * hands it over in a single call, and only after that renames the accounts file. An unreadable
 * accounts file stops the import, while an unreadable gift is passed over.
 */
#include "JsonImport.h"

#include <algorithm>
#include <map>

#include "DataFiles.h"
#include "Json.h"
#include "TextRules.h"

namespace vorn::server {

namespace {

constexpr std::size_t accountsFileBytes = std::size_t{4} << 30;
constexpr std::size_t giftMetaBytes = 1024 * 1024;

bool readAccounts(const std::filesystem::path& file, ImportedRecords& out, std::string& problem) {
  std::error_code ec;
  // No accounts file means there is nothing to take over, which counts as success.
  if (!std::filesystem::exists(file, ec)) return true;
  auto text = readFileCapped(file, accountsFileBytes);
  auto value = text ? parseJson(*text) : std::nullopt;
  if (!value || !value->is_object()) {
    problem = "the accounts file " + file.string() + " cannot be read";
    return false;
  }
  std::map<std::string, std::string> names;  // lower-cased -> spelling
  if (auto it = value->find("users"); it != value->end() && it->is_array())
    for (const auto& u : *it)
      if (u.is_string() && isUserName(u.get<std::string>())) {
        names.emplace(lowerAscii(u.get<std::string>()), u.get<std::string>());
        out.users.push_back(u.get<std::string>());
      }
  if (auto it = value->find("tokens"); it != value->end() && it->is_array())
    for (const auto& t : *it) {
      if (!t.is_object() || !t.contains("hash") || !t.contains("user")) continue;
      if (!t["hash"].is_string() || !t["user"].is_string()) continue;
      // Tokens are tied to users ignoring case and take the spelling from the users list: with
      // "Ann" listed, a token for "ANN" is stored under "Ann". Tokens of unlisted users are left
      // out, so users must be read first.
      auto user = names.find(lowerAscii(t["user"].get<std::string>()));
      if (user != names.end()) out.tokens.push_back({t["hash"].get<std::string>(), user->second});
    }
  return true;
}

void readGifts(const std::filesystem::path& dir, ImportedRecords& out) {
  std::error_code ec;
  // With `ec` given, a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    auto text = readFileCapped(entry.path(), giftMetaBytes);
    auto v = text ? parseJson(*text) : std::nullopt;
    if (!v || !v->is_object()) continue;
    GiftRow r;
    // at() throws on a missing field and get() on a wrong type, so either one skips this gift
    // alone. Fields read with value() may be absent.
    try {
      r.id = v->at("id").get<std::string>();
      r.from = v->at("from").get<std::string>();
      r.to = v->at("to").get<std::string>();
      r.message = v->at("message").get<std::string>();
      r.name = v->value("name", "");
      r.preview = v->value("preview", "");
      r.sentAt = v->at("sentAt").get<std::string>();
      r.sentMs = v->at("sentMs").get<std::int64_t>();
      r.size = v->at("size").get<std::int64_t>();
      r.delivered = v->at("status").get<std::string>() == "delivered";
      r.order = v->value("order", std::int64_t{0});
    } catch (const Json::exception&) {
      continue;
    }
    // The file must be named after the id inside it: a gift with id "a1" counts only in a1.json.
    if (!isPlainId(r.id) || entry.path().stem() != r.id) continue;
    out.gifts.push_back(std::move(r));
  }
  std::sort(out.gifts.begin(), out.gifts.end(), [](const GiftRow& a, const GiftRow& b) { return a.order < b.order; });
}

}  // namespace

bool importJsonOnce(Store& store, const std::filesystem::path& dataDir, std::string& problem) {
  auto accounts = dataDir / "accounts.json";
  if (!store.imported()) {
    ImportedRecords records;
    if (!readAccounts(accounts, records, problem)) return false;
    readGifts(dataDir / "gifts", records);
    if (!store.importRecords(records)) {
      problem = "the older accounts and gifts could not be taken into the database";
      return false;
    }
  }
  std::error_code ec;
  // Also tried when the import was done earlier, so a rename that failed is repeated on the next
  // call. Its failure is not reported, since store.imported() decides whether records are read.
  if (std::filesystem::exists(accounts, ec)) std::filesystem::rename(accounts, dataDir / "accounts.imported.json", ec);
  return true;
}

}  // namespace vorn::server
