/*
 * Decides whether an id names a world, a mood or a finish that a shared world may use. Each check
 * is an exact search in fixed lists, and only colour finishes are checked by their form.
 */
#include "Catalogue.h"

#include <algorithm>
#include <array>

namespace vorn::server {

namespace {

// The count must match the names: a count of 15 with 14 names would compile, fill the last place
// with an empty view and make isWorldId() accept an empty id. The same holds for the lists below.
constexpr std::array<std::string_view, 14> worlds = {"blank",      "island", "valley",    "night",  "planet",
                                                     "dreamscape", "dawn",   "dusk",      "cavern", "reef",
                                                     "desert",     "tundra", "mountains", "meadow"};

constexpr std::array<std::string_view, 42> moods = {
    "natural", "dawn",     "golden", "sunset",   "dusk",     "moonlit", "foggy",    "overcast", "stormy",
    "dreamy",  "warm",     "cool",   "vivid",    "muted",    "vintage", "sepia",    "noir",     "pastel",
    "eerie",   "morning",  "noon",   "twilight", "midnight", "misty",   "hazy",     "rainy",    "snowy",
    "frozen",  "cozy",     "fiery",  "faded",    "neon",     "gloomy",  "cheerful", "calm",     "mysterious",
    "haunted", "tropical", "spring", "summer",   "autumn",   "winter"};

constexpr std::array<std::string_view, 50> textures = {
    "smooth",  "rough",  "bumpy",    "grainy",  "fuzzy",   "furry",    "feathery",   "silky",     "velvet",
    "woolly",  "scaly",  "spiky",    "prickly", "ridged",  "wrinkled", "cracked",    "crumbly",   "flaky",
    "peeling", "dotted", "speckled", "striped", "swirled", "woven",    "knitted",    "quilted",   "lacy",
    "braided", "mesh",   "dappled",  "marbled", "veined",  "pitted",   "pebbled",    "sandy",     "powdery",
    "sticky",  "slimy",  "dewy",     "frosted", "glossy",  "matte",    "shimmering", "sparkling", "glittery",
    "misty",   "hazy",   "bubbly",   "foamy",   "starry"};

constexpr std::array<std::string_view, 49> materials = {
    "gold",     "silver",  "copper",    "ice",       "pearl",   "stone", "marble",  "brick",     "clay",       "wood",
    "bark",     "bamboo",  "straw",     "paper",     "cloth",   "silk",  "leather", "wool",      "rope",       "glass",
    "crystal",  "snow",    "water",     "bronze",    "iron",    "steel", "amber",   "jade",      "ruby",       "opal",
    "obsidian", "ceramic", "porcelain", "wax",       "honey",   "jelly", "candy",   "chocolate", "smoke",      "cloud",
    "light",    "shadow",  "starlight", "moonstone", "rainbow", "flame", "lava",    "ink",       "watercolour"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view id) {
  // Letter case counts, so "Reef" is not found.
  return std::find(list.begin(), list.end(), id) != list.end();
}

// The prefix takes 7 characters and the digits 6, so "colour-ff8800-pastel" splits into "ff8800"
// and "-pastel". The length test comes first because substr() throws when it starts past the end;
// at exactly 13 characters the style is empty, which is a plain colour.
bool isColourFinish(std::string_view id) {
  if (id.size() < 13 || id.substr(0, 7) != "colour-") return false;
  for (char c : id.substr(7, 6))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  auto style = id.substr(13);
  return style.empty() || style == "-metallic" || style == "-pastel" || style == "-glossy";
}

}  // namespace

bool isWorldId(std::string_view id) { return among(worlds, id); }
bool isMoodId(std::string_view id) { return among(moods, id); }
bool isFinishId(std::string_view id) {
  // The order of the tests does not matter, as each can only add ids.
  return id == "erase" || isColourFinish(id) || among(textures, id) || among(materials, id);
}

}  // namespace vorn::server
