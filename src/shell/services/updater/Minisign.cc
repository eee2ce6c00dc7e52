/*
 * Verifies minisign signatures with libsodium and returns the trusted comment once it is proven to
 * belong to the signature. Key and signature each arrive as a whole text file wrapped in base64,
 * whose lines hold base64 again, so decoding happens twice. verifyMinisign parses both, matches
 * the key ids, then makes two checks with the same key: the package, and the comment bound to that
 * signature. checkMinisignPublicKey runs only the key parsing, so a bad key can be found before
 * any update.
 */
#include "shell/services/updater/Minisign.h"

#include <array>
#include <cstring>
#include <vector>

#include <sodium.h>

namespace vorn::shell::updater {
namespace {

constexpr size_t keyIdBytes = 8;
constexpr std::string_view trustedPrefix = "trusted comment: ";

using Bytes = std::vector<unsigned char>;

// Trailing line ends and spaces are cut first, since the decoder is told to ignore no characters
// and would fail on them.
Result<Bytes> base64(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  // Four characters give three bytes, and the extra 3 covers a remainder: 56 characters reserve 45
  // bytes, of which 42 are used.
  Bytes out(text.size() / 4 * 3 + 3);
  size_t len = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return Error{"not valid base64"};
  }
  out.resize(len);
  return out;
}

// The views point into `text`, which has to outlive them. Empty lines are dropped, so a final
// newline does not change the line count the callers test.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto nl = text.find('\n');
    auto line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) out.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

struct PublicKey {
  std::array<unsigned char, keyIdBytes> id{};
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
};

Result<PublicKey> parsePublicKey(std::string_view fileBase64) {
  auto file = base64(fileBase64);
  if (!file.ok()) return Error{"the updater public key is not valid base64"};
  std::string text(file.value().begin(), file.value().end());
  auto ls = lines(text);
  if (ls.size() != 2 || !ls[0].starts_with("untrusted comment:"))
    return Error{"the updater public key is not a minisign key"};
  auto raw = base64(ls[1]);
  // The expected size is 2 + 8 + 32 = 42 bytes: the letters "Ed", the key id and the Ed25519 key.
  // It is tested before the bytes are read, which the copies below depend on.
  if (!raw.ok() || raw.value().size() != 2 + keyIdBytes + crypto_sign_PUBLICKEYBYTES || raw.value()[0] != 'E' ||
      raw.value()[1] != 'd') {
    return Error{"the updater public key is not a minisign Ed25519 key"};
  }
  PublicKey pk;
  std::memcpy(pk.id.data(), raw.value().data() + 2, keyIdBytes);
  std::memcpy(pk.key.data(), raw.value().data() + 2 + keyIdBytes, pk.key.size());
  return pk;
}

}  // namespace

Status checkMinisignPublicKey(std::string_view publicKeyFileBase64) {
  // sodium_init may be called repeatedly; it returns 1 when the library is already set up, so only
  // a negative result is a failure.
  if (sodium_init() < 0) return Error{"the signature library cannot start"};
  auto pk = parsePublicKey(publicKeyFileBase64);
  if (!pk.ok()) return Error{pk.error()};
  return okStatus();
}

Result<std::string> verifyMinisign(std::string_view message, std::string_view signatureFileBase64,
                                   std::string_view publicKeyFileBase64) {
  if (sodium_init() < 0) return Error{"the signature library cannot start"};
  auto pk = parsePublicKey(publicKeyFileBase64);
  if (!pk.ok()) return Error{pk.error()};

  auto file = base64(signatureFileBase64);
  if (!file.ok()) return Error{"the update signature is not valid base64"};
  std::string text(file.value().begin(), file.value().end());
  auto ls = lines(text);
  // The four lines are the untrusted comment, the signature, the trusted comment and the global
  // signature over the last two.
  if (ls.size() != 4 || !ls[0].starts_with("untrusted comment:") || !ls[2].starts_with(trustedPrefix)) {
    return Error{"the update signature is not a minisign signature"};
  }
  auto sig = base64(ls[1]);
  auto global = base64(ls[3]);
  // The signature line holds 2 + 8 + 64 = 74 bytes, the global one a bare 64.
  if (!sig.ok() || sig.value().size() != 2 + keyIdBytes + crypto_sign_BYTES || !global.ok() ||
      global.value().size() != crypto_sign_BYTES) {
    return Error{"the update signature is not a minisign signature"};
  }
  const auto& s = sig.value();
  bool prehashed;
  // "Ed" signs the message itself, "ED" its 64-byte BLAKE2b hash; the check below has to use the
  // matching form.
  if (s[0] == 'E' && s[1] == 'd') {
    prehashed = false;
  } else if (s[0] == 'E' && s[1] == 'D') {
    prehashed = true;
  } else {
    return Error{"the update signature uses an unknown algorithm"};
  }
  // The id is only a label that gives a clearer error; the proof is the signature check that
  // follows.
  if (std::memcmp(s.data() + 2, pk.value().id.data(), keyIdBytes) != 0) {
    return Error{"the update was signed with another key"};
  }
  const unsigned char* signature = s.data() + 2 + keyIdBytes;
  const auto* key = pk.value().key.data();

  int verified;
  if (prehashed) {
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), nullptr, 0);
    verified = crypto_sign_verify_detached(signature, digest.data(), digest.size(), key);
  } else {
    verified = crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(message.data()),
                                           message.size(), key);
  }
  if (verified != 0) return Error{"the update's signature does not match"};

  // The trusted comment is signed together with the signature.
  auto trusted = ls[2].substr(trustedPrefix.size());
  // The signed bytes are the 64-byte signature followed by the comment without its prefix. A
  // comment taken from another package's signature file therefore fails here, which is what lets
  // the installer rely on the version it names.
  Bytes signedComment(signature, signature + crypto_sign_BYTES);
  signedComment.insert(signedComment.end(), trusted.begin(), trusted.end());
  if (crypto_sign_verify_detached(global.value().data(), signedComment.data(), signedComment.size(), key) != 0) {
    return Error{"the update signature's trusted comment does not match"};
  }
  // Copied, because `trusted` points into the local `text`.
  return std::string(trusted);
}

}  // namespace vorn::shell::updater
