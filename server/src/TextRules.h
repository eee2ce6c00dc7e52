#pragma once
// The small text checks the server shares: user names, ids, letter case, blanks and
// lengths as the page counts them. Any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::server {

// "^[A-Za-z0-9_.-]{1,40}$", the user-name rule of the program.
bool isUserName(std::string_view name);

// 1 to 64 of A-Z, a-z, 0-9, "_" and "-": gift ids and the ids this server hands out.
bool isPlainId(std::string_view id);

std::string lowerAscii(std::string_view text);

// Text with blanks (space, tab, CR, LF, FF, VT) removed at both ends.
std::string_view trimBlanks(std::string_view text);

// Characters, counted as UTF-16 code units the way the page counts a text's length.
std::size_t textLength(std::string_view utf8);

}  // namespace vorn::server
