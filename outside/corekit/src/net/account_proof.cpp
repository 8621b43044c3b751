/*
 * Computes and checks the keyed digest that ties an account secret to one pair of hellos. The
 * checker rebuilds the digest with the maker's own function, so both ends agree only if they fill
 * the pair with the same dialler and acceptor roles.
 */
#include "net/account_proof.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>

namespace corekit::net {
namespace {

constexpr std::string_view kLabel = "kov account proof 2";

}  // namespace

bool MakeAccountProof(std::string_view secret, const HelloPair& hellos, std::uint8_t (&proof)[kProofSize]) {
  // The 8 is the two 32-bit sessions. The label and every field have a fixed size, so no
  // separators are needed; a new field must enlarge this sum too.
  std::uint8_t message[kLabel.size() + 2 * kIdSize + 8 + 2 * kNonceSize + 2 * kLinkKeySize];
  std::uint8_t* p = message;
  std::memcpy(p, kLabel.data(), kLabel.size());
  p += kLabel.size();
  PutId(p, hellos.dialler);
  PutId(p + kIdSize, hellos.acceptor);
  p += 2 * kIdSize;
  Put32(p, hellos.dialler_session);
  Put32(p + 4, hellos.acceptor_session);
  p += 8;
  std::memcpy(p, hellos.dialler_nonce, kNonceSize);
  std::memcpy(p + kNonceSize, hellos.acceptor_nonce, kNonceSize);
  p += 2 * kNonceSize;
  std::memcpy(p, hellos.dialler_key, kLinkKeySize);
  std::memcpy(p + kLinkKeySize, hellos.acceptor_key, kLinkKeySize);
  unsigned int length = 0;
  const bool made = HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), message, sizeof message, proof,
                         &length) != nullptr &&
                    length == kProofSize;
  OPENSSL_cleanse(message, sizeof message);
  return made;
}

bool AccountProofHolds(std::string_view secret, const HelloPair& hellos, const std::uint8_t* proof) {
  std::uint8_t expected[kProofSize];
  // When the digest cannot be made, && stops before expected is read, and the proof is refused.
  const bool holds = MakeAccountProof(secret, hellos, expected) && CRYPTO_memcmp(expected, proof, kProofSize) == 0;
  OPENSSL_cleanse(expected, sizeof expected);
  return holds;
}

bool FreshNonce(std::uint8_t* nonce) { return RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1; }

}  // namespace corekit::net
