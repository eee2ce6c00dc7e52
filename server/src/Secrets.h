#pragma once
// Random identifiers and token hashes, from libsodium. Any thread, after initSecrets().

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::server {

// Must succeed once before anything else here is used.
bool initSecrets();

// `bytes` random bytes as unpadded base64url text (A-Z, a-z, 0-9, "-", "_").
std::string randomId(std::size_t bytes);

// The SHA-256 of a token as 64 lower-case hex digits: what is kept instead of the token.
std::string tokenHash(std::string_view token);

// Comparison that takes the same time wherever the texts differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace vorn::server
