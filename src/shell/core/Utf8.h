#pragma once
// UTF-8 checks for text that leaves the program as JSON. Any thread.

#include <string>
#include <string_view>

namespace vorn::shell {

bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text, each maximal ill-formed sequence replaced by U+FFFD
// (the Unicode recommended practice).
std::string validUtf8(std::string_view bytes);

}  // namespace vorn::shell
