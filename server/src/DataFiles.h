#pragma once
// Reading and replacing the files of the data and updates folders. Any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::server {

// Replaces the file whole: a temporary file beside it, synced, renamed into place; on
// failure the old file stays and nothing is left behind. Parent folders are made.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text);

// The file's bytes, or nothing when it is missing, unreadable or larger than `maxBytes`.
std::optional<std::string> readFileCapped(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace vorn::server
