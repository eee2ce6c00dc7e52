/*
 * Turns what a client sends into a checked message, or into a refusal with its reason.
 * readClientMessage() takes parsed JSON, checks the fields of its type and builds a new object
 * from the fields it knows; paint messages go on to readPaintEvent() and, for painted finishes,
 * readFinishPiece(). readPointsEvent() is a shorter way for points events alone: it works on the
 * raw text with Scan and copies the list of points instead of building objects from it. When it
 * answers nothing, that says only that the text needs the other way, not that it is wrong.
 */
#include "ClientMessages.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Catalogue.h"
#include "TextRules.h"

namespace vorn::server {

namespace {

ReadMessage refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// The pointer leads into m and lasts as long as m is unchanged; null stands for a missing field,
// which the type checks below refuse.
const Json* field(const Json& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &*it;
}

// Callers read m["..."] only after such a check has passed: on a const Json, [] must not be given
// a missing key. A limit of SIZE_MAX means that only the type matters.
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

// Anything but the number 1 counts as 0: a missing field, true, "1" and 2 alike. So a client that
// leaves the field out is read as lacking it, not refused.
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
    // within() has to come before p["rx"], since it proves that the field is there and a number.
    // Radii end up above 0 and at most 1024, while x and y may be negative.
    if (!p.is_object() || !within(p, "x", 1024) || !within(p, "y", 1024) || !within(p, "rx", 1024) ||
        !within(p, "ry", 1024) || p["rx"].get<double>() <= 0 || p["ry"].get<double>() <= 0)
      return false;
  }
  return true;
}

bool isStrokeRef(const Json& v) {
  return v.is_object() && isText(field(v, "author"), SIZE_MAX) && isSerial(field(v, "serial"));
}

// An optional flag: absent, or true.
std::optional<bool> flag(const Json& m, const char* key, bool& bad) {
  const Json* v = field(m, key);
  if (!v) return std::nullopt;
  // A false flag is an error too, so "not set" has one spelling. The answer is true even when bad
  // is set, so the caller must test bad before using it.
  if (!v->is_boolean() || !v->get<bool>()) bad = true;
  return true;
}

ReadMessage readFinishPiece(const Json& e) {
  bool bad = false;
  auto whole = flag(e, "whole", bad);
  auto more = flag(e, "more", bad);
  if (bad) return refuse("A painted finish's whole and more are true or left out.");
  if (!isId(field(e, "gesture"), idChars))
    return refuse("A painted finish needs its gesture id of at most 64 characters.");
  if (!isText(field(e, "finish"), idChars) || !isFinishId(e["finish"].get_ref<const std::string&>()))
    return refuse("A painted finish needs a known finish.");
  const Json* strokes = field(e, "strokes");
  const Json* scenery = field(e, "scenery");
  if (!strokes || !strokes->is_array() || strokes->size() > strokesPerPiece)
    return refuse("A painted finish lists at most 200 strokes.");
  if (!scenery || !scenery->is_array() || scenery->size() > sceneryPerPiece)
    return refuse("A painted finish lists at most 50 scene parts.");
  // Counted over strokes and scenery together: two strokes of 120 dabs and a scene part of 61 make
  // 301, one over the 300 allowed, though each list alone would fit.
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
  // Built afresh, so fields that were not checked are left behind; only the dabs themselves are
  // copied as they came. The flags are written only when sent, since false is not a valid value
  // for them.
  Json out{{"kind", "finish-paint"}, {"gesture", e["gesture"]}, {"finish", e["finish"]}};
  if (whole) out["whole"] = true;
  if (more) out["more"] = true;
  Json cleanStrokes = Json::array();
  for (const auto& t : *strokes)
    cleanStrokes.push_back({{"author", t["author"]}, {"serial", t["serial"]}, {"points", t["points"]}});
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
    // The stroke goes on whole: here only its points are checked, and those only as a list of
    // objects.
    return {Json{{"kind", "begin"}, {"serial", e["serial"]}, {"stroke", *stroke}}, {}};
  }
  if (kind == "points") {
    if (!isEventPoints(field(e, "points"), 0)) return refuse("A points event carries a list of at most 800 points.");
    return {Json{{"kind", "points"}, {"points", e["points"]}}, {}};
  }
  if (kind == "end" || kind == "cancel" || kind == "undo" || kind == "redo") return {Json{{"kind", kind}}, {}};
  // Refused by name, so the sender learns the reason instead of being told that the kind is
  // unknown.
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

