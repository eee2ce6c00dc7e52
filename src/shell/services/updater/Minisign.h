#pragma once
// Minisign (Ed25519) signature checks with libsodium. Keys and signatures
// travel as base64 of the whole key or signature file, comments included.
// Both the plain ("Ed") and the pre-hashed ("ED", BLAKE2b-512) signatures are
// accepted; the trusted comment's global signature is checked too. Any thread.

#include <string>
#include <string_view>

#include "shell/core/Result.h"

namespace vorn::shell::updater {

// The signed trusted comment when `signatureFileBase64` is a valid signature
// of `message` by the key in `publicKeyFileBase64`; otherwise why not.
Result<std::string> verifyMinisign(std::string_view message, std::string_view signatureFileBase64,
                                   std::string_view publicKeyFileBase64);

// A decoded, checked public key: Ok when the text is a usable key.
Status checkMinisignPublicKey(std::string_view publicKeyFileBase64);

}  // namespace vorn::shell::updater
