/*
 * Wraps libcrypto for key derivation, X25519 key agreement, the ChaCha20 key stream and SipHash
 * digests. The functions report failure as false, and their output counts only when they return
 * true. The two classes keep a libcrypto context between calls but start it afresh with key and
 * parameters each time, so no call depends on the one before. Sharing a context also means that
 * one object must not be used by two threads at once.
 */
#include "platform/logic_frame/src/pipes/router_crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <cstring>

namespace router_crypto {

bool HkdfSha256(std::span<const std::uint8_t> secret, std::span<const std::uint8_t> salt,
                std::span<const std::uint8_t> info, std::uint8_t* out, std::size_t n) {
  EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
  EVP_KDF_CTX* context = kdf != nullptr ? EVP_KDF_CTX_new(kdf) : nullptr;
  // The context holds its own reference to the algorithm, so this one can go at once; freeing null
  // is allowed.
  EVP_KDF_free(kdf);
  if (context == nullptr) return false;
  char digest[] = "SHA256";
  // The parameters name the caller's bytes; libcrypto only reads them.
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<std::uint8_t*>(secret.data()), secret.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(salt.data()), salt.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<std::uint8_t*>(info.data()), info.size()),
      OSSL_PARAM_construct_end()};
  // No mode is set, so libcrypto does both steps, extract and expand. With SHA-256 the expand step
  // can give at most 255 * 32 = 8160 bytes; asking for more fails.
  const bool ok = EVP_KDF_derive(context, out, n, params) == 1;
  EVP_KDF_CTX_free(context);
  return ok;
}

namespace x25519 {
namespace {

bool RawKey(EVP_PKEY* key, Key& out, bool private_part) {
  // On entry n is the room in out, on return the number of bytes written, so both the result and
  // the length are checked.
  std::size_t n = kKeySize;
  const int got = private_part ? EVP_PKEY_get_raw_private_key(key, out, &n) : EVP_PKEY_get_raw_public_key(key, out, &n);
  return got == 1 && n == kKeySize;
}

}  // namespace

bool NewKeyPair(Key& private_key, Key& public_key) {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519");
  // Evaluated left to right: a failed step skips the rest, and public_key may then be left
  // unwritten while private_key is already filled.
  const bool made = key != nullptr && RawKey(key, private_key, true) && RawKey(key, public_key, false);
  EVP_PKEY_free(key);
  return made;
}

bool PublicKeyOf(const Key& private_key, Key& public_key) {
  // libcrypto computes the public half while loading a raw private key, so it only has to be read
  // back.
  EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, private_key, kKeySize);
  const bool made = key != nullptr && RawKey(key, public_key, false);
  EVP_PKEY_free(key);
  return made;
}

bool SharedSecret(const Key& private_key, const std::uint8_t* their_public_key, Key& secret) {
  EVP_PKEY* mine = EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, private_key, kKeySize);
  EVP_PKEY* theirs = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, their_public_key, kKeySize);
  EVP_PKEY_CTX* context = mine != nullptr ? EVP_PKEY_CTX_new(mine, nullptr) : nullptr;
  std::size_t n = kKeySize;
  // The chain stops at the first failure, so a null key or context never reaches a derive call.
  // their_public_key must point to 32 readable bytes.
  bool made = context != nullptr && theirs != nullptr && EVP_PKEY_derive_init(context) == 1 &&
              EVP_PKEY_derive_set_peer(context, theirs) == 1 && EVP_PKEY_derive(context, secret, &n) == 1 &&
              n == kKeySize;
  // libcrypto refuses an all-zero secret itself; the check stays should it not.
  static const Key kZero = {};
  // made is tested first because secret may be unwritten after a failed derive. The comparison
  // takes the same time wherever the bytes differ.
  made = made && CRYPTO_memcmp(secret, kZero, kKeySize) != 0;
  EVP_PKEY_CTX_free(context);
  EVP_PKEY_free(theirs);
  EVP_PKEY_free(mine);
  return made;
}

}  // namespace x25519

bool ChaCha20::Apply(const std::uint8_t (&key)[32], std::uint32_t counter, const std::uint8_t (&nonce)[12],
                     std::uint8_t* data, std::uint32_t n) {
  // OpenSSL's 16-byte IV: the block counter (little-endian), then the nonce.
  std::uint8_t iv[16];
  // Counter 0x01020304 becomes the bytes 04 03 02 01, whatever the byte order of the machine.
  for (int i = 0; i < 4; ++i) iv[i] = static_cast<std::uint8_t>(counter >> (8 * i));
  std::memcpy(iv + 4, nonce, 12);
  int written = 0;
  // The key stream is XORed in, so the same call both enciphers and deciphers: applying it twice
  // with equal key, counter and nonce restores the data. libcrypto takes the length as an int, so
  // n must fit one. A stream cipher holds back no partial block, hence no final call.
  return context_ != nullptr && EVP_EncryptInit_ex(context_, EVP_chacha20(), nullptr, key, iv) == 1 &&
         EVP_EncryptUpdate(context_, data, &written, data, static_cast<int>(n)) == 1 && written == static_cast<int>(n);
}

SipHash24::SipHash24() : mac_(EVP_MAC_fetch(nullptr, "SIPHASH", nullptr)) {
  context_ = mac_ != nullptr ? EVP_MAC_CTX_new(mac_) : nullptr;
}

SipHash24::~SipHash24() {
  EVP_MAC_CTX_free(context_);
  EVP_MAC_free(mac_);
}

bool SipHash24::Digest(const std::uint8_t (&key)[16], std::initializer_list<std::span<const std::uint8_t>> parts,
                       std::uint64_t& out) {
  if (context_ == nullptr) return false;
  // The size must be set, since libcrypto's SipHash gives 16 bytes by default.
  std::size_t size = 8;
  // SipHash-2-4: two compression rounds, four finalisation rounds.
  unsigned int c_rounds = 2, d_rounds = 4;
  OSSL_PARAM params[] = {OSSL_PARAM_construct_size_t(OSSL_MAC_PARAM_SIZE, &size),
                         OSSL_PARAM_construct_uint(OSSL_MAC_PARAM_C_ROUNDS, &c_rounds),
                         OSSL_PARAM_construct_uint(OSSL_MAC_PARAM_D_ROUNDS, &d_rounds), OSSL_PARAM_construct_end()};
  if (EVP_MAC_init(context_, key, sizeof key, params) != 1) return false;
  // The parts are run together with no mark between them: "ab", "c" and "a", "bc" give the same
  // digest. Callers must therefore keep the split unambiguous, for instance by fixed lengths.
  for (const auto& part : parts)
    if (EVP_MAC_update(context_, part.data(), part.size()) != 1) return false;
  std::uint8_t bytes[8] = {};
  std::size_t written = 0;
  if (EVP_MAC_final(context_, bytes, &written, sizeof bytes) != 1 || written != 8) return false;
  out = 0;
  // Starts from the last byte, so the first ends up lowest: 01 00 00 00 00 00 00 00 gives 1, and
  // 00 01 00 00 00 00 00 00 gives 256.
  for (int i = 7; i >= 0; --i) out = out << 8 | bytes[i];
  return true;
}

}  // namespace router_crypto