// A strict reader of JSON text that builds nothing: it answers whether the text is one
// value that the JSON parser would take as well, and where the fields it is asked about
// lie. It says no to some texts that the parser takes (numbers it cannot bound by their
// look, names with escapes): those take the parser's way.
class Scan {
 public:
  // Nothing is copied: the text must outlive the Scan and the views that object() hands out.
  explicit Scan(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool done() {
    space();
    return p_ == end_;
  }

  // An object; for each name in `names` (without escapes), the last value under it.
  bool object(int depth, std::initializer_list<std::string_view> names, std::string_view* found) {
    // found needs a place for each name. Places of names that do not turn up are left as they
    // were, so a caller that starts with empty views can tell them by empty().
    space();
    if (depth > maxJsonDepth || !take('{')) return false;
    space();
    if (take('}')) return true;
    for (;;) {
      std::string_view name;
      bool escaped = false;
      if (!string(&name, &escaped) || escaped) return false;
      space();
      if (!take(':')) return false;
      space();
      // Taken after the blanks, and value() stops right behind the value, so the view has no
      // blanks around it and can be compared with a quoted word as it is.
      const char* from = p_;
      if (!value(depth)) return false;
      std::size_t i = 0;
      for (auto n : names) {
        if (n == name) found[i] = std::string_view(from, static_cast<std::size_t>(p_ - from));
        ++i;
      }
      space();
      if (take('}')) return true;
      if (!take(',')) return false;
      space();
    }
  }

  // An array whose items are all objects; their count.
  bool arrayOfObjects(int depth, std::size_t& count) {
    if (depth > maxJsonDepth || !take('[')) return false;
    count = 0;
    space();
    if (take(']')) return true;
    for (;;) {
      if (p_ == end_ || *p_ != '{' || !value(depth)) return false;
      ++count;
      space();
      if (take(']')) return true;
      if (!take(',')) return false;
      space();
    }
  }

  // Expects the blanks before the value to be skipped. depth is that of the container around it,
  // and each nested object or array goes one deeper until maxJsonDepth, which bounds the
  // recursion.
  bool value(int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': {
        std::string_view none;
        return object(depth + 1, {}, &none);
      }
      case '[': {
        if (depth + 1 > maxJsonDepth) return false;
        ++p_;
        space();
        if (take(']')) return true;
        for (;;) {
          if (!value(depth + 1)) return false;
          space();
          if (take(']')) return true;
          if (!take(',')) return false;
          space();
        }
      }
      case '"': {
        std::string_view text;
        bool escaped = false;
        return string(&text, &escaped);
      }
      case 't':
        return word("true");
      case 'f':
        return word("false");
      case 'n':
        return word("null");
      default:
        return number();
    }
  }

 private:
  bool take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  void space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }
  bool digits() {
    const char* from = p_;
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != from;
  }
  // At most 20 characters before any exponent of at most two digits: finite whatever it is.
  bool number() {
    const char* from = p_;
    take('-');
    // A leading zero may not be followed by a digit: 0, -0 and 0.5 pass, 01 does not.
    if (take('0')) {
      if (p_ != end_ && *p_ >= '0' && *p_ <= '9') return false;
    } else if (!digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    // The sign and the point count too. What can pass stays below 10^20 times 10^99, far inside
    // the range of a double, which ends near 1.8 * 10^308.
    if (p_ - from > 20) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      const char* exponent = p_;
      if (!digits() || p_ - exponent > 2) return false;
    }
    return true;
  }
  unsigned hex4() {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      // 0x110000 lies above what four hex digits can give, 0xFFFF, so it marks failure without a
      // second result; both uses in string() reject it by range.
      if (p_ == end_) return 0x110000;
      char c = *p_;
      unsigned d = c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : 16;
      if (d > 15) return 0x110000;
      v = v * 16 + d;
    }
    return v;
  }
  // A string with its escapes and UTF-8 checked; `text` is what lies between the quotes.
  bool string(std::string_view* text, bool* escaped) {
    if (!take('"')) return false;
    const char* from = p_;
    while (p_ != end_) {
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        *text = std::string_view(from, static_cast<std::size_t>(p_ - from));
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        *escaped = true;
        ++p_;
        if (p_ == end_) return false;
        char e = *p_++;
        if (e == 'u') {
          unsigned u = hex4();
          if (u >= 0xDC00 && u <= 0xDFFF) return false;
          if (u >= 0xD800 && u <= 0xDBFF) {
            if (!take('\\') || !take('u')) return false;
            unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
          } else if (u > 0xFFFF) {
            return false;
          }
        } else if (!std::strchr("\"\\/bfnrt", e) || e == '\0') {
          // strchr() also finds the zero that ends its list, so a NUL behind the backslash needs a
          // test of its own.
          return false;
        }
        continue;
      }
      if (c < 0x80) {
        ++p_;
        continue;
      }
      // UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
      std::size_t more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
      // The first byte and all that belong to it must be there: a three-byte character has more =
      // 2 and needs at least 3 bytes left.
      if (!more || static_cast<std::size_t>(end_ - p_) <= more) return false;
      auto b1 = static_cast<unsigned char>(p_[1]);
      if ((c == 0xE0 && b1 < 0xA0) || (c == 0xED && b1 > 0x9F) || (c == 0xF0 && b1 < 0x90) || (c == 0xF4 && b1 > 0x8F))
        return false;
      for (std::size_t i = 1; i <= more; ++i)
        if ((static_cast<unsigned char>(p_[i]) & 0xC0) != 0x80) return false;
      p_ += more + 1;
    }
    return false;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

