/*
 * Walks bytes one UTF-8 sequence at a time; the check stops at the first ill-formed one, while the
 * repair replaces it and goes on.
 */
#include "shell/core/Utf8.h"

namespace vorn::shell {
namespace {

// Length of the well-formed sequence at i, or 0 with `bad` set to the length
// of the maximal ill-formed prefix to replace.
size_t sequenceAt(std::string_view s, size_t i, size_t& bad) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  bad = 1;
  if (b0 < 0x80) return 1;
  size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    // Only the second byte has a narrower range: after E0 and F0 it shuts out overlong forms,
    // after ED surrogates, after F4 values above U+10FFFF.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) {
      bad = k;
      return 0;
    }
    unsigned char b = byte(i + k);
    unsigned char low = k == 1 ? lo : 0x80, high = k == 1 ? hi : 0xBF;
    if (b < low || b > high) {
      // The offending byte is not part of the bad prefix, since it may start a sequence itself: E2
      // 82 41 gives bad = 2, so one U+FFFD and then "A".
      bad = k;
      return 0;
    }
  }
  return need + 1;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0, bad = 0; i < bytes.size();) {
    size_t n = sequenceAt(bytes, i, bad);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string validUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0, bad = 0; i < bytes.size();) {
    size_t n = sequenceAt(bytes, i, bad);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      i += bad;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace vorn::shell
