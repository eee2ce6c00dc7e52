/*
 * Wraps libsodium calls so that the rest of the server deals in plain text; nothing is kept
 * between calls.
 */
#include "Secrets.h"

#include <sodium.h>

#include <vector>

namespace vorn::server {

// sodium_init returns 1 when it has already run, so a repeated call succeeds too.
bool initSecrets() { return sodium_init() >= 0; }

std::string randomId(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // The length includes the terminator: 6 bytes give 8 characters in a buffer of 9, cut to 8
  // below.
  std::string out(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), raw.data(), raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(out.find('\0'));
  sodium_memzero(raw.data(), raw.size());
  return out;
}

std::string tokenHash(std::string_view token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

bool sameSecret(std::string_view a, std::string_view b) {
  // sodium_memcmp reads the same number of bytes from both texts, so their sizes must match first.
  if (a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace vorn::server
