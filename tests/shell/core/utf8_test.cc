/*
 * Checks the UTF-8 test and the repair function against one table of byte strings. Ill-formed
 * parts become replacement characters, and the repaired text must itself pass as valid.
 */
#include "shell/core/Utf8.h"

#include <gtest/gtest.h>

namespace vorn::shell {
namespace {

// U+FFFD, the replacement character, in its UTF-8 bytes.
const std::string fffd = "\xEF\xBF\xBD";

struct Case {
  const char* name;
  std::string bytes;
  bool valid;
  std::string cleaned;  // what validUtf8 makes of it
};

// The count of replacements depends on how far a sequence could still be valid. E2 82 can begin a
// character, so the cut-off pair gives one mark; E0 80 cannot, so E0, 80 and AF give three.
TEST(Utf8, TellsWellFormedTextAndReplacesEachMaximalIllFormedPart) {
  const Case cases[] = {
      {"empty", "", true, ""},
      {"ascii with NUL", std::string("a\0b", 3), true, std::string("a\0b", 3)},
      {"two, three and four bytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8C\x8A", true,
       "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8C\x8A"},
      {"highest code point", "\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
      {"stray continuation", "a\x80z", false, "a" + fffd + "z"},
      {"overlong two bytes", "\xC0\xAF", false, fffd + fffd},
      {"overlong three bytes", "\xE0\x80\xAF", false, fffd + fffd + fffd},
      {"surrogate", "\xED\xA0\x80", false, fffd + fffd + fffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd},
      {"cut short at the end", "ok\xE2\x82", false, "ok" + fffd},
      {"cut short before text",
       "\xF0\x9F\x8C"
       "A",
       false, fffd + "A"},
      {"byte never used", "\xFF", false, fffd},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.name;
    EXPECT_EQ(validUtf8(c.bytes), c.cleaned) << c.name;
    EXPECT_TRUE(isValidUtf8(validUtf8(c.bytes))) << c.name;
  }
}

}  // namespace
}  // namespace vorn::shell
