// The relay scenarios and message checks that every paint-together server must pass,
// run against this server with real WebSocket clients.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "Catalogue.h"
#include "ClientMessages.h"
#include "TestServer.h"

namespace vorn::server::test {
namespace {

using namespace std::chrono_literals;

// The macro must be a string literal, since it is joined to the rest of the path at compile time.
const std::filesystem::path testdata = VORN_SOURCE_DIR "/frontend/model/testdata";

// Files of up to 64 MiB are read. A missing one throws with its name, so that a wrong path does
// not look like an empty set of checks.
Json load(const std::string& name) {
  auto text = readFileCapped(testdata / name, 64 << 20);
  if (!text) throw std::runtime_error("cannot read " + name);
  return *parseJson(*text, 1024);
}

using Bound = std::map<std::string, Json>;

// Letters, digits and hyphens only, so the other marks, "$*", "$~text" and "$token:user", are not
// taken for names to bind.
bool isBinding(const std::string& s) { return std::regex_match(s, std::regex("^\\$[A-Za-z0-9-]+$")); }

// `$repeat` lists, `$text` texts, `$token:user` tokens and bound `$name`s.
Json expand(const Json& v, const Bound& bound, const std::map<std::string, std::string>& tokens) {
  if (v.is_array()) {
    Json out = Json::array();
    for (const auto& x : v) out.push_back(expand(x, bound, tokens));
    return out;
  }
  if (v.is_object()) {
    // The item is expanded anew for each copy: {"$repeat":3,"item":"$a"} becomes a list of three
    // values. Other keys beside these are ignored.
    if (v.contains("$repeat")) {
      Json out = Json::array();
      for (int i = 0; i < v["$repeat"].get<int>(); ++i) out.push_back(expand(v["item"], bound, tokens));
      return out;
    }
    // A length stands for the text, so {"$text":5} becomes "aaaaa" and long texts need not be
    // written out.
    if (v.contains("$text")) return std::string(v["$text"].get<std::size_t>(), 'a');
    Json out = Json::object();
    for (const auto& [k, x] : v.items()) out[k] = expand(x, bound, tokens);
    return out;
  }
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    // The user's name starts after the 7 characters of "$token:". An unknown user leaves the text
    // as it is, which then serves as a token that was never given out.
    if (s.rfind("$token:", 0) == 0) return tokens.count(s.substr(7)) ? tokens.at(s.substr(7)) : s;
    if (bound.count(s)) return bound.at(s);
  }
  return v;
}

// Where a received value differs from the expected one, binding `$name`s on the way.
std::string differs(const Json& expected, const Json& actual, Bound& bound, const std::string& path = "") {
  // Matches anything, null included, but the field itself must still be there.
  if (expected == "$*") return {};
  if (expected.is_string()) {
    const std::string& s = expected.get_ref<const std::string&>();
    // The part after the mark need only occur somewhere in the received text, in any letter case.
    if (s.rfind("$~", 0) == 0)
      return actual.is_string() &&
                     lowerAscii(actual.get<std::string>()).find(lowerAscii(s.substr(2))) != std::string::npos
                 ? ""
                 : path + ": " + jsonText(actual);
    // The first time a name is met it takes the received value; later the same name must meet an
    // equal one. An id made by the server can so be followed through a scenario without being
    // known beforehand.
    if (isBinding(s)) {
      if (!bound.count(s)) {
        bound[s] = actual;
        return {};
      }
      return differs(bound[s], actual, bound, path);
    }
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return path + ": list length";
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (auto d = differs(expected[i], actual[i], bound, path + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    return {};
  }
  if (expected.is_object()) {
    if (!actual.is_object()) return path + ": not a record";
    // An error's code stands beside the text the shared scenarios give: a relay may send it or not,
    // but when sent it is a non-empty text.
    bool error = actual.value("type", "") == "error";
    // Checked in both directions: first for fields that were not expected, then for expected ones
    // that are missing or differ. The first difference is returned with its path, such as
    // ".strokes[0].id".
    for (const auto& [k, x] : actual.items()) {
      if (error && k == "code" && !expected.contains(k)) {
        if (!x.is_string() || x.get_ref<const std::string&>().empty()) return path + ".code: not a text";
        continue;
      }
      if (!expected.contains(k)) return path + ": unexpected " + k;
    }
    for (const auto& [k, x] : expected.items()) {
      if (!actual.contains(k)) return path + "." + k + ": missing";
      if (auto d = differs(x, actual[k], bound, path + "." + k); !d.empty()) return d;
    }
    return {};
  }
  // Numbers are compared by value, so 3 and 3.0 agree although JSON holds them as different types.
  if (expected.is_number() && actual.is_number())
    return expected.get<double>() == actual.get<double>() ? "" : path + ": " + jsonText(actual);
  return expected == actual ? "" : path + ": " + jsonText(actual) + " is not " + jsonText(expected);
}

// The parameter is the index of a scenario in the shared file.
class RelayScenario : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RelayScenario, PassesOnThisServer) {
  // Static, so that the file is read once for all the scenarios run in this process.
  static const Json all = load("relayScenarios.json");
  const Json& scenario = all["scenarios"][GetParam()];
  SCOPED_TRACE(scenario["name"].get<std::string>());
  auto clock = std::make_shared<ManualClock>();
  TestServer server([&](ServerConfig& c) {
    // The room size comes from the scenarios, because their steps count on joining a full room.
    c.limits.participants = all["capacity"].get<std::size_t>();
    c.clock = clock;
  });
  std::map<std::string, std::string> tokens;
  for (const auto& u : all["users"]) tokens[u] = signIn(server.port, u);
  std::map<std::string, std::unique_ptr<WsClient>> clients;
  for (const auto& [name, user] : scenario["clients"].items()) {
    clients[name] = std::make_unique<WsClient>(server.port);
    // A client without a user connects but says no hello, which leaves the scenario to send one or
    // to go without.
    if (!user.is_null()) clients[name]->hello(tokens[user.get<std::string>()]);
  }
  Bound bound;
  int index = 0;
  for (const auto& step : scenario["steps"]) {
    std::string where = "step " + std::to_string(++index);
    if (step.contains("send")) {
      // The server reads connections in parallel: each send is handled before the next step.
      clients.at(step["send"])->send(expand(step["message"], bound, tokens));
      clients.at(step["send"])->roundTrip();
    } else if (step.contains("expect")) {
      // Messages are taken strictly in the order received, so an unexpected one in between fails
      // the step.
      auto got = clients.at(step["expect"])->next(3000ms);
      ASSERT_TRUE(got) << where << ": nothing received";
      // Expanded with no bindings, so that the names reach differs, which binds the new ones and
      // compares the known ones.
      auto d = differs(expand(step["message"], {}, tokens), *got, bound);
      ASSERT_EQ(d, "") << where << ": " << jsonText(*got);
    } else if (step.contains("quiet")) {
      for (const auto& name : step["quiet"]) {
        // A quiet client must have nothing left over, so messages that no earlier step expected
        // are found here too.
        auto left = clients.at(name)->drain(150ms);
        EXPECT_TRUE(left.empty()) << where << ": " << name << " got " << (left.empty() ? "" : jsonText(left[0]));
      }
    } else if (step.contains("close")) {
      // Destroying the client ends its connection. Its name is then gone, and a later step that
      // uses it fails.
      clients.erase(step["close"].get<std::string>());
    } else if (step.contains("advance")) {
      // The step gives milliseconds, possibly with a fraction: 1.5 becomes 1500000 ns. Only the
      // server's manual clock moves, so long timeouts take no real time.
      clock->advance(std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::chrono::duration<double, std::milli>(step["advance"].get<double>())));
    } else {
      // A misspelt step fails instead of being passed over.
      FAIL() << where << ": unknown step";
    }
  }
}

// The number of tests is taken from the file, so a scenario added there runs without a change
// here.
INSTANTIATE_TEST_SUITE_P(Shared, RelayScenario,
                         ::testing::Range<std::size_t>(0, load("relayScenarios.json")["scenarios"].size()));

// The same checks state for each message whether it is accepted, so server and client cannot drift
// apart unnoticed. A refused message must also come with a reason.
TEST(MessageChecks, TheServerReadsEveryClientMessageAsTheClientDoes) {
  Json checks = load("messageChecks.json");
  for (const auto& c : checks["client"]) {
    auto read = readClientMessage(expand(c["message"], {}, {}));
    EXPECT_EQ(read.message.has_value(), c["accepted"].get<bool>()) << c.value("name", "") << ": " << read.error;
    if (!read.message) {
      EXPECT_FALSE(read.error.empty()) << c.value("name", "");
    }
  }
}

// The quoted ids of `export const NAME = [ ... ]` in a source file of the program.
std::vector<std::string> listIn(const std::string& file, const std::string& name) {
  std::ifstream in(VORN_SOURCE_DIR "/frontend/model/" + file);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  auto at = text.find("export const " + name + " = [");
  // A renamed list gives an empty result, which the counts in the test below turn into a failure.
  if (at == std::string::npos) return {};
  // The list ends at the first closing bracket, so an entry containing one would cut it short.
  auto end = text.find("]", at);
  std::vector<std::string> out;
  std::regex quoted("'([^']+)'");
  // Needs a name of its own: the iterator points into this text while the loop runs, and a
  // temporary would be gone.
  std::string body = text.substr(at, end - at);
  for (std::sregex_iterator it(body.begin(), body.end(), quoted), stop; it != stop; ++it) out.push_back((*it)[1]);
  return out;
}

TEST(Catalogue, KnowsTheProgramsOwnIds) {
  auto worlds = listIn("worldIds.ts", "worldIds");
  // Exact counts make the test fail when the program gains an id, or when the reading of its
  // source misses some.
  ASSERT_EQ(worlds.size(), 14u);
  for (const auto& w : worlds) EXPECT_TRUE(isWorldId(w)) << w;
  auto moods = listIn("moodIds.ts", "basicMoods");
  auto more = listIn("moodIds.ts", "allMoods");
  moods.insert(moods.end(), more.begin(), more.end());
  ASSERT_GT(moods.size(), 40u);
  for (const auto& m : moods) EXPECT_TRUE(isMoodId(m)) << m;
  auto textures = listIn("finishIds.ts", "textureFinishes");
  auto materials = listIn("finishIds.ts", "materialFinishes");
  ASSERT_EQ(textures.size(), 50u);
  ASSERT_EQ(materials.size(), 49u);
  for (const auto& f : textures) EXPECT_TRUE(isFinishId(f)) << f;
  for (const auto& f : materials) EXPECT_TRUE(isFinishId(f)) << f;
  // Capital hex digits and a colour with the ending "matte" are refused, while the last line
  // accepts small digits with "metallic". Each text must fail all three checks.
  for (std::string bad : {"mars", "grumpy", "plaid", "colour-ABCDEF", "colour-abcdef-matte", ""}) {
    EXPECT_FALSE(isWorldId(bad) || isMoodId(bad) || isFinishId(bad)) << bad;
  }
  EXPECT_TRUE(isFinishId("colour-0a1b2c-metallic"));
}

}  // namespace
}  // namespace vorn::server::test
