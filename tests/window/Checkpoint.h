#pragma once
// The autosave checkpoint the program keeps in its web view's IndexedDB files,
// read while the program runs. Test thread only.

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace vorn::testing {

// The world document of the stored "current" checkpoint under `home` that holds the
// most strokes, or none while there is no readable one yet.
std::optional<nlohmann::json> checkpointedWorld(const std::filesystem::path& home);

// How many strokes of `material` a world document holds.
int strokesOf(const nlohmann::json& world, const std::string& material);

}  // namespace vorn::testing