std::optional<std::string> readPointsEvent(std::string_view frame) {
  std::string_view top[2];  // type, event
  Scan whole(frame);
  // Depth counts from the outer object: the frame is 1, the event 2 and its points 3. done() makes
  // sure nothing but blanks follows the object.
  if (!whole.object(1, {"type", "event"}, top) || !whole.done() || top[0] != "\"paint\"" || top[1].empty())
    return std::nullopt;
  std::string_view event[2];  // kind, points
  Scan inEvent(top[1]);
  // No done() is needed here, since the view is exactly one value that the first scan has already
  // checked.
  if (!inEvent.object(2, {"kind", "points"}, event) || event[0] != "\"points\"" || event[1].empty())
    return std::nullopt;
  std::size_t count = 0;
  Scan inPoints(event[1]);
  if (!inPoints.arrayOfObjects(3, count) || count > strokePointsPerEvent) return std::nullopt;
  // Gives the same two fields as readPaintEvent() does: the event
  // {"kind":"points","points":[{"x":1}],"k":2} comes out as {"kind":"points","points":[{"x":1}]}.
  std::string out = "{\"kind\":\"points\",\"points\":";
  out += event[1];
  out += '}';
  return out;
}

ReadMessage readClientMessage(const Json& m) {
  if (!m.is_object() || !isText(field(m, "type"), SIZE_MAX)) return refuse("A message is an object with a text type.");
  const std::string& type = m["type"].get_ref<const std::string&>();
  // May be null; *session is used only behind hasSession, which is false in that case.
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
    // The mood must be sent even when there is none: null passes, a missing field does not.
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
    // Written for an accept only, as 0 or 1 each, so all three fields are there whatever the
    // client sent.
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
    // A refusal goes back with the reason the event reader gave; only past this test may
    // event.message be opened.
    if (!event.message) return event;
    return {Json{{"type", type}, {"event", std::move(*event.message)}}, {}};
  }
  return refuse("Unknown message type \"" + type.substr(0, 40) + "\".");
}

}  // namespace vorn::server
