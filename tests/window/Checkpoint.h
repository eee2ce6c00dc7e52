#pragma once
// The autosave checkpoint the program keeps in its web view's IndexedDB files,
// read while the program runs. Test thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vorn::testing {

// The world document of the stored "current" checkpoint under `home` that holds the
// most strokes, or none while there is no readable one yet.
std::optional<nlohmann::json> checkpointedWorld(const std::filesystem::path& home);

// How many records the web view's IndexedDB files under `home` hold in object stores
// named `store` (over every database of that store name).
int storedRecords(const std::filesystem::path& home, const std::string& store);

// How many river strokes the stored "current" checkpoint under `home` holds (-1 when
// there is none yet).
int checkpointedRivers(const std::filesystem::path& home);

// The world files in the Library's Worlds folder under `home`, by file name.
std::vector<std::string> libraryWorlds(const std::filesystem::path& home);

// How many strokes of `material` a world document holds.
int strokesOf(const nlohmann::json& world, const std::string& material);

}  // namespace vorn::testing
