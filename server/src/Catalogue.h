#pragma once
// The ids a shared world may name: built-in worlds, moods and finishes. The same lists as
// the program's own; a test holds them equal. Any thread.

#include <string_view>

namespace vorn::server {

bool isWorldId(std::string_view id);
bool isMoodId(std::string_view id);
// "erase", a colour finish ("colour-" + six lower-case hex digits, optionally "-metallic",
// "-pastel" or "-glossy"), a texture finish or a material finish.
bool isFinishId(std::string_view id);

}  // namespace vorn::server
