#pragma once
// JSON text in and out, with the bounds that outside input needs, and the small text
// checks the server shares. Any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vorn::server {

using Json = nlohmann::ordered_json;

// Nesting deeper than this is refused before parsing, so no later walk can run out of stack.
inline constexpr int maxJsonDepth = 64;

// The parsed value, or nothing when the text is not JSON or nests too deep.
std::optional<Json> parseJson(std::string_view text, int maxDepth = maxJsonDepth);

// Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string jsonText(const Json& value);

// The text of a one-field error object {"error": text}.
std::string errorBody(std::string_view text);

// "^[A-Za-z0-9_.-]{1,40}$", the user-name rule of the program.
bool isUserName(std::string_view name);

// 1 to 64 of A-Z, a-z, 0-9, "_" and "-": gift ids and the ids this server hands out.
bool isPlainId(std::string_view id);

std::string lowerAscii(std::string_view text);

// Text with blanks (space, tab, CR, LF, FF, VT) removed at both ends.
std::string_view trimBlanks(std::string_view text);

// Characters, counted as UTF-16 code units the way the page counts a text's length.
std::size_t textLength(std::string_view utf8);

// Writes through a temporary file in the same folder and renames it into place.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text);

// The file's bytes, or nothing when it is missing, unreadable or larger than `maxBytes`.
std::optional<std::string> readFileCapped(const std::filesystem::path& path, std::size_t maxBytes);

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string utcNowText();

}  // namespace vorn::server
