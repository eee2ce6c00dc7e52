#include "Gifts.h"

#include <algorithm>
#include <iostream>
#include <regex>

#include "JsonText.h"
#include "Secrets.h"

namespace vorn::server {

namespace {

constexpr std::size_t messageChars = 500;
constexpr std::size_t nameChars = 80;
constexpr std::size_t previewChars = 80000;
constexpr std::size_t metaBytes = 1024 * 1024;
constexpr int worldDepth = 256;  // world files nest a few levels; this only keeps walks bounded

Answer fail(int status, std::string_view why) { return {status, errorBody(why)}; }

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool isPreview(const std::string& p) {
  static const std::regex pattern("^data:image/jpeg;base64,[A-Za-z0-9+/]+={0,2}$");
  return p.size() <= previewChars && std::regex_match(p, pattern);
}

bool isCleanName(const std::string& n) {
  if (n.empty() || textLength(n) > nameChars) return false;
  return n.find_first_of("\\/:*?\"<>|") == std::string::npos &&
         std::none_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string optionalText(const Json& body, const char* key, bool& bad) {
  if (!body.contains(key) || body[key].is_null()) return {};
  if (!body[key].is_string()) {
    bad = true;
    return {};
  }
  return body[key].get<std::string>();
}

}  // namespace

Gifts::Gifts(std::filesystem::path dataDir, const Limits& limits, const Accounts& accounts,
             std::function<void(std::string_view, std::string_view)> notify)
    : dir_(std::move(dataDir) / "gifts"), limits_(limits), accounts_(accounts), notify_(std::move(notify)) {}

std::filesystem::path Gifts::metaPath(const std::string& id) const { return dir_ / (id + ".json"); }
std::filesystem::path Gifts::worldPath(const std::string& id) const { return dir_ / (id + ".vorn"); }

bool Gifts::load(std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) {
    problem = "the gifts folder " + dir_.string() + " cannot be made";
    return false;
  }
  std::vector<Record> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    if (entry.path().extension() != ".json") continue;
    auto text = readFileCapped(entry.path(), metaBytes);
    auto v = text ? parseJson(*text) : std::nullopt;
    if (!v || !v->is_object()) continue;
    Record r;
    try {
      r.id = v->at("id").get<std::string>();
      r.from = v->at("from").get<std::string>();
      r.to = v->at("to").get<std::string>();
      r.message = v->at("message").get<std::string>();
      r.name = v->value("name", "");
      r.preview = v->value("preview", "");
      r.sentAt = v->at("sentAt").get<std::string>();
      r.sentMs = v->at("sentMs").get<std::int64_t>();
      r.size = v->at("size").get<std::size_t>();
      r.delivered = v->at("status").get<std::string>() == "delivered";
      r.order = v->value("order", std::uint64_t{0});
    } catch (const Json::exception&) {
      continue;
    }
    if (!isPlainId(r.id) || entry.path().stem() != r.id) continue;
    found.push_back(std::move(r));
  }
  std::sort(found.begin(), found.end(), [](const Record& a, const Record& b) { return a.order < b.order; });
  for (auto& r : found) {
    nextOrder_ = std::max(nextOrder_, r.order + 1);
    gifts_.emplace(r.id, std::move(r));
  }
  return true;
}

bool Gifts::saveMeta(const Record& r) const {
  Json meta{{"id", r.id},         {"from", r.from},     {"to", r.to},
            {"message", r.message}, {"name", r.name},   {"preview", r.preview},
            {"sentAt", r.sentAt}, {"sentMs", r.sentMs}, {"size", r.size},
            {"status", r.delivered ? "delivered" : "waiting"}, {"order", r.order}};
  return writeFileAtomic(metaPath(r.id), jsonText(meta));
}

const Gifts::Record* Gifts::find(std::string_view id) const {
  if (!isPlainId(id)) return nullptr;
  auto it = gifts_.find(std::string(id));
  return it == gifts_.end() ? nullptr : &it->second;
}

std::vector<const Gifts::Record*> Gifts::ordered() const {
  std::vector<const Record*> out;
  for (const auto& [id, r] : gifts_) out.push_back(&r);
  std::sort(out.begin(), out.end(), [](const Record* a, const Record* b) { return a->order < b->order; });
  return out;
}

