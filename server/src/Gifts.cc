/*
 * Carries a painted world from a giver to a recipient, answering each step with a status and JSON
 * text. give() checks the request, writes the world to a file named after the gift's new id and
 * then adds a record to the store. The recipient finds it through waiting() and fetch(), and
 * received() marks the record delivered and deletes the file, while sent() lists the giver's
 * records. give() and received() hold the same mutex while they read and change the store. load()
 * makes the folder for the world files, so it comes before the first give().
 */
#include "Gifts.h"

#include <algorithm>
#include <iostream>
#include <regex>

#include "DataFiles.h"
#include "Json.h"
#include "Secrets.h"
#include "TextRules.h"

namespace vorn::server {

namespace {

// The refusal texts in give() spell out this figure and the 80 below, so they have to change
// together.
constexpr std::size_t messageChars = 500;
constexpr std::size_t nameChars = 80;
// Compared with the size in bytes of the whole data URL. Its prefix takes 23, which leaves 79977
// for base64, or just under 60000 bytes of image.
constexpr std::size_t previewChars = 80000;
constexpr int worldDepth = 256;  // world files nest a few levels; this only keeps walks bounded

Answer fail(int status, std::string_view code, std::string_view why) { return {status, errorBody(code, why)}; }

bool isPreview(const std::string& p) {
  static const std::regex pattern("^data:image/jpeg;base64,[A-Za-z0-9+/]+={0,2}$");
  return p.size() <= previewChars && std::regex_match(p, pattern);
}

bool isCleanName(const std::string& n) {
  if (n.empty() || textLength(n) > nameChars) return false;
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be -61 there, count as
  // below 0x20 and get every accented name refused.
  return n.find_first_of("\\/:*?\"<>|") == std::string::npos &&
         std::none_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A missing key and a null both read as empty text. `bad` is set on any other type but never
// cleared, so one flag can serve several calls.
std::string optionalText(const Json& body, const char* key, bool& bad) {
  if (!body.contains(key) || body[key].is_null()) return {};
  if (!body[key].is_string()) {
    bad = true;
    return {};
  }
  return body[key].get<std::string>();
}

}  // namespace

Gifts::Gifts(std::filesystem::path dataDir, const Limits& limits, Store& store, const Accounts& accounts,
             std::shared_ptr<const Clock> clock, std::function<void(std::string_view, std::string_view)> notify)
    : dir_(std::move(dataDir) / "gifts"),
      limits_(limits),
      store_(store),
      accounts_(accounts),
      clock_(std::move(clock)),
      notify_(std::move(notify)) {}

// The id becomes part of a file name, so callers pass one that randomId() made or that came back
// in a stored record, not the text of a request.
std::filesystem::path Gifts::worldPath(const std::string& id) const { return dir_ / (id + ".vorn"); }

// A folder that is already there is no error, so this also succeeds on later starts.
bool Gifts::load(std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    problem = "the gifts folder " + dir_.string() + " cannot be made";
    return false;
  }
  return true;
}

// The checks on the request itself come before the lock, so parsing a large world holds up no
// other call.
Answer Gifts::give(const std::string& user, std::string_view text) {
  auto body = parseJson(text);
  if (!body || !body->is_object()) return fail(400, "not-an-object", "A gift is sent as a JSON object.");
  const Json& b = *body;
  if (!b.contains("to") || !b["to"].is_string())
    return fail(400, "recipient-missing", "A gift needs the ID of the person it is for.");
  std::string to(trimBlanks(b["to"].get_ref<const std::string&>()));
  // Compared without regard to case, so "Anna" can't give to "anna" either.
  if (lowerAscii(to) == lowerAscii(user)) return fail(400, "gift-to-self", "You can't give a world to yourself.");
  auto recipient = isUserName(to) ? accounts_.account(to) : std::nullopt;
  if (!recipient) return fail(404, "no-such-user", "No one has that ID.");
  if (!b.contains("world") || !b["world"].is_string())
    return fail(400, "world-missing", "A gift needs its world file.");
  // The world is JSON text inside a JSON string: its size is counted after unescaping, and it is
  // parsed a second time only to be checked. What reaches the file is this string as sent, not a
  // rewritten form.
  const std::string& world = b["world"].get_ref<const std::string&>();
  if (world.size() > limits_.giftWorldBytes) return fail(413, "world-too-large", "That world is too large to give.");
  auto parsed = parseJson(world, worldDepth);
  if (!parsed || !parsed->is_object()) return fail(400, "not-a-world", "The gift's world is not a world file.");
  auto strokes = parsed->find("strokes");
  if (strokes == parsed->end() || !strokes->is_array() || strokes->empty())
    return fail(400, "world-empty", "That world has nothing painted in it.");
  bool bad = false;
  std::string message = optionalText(b, "message", bad);
  std::string name = optionalText(b, "name", bad);
  std::string preview = optionalText(b, "preview", bad);
  if (bad) return fail(400, "gift-texts-not-text", "A gift's message, name and preview are texts.");
  if (textLength(message) > messageChars)
    return fail(400, "message-too-long", "A gift's message is at most 500 characters.");
  if (!name.empty() && !isCleanName(name))
    return fail(400, "bad-gift-name", "A gift's name is at most 80 characters, without \\ / : * ? \" < > |.");
  if (!preview.empty() && !isPreview(preview)) return fail(400, "bad-preview", "A gift's preview is a JPEG data URL.");

  // Counting and adding share one lock. Otherwise two gifts arriving together could both see the
  // last free place and both take it.
  std::lock_guard lock(mutex_);
  auto wall = clock_->wallNow();
  std::int64_t now = epochMs(wall);
  // The window slides: a gift given at 15:00 counts until 15:00 the next day, not until midnight.
  std::size_t givenToday = store_.givenSince(user, now - 24LL * 3600 * 1000);
  std::size_t waitingFor = store_.waitingCount(*recipient);
  if (givenToday >= limits_.giftsPerGiverPerDay)
    return fail(429, "too-many-gifts", "You've given a lot of gifts lately. Please try again later.");
  if (waitingFor >= limits_.giftsWaitingPerRecipient)
    return fail(409, "recipient-full", "They have too many gifts waiting. Please try again later.");

  GiftRow r;
  r.id = randomId(16);
  r.from = user;
  r.to = *recipient;
  r.message = message;
  r.name = name;
  r.preview = preview;
  r.sentAt = utcText(wall);
  r.sentMs = now;
  r.size = static_cast<std::int64_t>(world.size());
  r.order = store_.nextGiftOrder();
  // The world first: a record is never kept without its world.
  if (!writeFileAtomic(worldPath(r.id), world) || !store_.addGift(r)) {
    // Reached when either step failed. If the world was written but the record wasn't added, the
    // file would otherwise stay with nothing pointing to it.
    std::error_code ec;
    std::filesystem::remove(worldPath(r.id), ec);
    return fail(500, "gift-not-kept", "The gift could not be kept. Please try again later.");
  }
  std::string id = r.id;
  // The mutex is still held here and in received(), and it isn't recursive, so `notify_` must not
  // call back into either on the same thread.
  notify_(*recipient, "gift-waiting");
  return {200, jsonText(Json{{"id", id}})};
}

Answer Gifts::waiting(const std::string& user) {
  // Made an array at once, so that a user with no gifts gets [] and not null.
  Json rows = Json::array();
  for (const GiftRow& r : store_.waitingFor(user))
    rows.push_back({{"id", r.id},
                    {"from", r.from},
                    {"message", r.message},
                    {"name", r.name},
                    {"sentAt", r.sentAt},
                    {"preview", r.preview},
                    {"size", r.size}});
  return {200, jsonText(rows)};
}

Answer Gifts::fetch(const std::string& user, std::string_view id) {
  auto r = isPlainId(id) ? store_.gift(id) : std::nullopt;
  // An unknown id, a delivered gift and a gift for someone else get the same answer, so it doesn't
  // tell which ids exist. Fetching changes nothing and can be repeated until received() is called.
  if (!r || r->delivered || lowerAscii(r->to) != lowerAscii(user))
    return fail(404, "no-such-gift", "There is no such gift waiting for you.");
  auto world = readFileCapped(worldPath(r->id), limits_.giftWorldBytes);
  if (!world) return fail(500, "gift-unreadable", "The gift could not be read. Please try again later.");
  return {200, jsonText(Json{{"id", r->id},
                             {"from", r->from},
                             {"to", r->to},
                             {"message", r->message},
                             {"name", r->name},
                             {"sentAt", r->sentAt},
                             {"world", *world}})};
}

Answer Gifts::received(const std::string& user, std::string_view id) {
  std::lock_guard lock(mutex_);
  auto r = isPlainId(id) ? store_.gift(id) : std::nullopt;
  if (!r || lowerAscii(r->to) != lowerAscii(user)) return fail(404, "no-such-gift", "There is no such gift for you.");
  // A repeated report skips this block and gets "delivered" again, so a client that lost the first
  // answer can simply ask once more, and the giver isn't notified twice.
  if (!r->delivered) {
    // Marked first, deleted second: if marking fails, the gift is still waiting and its world can
    // still be fetched.
    if (!store_.markDelivered(r->id, limits_.sentKeptPerGiver))
      return fail(500, "gift-not-marked", "The gift could not be marked received. Please try again later.");
    std::error_code ec;
    std::filesystem::remove(worldPath(r->id), ec);
    notify_(r->from, "gift-delivered");
  }
  return {200, jsonText(Json{{"status", "delivered"}})};
}

Answer Gifts::sent(const std::string& user) {
  Json rows = Json::array();
  for (const GiftRow& r : store_.sentBy(user))
    rows.push_back(
        {{"id", r.id}, {"to", r.to}, {"sentAt", r.sentAt}, {"status", r.delivered ? "delivered" : "waiting"}});
  return {200, jsonText(rows)};
}

}  // namespace vorn::server
