/*
 * Checks a client's paint event and builds the event to relay anew, so unknown top-level fields
 * fall away. checkPaintEvent reads the kind, handles the simple kinds itself and hands begin,
 * finish and finish-paint to their own checkers. A checker stops at the first broken rule and
 * returns an error text without an event; otherwise it returns the event with an empty error.
 * Strokes, points and scene parts are copied in whole, as the client sent them. No state is kept
 * between calls, so the order of events is not judged here.
 */
#include "PaintRules.h"

#include <cmath>

namespace vorn::server {

namespace {

// The size is in bytes, so a text outside ASCII reaches the cap with fewer characters. An empty
// text fails.
bool isShortText(const Json& v, std::size_t most) {
  return v.is_string() && !v.get_ref<const std::string&>().empty() &&
         v.get_ref<const std::string&>().size() <= most;
}

// The upper bound is 2^53 - 1: up to there a double holds every whole number exactly, so a serial
// keeps its value in JavaScript too. 3.0 passes; 3.5 and -1 fail.
bool isSerial(const Json& v) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && d >= 0 && d <= 9007199254740991.0 && std::floor(d) == d;
}

bool isPoint(const Json& p) {
  if (!p.is_object()) return false;
  for (const char* key : {"x", "y"}) {
    auto it = p.find(key);
    if (it == p.end() || !it->is_number()) return false;
  }
  return true;
}

// A list of points of at most `most`; the receivers check every value with their readers.
bool isPointList(const Json& v, std::size_t most) {
  if (!v.is_array() || v.size() > most) return false;
  for (const auto& p : v)
    if (!isPoint(p)) return false;
  return true;
}

CheckedEvent refuse(std::string text) { return {std::nullopt, std::move(text)}; }

CheckedEvent checkBegin(const Json& e) {
  // The contains test must come before each lookup here and below: operator[] on a const Json has
  // undefined behaviour when the key is missing.
  if (!e.contains("serial") || !isSerial(e["serial"])) return refuse("A stroke's begin needs its serial.");
  if (!e.contains("stroke") || !e["stroke"].is_object()) return refuse("A stroke's begin needs the stroke.");
  const Json& s = e["stroke"];
  if (!s.contains("material") || !isShortText(s["material"], idChars))
    return refuse("A stroke needs its material.");
  // Emptiness is tested separately because isPointList accepts an empty list.
  if (!s.contains("points") || !s["points"].is_array() || s["points"].empty())
    return refuse("A stroke begins with at least one point.");
  if (!isPointList(s["points"], strokePointsPerEvent))
    return refuse("A stroke's begin carries at most 800 points.");
  return {Json{{"kind", "begin"}, {"serial", e["serial"]}, {"stroke", s}}, {}};
}

CheckedEvent checkFinish(const Json& e) {
  if (!e.contains("finish") || !isShortText(e["finish"], idChars)) return refuse("A finish needs its finish id.");
  // Stands in for a list that was left out. It is a named variable so that the references below
  // stay valid until the function returns.
  const Json empty = Json::array();
  const Json& strokes = e.contains("strokes") ? e["strokes"] : empty;
  const Json& scenery = e.contains("scenery") ? e["scenery"] : empty;
  if (!strokes.is_array() || strokes.size() > finishStrokesPerMessage)
    return refuse("A finish names at most 200 strokes.");
  if (!scenery.is_array() || scenery.size() > finishSceneryPerMessage)
    return refuse("A finish names at most 50 scene parts.");
  for (const auto& t : strokes)
    if (!t.is_object() || !t.contains("author") || !t["author"].is_string() || !t.contains("serial") ||
        !isSerial(t["serial"]))
      return refuse("Each finished stroke is named by its author and serial.");
  for (const auto& id : scenery)
    if (!isShortText(id, idChars)) return refuse("Each finished scene part is named by its id.");
  return {Json{{"kind", "finish"}, {"finish", e["finish"]}, {"strokes", strokes}, {"scenery", scenery}}, {}};
}

CheckedEvent checkFinishPaint(const Json& e) {
  if (!e.contains("gesture") || !isShortText(e["gesture"], gestureIdChars))
    return refuse("A painted finish needs its gesture id of at most 64 characters.");
  if (!e.contains("finish") || !isShortText(e["finish"], idChars)) return refuse("A painted finish needs its finish id.");
  // Unlike in checkFinish, both lists must be present, though either may be empty.
  if (!e.contains("strokes") || !e["strokes"].is_array() || !e.contains("scenery") || !e["scenery"].is_array())
    return refuse("A painted finish lists its strokes and scene parts.");
  const Json& strokes = e["strokes"];
  const Json& scenery = e["scenery"];
  if (strokes.size() > finishStrokesPerMessage) return refuse("A painted finish names at most 200 strokes.");
  if (scenery.size() > finishSceneryPerMessage) return refuse("A painted finish names at most 50 scene parts.");
  // The cap on points holds for the whole message. A stroke with 200 points and a scene part with
  // 150 each pass isPointList, but their sum of 350 is refused after the loops.
  std::size_t points = 0;
  for (const auto& t : strokes) {
    if (!t.is_object() || !t.contains("author") || !t["author"].is_string() || !t.contains("serial") ||
        !isSerial(t["serial"]) || !t.contains("points") || !isPointList(t["points"], paintPointsPerMessage))
      return refuse("Each painted stroke is named by its author and serial, with its points.");
    points += t["points"].size();
  }
  for (const auto& t : scenery) {
    if (!t.is_object() || !t.contains("id") || !isShortText(t["id"], idChars) || !t.contains("points") ||
        !isPointList(t["points"], paintPointsPerMessage))
      return refuse("Each painted scene part is named by its id, with its points.");
    points += t["points"].size();
  }
  if (points > paintPointsPerMessage) return refuse("A painted finish carries at most 300 points a message.");
  Json out{{"kind", "finish-paint"}, {"gesture", e["gesture"]}, {"finish", e["finish"]}};
  // A flag is passed on only when it is true, so false and a missing flag look the same to
  // receivers.
  for (const char* flag : {"whole", "more"}) {
    if (!e.contains(flag)) continue;
    if (!e[flag].is_boolean()) return refuse(std::string("A painted finish's ") + flag + " is true or left out.");
    if (e[flag].get<bool>()) out[flag] = true;
  }
  out["strokes"] = strokes;
  out["scenery"] = scenery;
  return {out, {}};
}

}  // namespace