Answer Gifts::give(const std::string& user, std::string_view text) {
  auto body = parseJson(text);
  if (!body || !body->is_object()) return fail(400, "A gift is sent as a JSON object.");
  const Json& b = *body;
  if (!b.contains("to") || !b["to"].is_string()) return fail(400, "A gift needs the ID of the person it is for.");
  std::string to(trimBlanks(b["to"].get_ref<const std::string&>()));
  if (lowerAscii(to) == lowerAscii(user)) return fail(400, "You can't give a world to yourself.");
  auto recipient = isUserName(to) ? accounts_.account(to) : std::nullopt;
  if (!recipient) return fail(404, "No one has that ID.");
  if (!b.contains("world") || !b["world"].is_string()) return fail(400, "A gift needs its world file.");
  const std::string& world = b["world"].get_ref<const std::string&>();
  if (world.size() > limits_.giftWorldBytes) return fail(413, "That world is too large to give.");
  auto parsed = parseJson(world, worldDepth);
  if (!parsed || !parsed->is_object()) return fail(400, "The gift's world is not a world file.");
  auto strokes = parsed->find("strokes");
  if (strokes == parsed->end() || !strokes->is_array() || strokes->empty())
    return fail(400, "That world has nothing painted in it.");
  bool bad = false;
  std::string message = optionalText(b, "message", bad);
  std::string name = optionalText(b, "name", bad);
  std::string preview = optionalText(b, "preview", bad);
  if (bad) return fail(400, "A gift's message, name and preview are texts.");
  if (textLength(message) > messageChars) return fail(400, "A gift's message is at most 500 characters.");
  if (!name.empty() && !isCleanName(name))
    return fail(400, "A gift's name is at most 80 characters, without \\ / : * ? \" < > |.");
  if (!preview.empty() && !isPreview(preview)) return fail(400, "A gift's preview is a JPEG data URL.");

  std::int64_t now = nowMs();
  std::size_t waitingFor = 0, givenToday = 0;
  for (const auto& [id, r] : gifts_) {
    if (!r.delivered && lowerAscii(r.to) == lowerAscii(*recipient)) ++waitingFor;
    if (r.from == user && now - r.sentMs < 24LL * 3600 * 1000) ++givenToday;
  }
  if (givenToday >= limits_.giftsPerGiverPerDay)
    return fail(429, "You've given a lot of gifts lately. Please try again later.");
  if (waitingFor >= limits_.giftsWaitingPerRecipient)
    return fail(409, "They have too many gifts waiting. Please try again later.");

  Record r;
  r.id = randomId(16);
  r.from = user;
  r.to = *recipient;
  r.message = message;
  r.name = name;
  r.preview = preview;
  r.sentAt = utcNowText();
  r.sentMs = now;
  r.size = world.size();
  r.order = nextOrder_++;
  if (!writeFileAtomic(worldPath(r.id), world) || !saveMeta(r)) {
    std::error_code ec;
    std::filesystem::remove(worldPath(r.id), ec);
    std::filesystem::remove(metaPath(r.id), ec);
    return fail(500, "The gift could not be kept. Please try again later.");
  }
  std::string id = r.id;
  gifts_.emplace(id, std::move(r));
  notify_(*recipient, "gift-waiting");
  return {200, jsonText(Json{{"id", id}})};
}

Answer Gifts::waiting(const std::string& user) const {
  Json rows = Json::array();
  for (const Record* r : ordered())
    if (!r->delivered && lowerAscii(r->to) == lowerAscii(user))
      rows.push_back({{"id", r->id}, {"from", r->from}, {"message", r->message}, {"name", r->name},
                      {"sentAt", r->sentAt}, {"preview", r->preview}, {"size", r->size}});
  return {200, jsonText(rows)};
}

Answer Gifts::fetch(const std::string& user, std::string_view id) const {
  const Record* r = find(id);
  if (!r || r->delivered || lowerAscii(r->to) != lowerAscii(user)) return fail(404, "There is no such gift waiting for you.");
  auto world = readFileCapped(worldPath(r->id), limits_.giftWorldBytes);
  if (!world) return fail(500, "The gift could not be read. Please try again later.");
  return {200, jsonText(Json{{"id", r->id}, {"from", r->from}, {"to", r->to}, {"message", r->message},
                             {"name", r->name}, {"sentAt", r->sentAt}, {"world", *world}})};
}

Answer Gifts::received(const std::string& user, std::string_view id) {
  const Record* found = find(id);
  if (!found || lowerAscii(found->to) != lowerAscii(user)) return fail(404, "There is no such gift for you.");
  Record& r = gifts_.at(found->id);
  if (!r.delivered) {
    r.delivered = true;
    if (!saveMeta(r)) {
      r.delivered = false;
      return fail(500, "The gift could not be marked received. Please try again later.");
    }
    std::error_code ec;
    std::filesystem::remove(worldPath(r.id), ec);
    std::string giver = r.from;
    pruneSent(giver);
    notify_(giver, "gift-delivered");
  }
  return {200, jsonText(Json{{"status", "delivered"}})};
}

void Gifts::pruneSent(const std::string& giver) {
  std::vector<const Record*> delivered;
  for (const Record* r : ordered())
    if (r->from == giver && r->delivered) delivered.push_back(r);
  if (delivered.size() <= limits_.sentKeptPerGiver) return;
  std::size_t extra = delivered.size() - limits_.sentKeptPerGiver;
  for (std::size_t i = 0; i < extra; ++i) {
    std::string id = delivered[i]->id;
    std::error_code ec;
    std::filesystem::remove(metaPath(id), ec);
    gifts_.erase(id);
  }
}

Answer Gifts::sent(const std::string& user) const {
  Json rows = Json::array();
  for (const Record* r : ordered())
    if (r->from == user)
      rows.push_back({{"id", r->id}, {"to", r->to}, {"sentAt", r->sentAt},
                      {"status", r->delivered ? "delivered" : "waiting"}});
  return {200, jsonText(rows)};
}

}  // namespace vorn::server
