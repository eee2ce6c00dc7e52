/*
 * Reads files as raw bytes, finds fixtures in the folder set by the build, and encodes bytes as
 * base64.
 */
#pragma once
// Signed update fixtures (made with the minisign tool) and file reading for tests.

#include <fstream>
#include <sstream>
#include <string>

#include <sodium.h>

namespace vorn::shell::testing {

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string fixture(const std::string& name) { return slurp(std::string(VORN_UPDATER_FIXTURES) + "/" + name); }

inline std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The computed length includes the NUL that sodium writes, which is cut off here: three bytes
  // need 5 characters and leave 4.
  out.resize(out.size() - 1);
  return out;
}

}  // namespace vorn::shell::testing