CheckedEvent checkPaintEvent(const Json& e) {
  if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string())
    return refuse("A paint message needs an event with a text kind.");
  const std::string& kind = e["kind"].get_ref<const std::string&>();
  if (kind == "begin") return checkBegin(e);
  if (kind == "points") {
    // An empty list passes here, since a stroke's first point is demanded by its begin.
    if (!e.contains("points") || !isPointList(e["points"], strokePointsPerEvent))
      return refuse("A points event carries a list of at most 800 points.");
    return {Json{{"kind", "points"}, {"points", e["points"]}}, {}};
  }
  // These kinds carry no data, so whatever else the client added is dropped.
  if (kind == "end" || kind == "cancel" || kind == "undo" || kind == "redo") return {Json{{"kind", kind}}, {}};
  if (kind == "finish") return checkFinish(e);
  if (kind == "finish-paint") return checkFinishPaint(e);
  if (kind == "mood") {
    if (!e.contains("mood") || !isShortText(e["mood"], idChars)) return refuse("A mood event needs its mood.");
    return {Json{{"kind", "mood"}, {"mood", e["mood"]}}, {}};
  }
  if (kind == "clear") return refuse("The world is cleared only after everyone agrees to a clear vote.");
  // The kind is cut to 40 bytes so that a very long one cannot swell the error text.
  return refuse("Unknown paint event \"" + kind.substr(0, 40) + "\".");
}

}  // namespace vorn::server
