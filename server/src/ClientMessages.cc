#include "ClientMessages.h"

#include <cmath>
#include <cstdint>

#include "Catalogue.h"
#include "TextRules.h"

namespace vorn::server {

namespace {

ReadMessage refuse(std::string why) { return {std::nullopt, std::move(why)}; }

const Json* field(const Json& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &*it;
}

bool isText(const Json* v, std::size_t most) {
  return v && v->is_string() && textLength(v->get_ref<const std::string&>()) <= most;
}

bool isId(const Json* v, std::size_t most) { return isText(v, most) && !v->get_ref<const std::string&>().empty(); }

bool isSerial(const Json* v) {
  if (!v || !v->is_number()) return false;
  double d = v->get<double>();
  return std::isfinite(d) && d > 0 && d <= 9007199254740991.0 && std::floor(d) == d;
}

bool isSize(const Json* v) {
  if (!v || !v->is_number()) return false;
  double d = v->get<double>();
  return std::isfinite(d) && d > 0 && d <= maxWorldSizePx;
}

bool isUser(const Json* v) { return v && v->is_string() && isUserName(v->get_ref<const std::string&>()); }

int capability(const Json& m, const char* key) {
  const Json* v = field(m, key);
  return v && v->is_number() && v->get<double>() == 1 ? 1 : 0;
}

void copyCapabilities(const Json& from, Json& to) {
  for (const char* key : {"finishVersion", "brushSizeVersion", "brushOpacityVersion"}) to[key] = capability(from, key);
}

// Stroke points: the count is capped here; the receivers' readers check every value.
bool isEventPoints(const Json* v, std::size_t least) {
  if (!v || !v->is_array() || v->size() < least || v->size() > strokePointsPerEvent) return false;
  for (const auto& p : *v)
    if (!p.is_object()) return false;
  return true;
}

bool within(const Json& p, const char* key, double limit) {
  const Json* v = field(p, key);
  if (!v || !v->is_number()) return false;
  double d = v->get<double>();
  return d >= -limit && d <= limit;
}

// Dabs of one target: 1 or more valid ones, or none in a whole gesture.
bool isTargetPoints(const Json* v, bool whole) {
  if (!v || !v->is_array()) return false;
  if (v->empty()) return whole;
  for (const auto& p : *v) {
    if (!p.is_object() || !within(p, "x", 1024) || !within(p, "y", 1024) || !within(p, "rx", 1024) ||
        !within(p, "ry", 1024) || p["rx"].get<double>() <= 0 || p["ry"].get<double>() <= 0)
      return false;
  }
  return true;
}

bool isStrokeRef(const Json& v) { return v.is_object() && isText(field(v, "author"), SIZE_MAX) && isSerial(field(v, "serial")); }

// An optional flag: absent, or true.
std::optional<bool> flag(const Json& m, const char* key, bool& bad) {
  const Json* v = field(m, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean() || !v->get<bool>()) bad = true;
  return true;
}

ReadMessage readFinishPiece(const Json& e) {
  bool bad = false;
  auto whole = flag(e, "whole", bad);
  auto more = flag(e, "more", bad);
  if (bad) return refuse("A painted finish's whole and more are true or left out.");
  if (!isId(field(e, "gesture"), idChars)) return refuse("A painted finish needs its gesture id of at most 64 characters.");
  if (!isText(field(e, "finish"), idChars) || !isFinishId(e["finish"].get_ref<const std::string&>()))
    return refuse("A painted finish needs a known finish.");
  const Json* strokes = field(e, "strokes");
  const Json* scenery = field(e, "scenery");
  if (!strokes || !strokes->is_array() || strokes->size() > strokesPerPiece)
    return refuse("A painted finish lists at most 200 strokes.");
  if (!scenery || !scenery->is_array() || scenery->size() > sceneryPerPiece)
    return refuse("A painted finish lists at most 50 scene parts.");
  std::size_t points = 0;
  for (const auto& t : *strokes) {
    if (!isStrokeRef(t) || !isTargetPoints(field(t, "points"), whole.has_value()))
      return refuse("Each painted stroke is named by its author and serial, with its points.");
    points += t["points"].size();
  }
  for (const auto& t : *scenery) {
    if (!t.is_object() || !isId(field(t, "id"), idChars) || !isTargetPoints(field(t, "points"), whole.has_value()))
      return refuse("Each painted scene part is named by its id, with its points.");
    points += t["points"].size();
  }
  if (points > paintPointsPerPiece) return refuse("A painted finish carries at most 300 points a message.");
  Json out{{"kind", "finish-paint"}, {"gesture", e["gesture"]}, {"finish", e["finish"]}};
  if (whole) out["whole"] = true;
  if (more) out["more"] = true;
  Json cleanStrokes = Json::array();
  for (const auto& t : *strokes) cleanStrokes.push_back({{"author", t["author"]}, {"serial", t["serial"]}, {"points", t["points"]}});
  Json cleanScenery = Json::array();
  for (const auto& t : *scenery) cleanScenery.push_back({{"id", t["id"]}, {"points", t["points"]}});
  out["strokes"] = std::move(cleanStrokes);
  out["scenery"] = std::move(cleanScenery);
  return {out, {}};
}

ReadMessage readPaintEvent(const Json* value) {
  if (!value || !value->is_object() || !isText(field(*value, "kind"), SIZE_MAX))
    return refuse("A paint message needs an event with a text kind.");
  const Json& e = *value;
  const std::string& kind = e["kind"].get_ref<const std::string&>();
  if (kind == "begin") {
    const Json* stroke = field(e, "stroke");
    if (!isSerial(field(e, "serial"))) return refuse("A stroke's begin needs its serial, a whole number from 1.");
    if (!stroke || !stroke->is_object()) return refuse("A stroke's begin needs the stroke.");
    if (!isEventPoints(field(*stroke, "points"), 1)) return refuse("A stroke begins with 1 to 800 points.");
    return {Json{{"kind", "begin"}, {"serial", e["serial"]}, {"stroke", *stroke}}, {}};
  }
  if (kind == "points") {
    if (!isEventPoints(field(e, "points"), 0)) return refuse("A points event carries a list of at most 800 points.");
    return {Json{{"kind", "points"}, {"points", e["points"]}}, {}};
  }
  if (kind == "end" || kind == "cancel" || kind == "undo" || kind == "redo") return {Json{{"kind", kind}}, {}};
  if (kind == "clear") return refuse("The world is cleared only after everyone agrees to a clear vote.");
  if (kind == "finish") {
    if (!isText(field(e, "finish"), idChars) || !isFinishId(e["finish"].get_ref<const std::string&>()))
      return refuse("A finish needs a known finish.");
    const Json* strokes = field(e, "strokes");
    const Json* scenery = field(e, "scenery");
    if (!strokes || !strokes->is_array() || strokes->size() > strokesPerPiece)
      return refuse("A finish lists at most 200 strokes.");
    if (!scenery || !scenery->is_array() || scenery->size() > sceneryPerPiece)
      return refuse("A finish lists at most 50 scene parts.");
    Json cleanStrokes = Json::array();
    for (const auto& t : *strokes) {
      if (!isStrokeRef(t)) return refuse("Each finished stroke is named by its author and serial.");
      cleanStrokes.push_back({{"author", t["author"]}, {"serial", t["serial"]}});
    }
    for (const auto& id : *scenery)
      if (!isId(&id, idChars)) return refuse("Each finished scene part is named by an id of at most 64 characters.");
    return {Json{{"kind", "finish"}, {"finish", e["finish"]}, {"strokes", cleanStrokes}, {"scenery", *scenery}}, {}};
  }
  if (kind == "finish-paint") return readFinishPiece(e);
  if (kind == "mood") {
    if (!isText(field(e, "mood"), idChars) || !isMoodId(e["mood"].get_ref<const std::string&>()))
      return refuse("A mood event needs a known mood.");
    return {Json{{"kind", "mood"}, {"mood", e["mood"]}}, {}};
  }
  return refuse("Unknown paint event \"" + kind.substr(0, 40) + "\".");
}

}  // namespace

ReadMessage readClientMessage(const Json& m) {
  if (!m.is_object() || !isText(field(m, "type"), SIZE_MAX)) return refuse("A message is an object with a text type.");
  const std::string& type = m["type"].get_ref<const std::string&>();
  const Json* session = field(m, "session");
  bool hasSession = isId(session, idChars);
  if (type == "hello") {
    if (!isId(field(m, "token"), tokenChars)) return refuse("Your sign-in is missing. Sign in again.");
    return {Json{{"type", type}, {"token", m["token"]}}, {}};
  }
  if (type == "session.start") {
    const Json* mood = field(m, "mood");
    if (!isText(field(m, "world"), idChars) || !isWorldId(m["world"].get_ref<const std::string&>()))
      return refuse("A shared world needs a built-in world.");
    if (!mood || !(mood->is_null() || (isText(mood, idChars) && isMoodId(mood->get_ref<const std::string&>()))))
      return refuse("A shared world's mood is a known mood or null.");
    if (!isSize(field(m, "width")) || !isSize(field(m, "height")))
      return refuse("A shared world is 1 to 32768 px wide and high.");
    Json out{{"type", type}, {"world", m["world"]}, {"mood", *mood}, {"width", m["width"]}, {"height", m["height"]}};
    copyCapabilities(m, out);
    return {out, {}};
  }
  if (type == "session.invite") {
    const Json* users = field(m, "users");
    if (!hasSession) return refuse("An invitation names its session.");
    if (!users || !users->is_array() || users->empty()) return refuse("An invitation names at least one user.");
    if (users->size() > usersPerInvite) return refuse("You can invite up to 8 people at a time.");
    for (const auto& u : *users)
      if (!isUser(&u)) return refuse("An invitation names users by their user IDs.");
    return {Json{{"type", type}, {"session", *session}, {"users", *users}}, {}};
  }
  if (type == "session.accept" || type == "session.decline") {
    if (!hasSession) return refuse("An answer to an invitation names its session.");
    Json out{{"type", type}, {"session", *session}};
    if (type == "session.accept") copyCapabilities(m, out);
    return {out, {}};
  }
  if (type == "session.leave" || type == "session.clear-request") return {Json{{"type", type}}, {}};
  if (type == "session.remove") {
    if (!isUser(field(m, "user"))) return refuse("A removal names the painter's user ID.");
    return {Json{{"type", type}, {"user", m["user"]}}, {}};
  }
  if (type == "session.clear-answer") {
    const Json* yes = field(m, "yes");
    if (!isSerial(field(m, "id")) || !yes || !yes->is_boolean())
      return refuse("An answer to a clear vote has its id and yes or no.");
    return {Json{{"type", type}, {"id", m["id"]}, {"yes", *yes}}, {}};
  }
  if (type == "paint") {
    auto event = readPaintEvent(field(m, "event"));
    if (!event.message) return event;
    return {Json{{"type", type}, {"event", std::move(*event.message)}}, {}};
  }
  return refuse("Unknown message type \"" + type.substr(0, 40) + "\".");
}

}  // namespace vorn::server
