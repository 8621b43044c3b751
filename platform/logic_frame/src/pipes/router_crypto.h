#pragma once
// The primitives of the router protection, each one call path into
// OpenSSL's libcrypto, so that the published reference vectors test exactly
// what CRouterSecurity runs.
#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace router_crypto {

// HKDF with SHA-256 (RFC 5869) through EVP_KDF: n bytes of key material
// from secret, salt and info. False when libcrypto fails.
bool HkdfSha256(std::span<const std::uint8_t> secret, std::span<const std::uint8_t> salt,
                std::span<const std::uint8_t> info, std::uint8_t* out, std::size_t n);

inline std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// X25519 (RFC 7748) through EVP_PKEY, on 32-byte keys. False when
// libcrypto fails; SharedSecret also when the secret would be all zero (the
// far key a point of small order).
namespace x25519 {
constexpr std::size_t kKeySize = 32;
using Key = std::uint8_t[kKeySize];
bool NewKeyPair(Key& private_key, Key& public_key);
bool PublicKeyOf(const Key& private_key, Key& public_key);
bool SharedSecret(const Key& private_key, const std::uint8_t* their_public_key, Key& secret);
}  // namespace x25519

// ChaCha20 (RFC 8439): XORs the key stream of key, block counter and 96-bit
// nonce into n bytes in place.
class ChaCha20 {
 public:
  ChaCha20() : context_(EVP_CIPHER_CTX_new()) {}
  ~ChaCha20() { EVP_CIPHER_CTX_free(context_); }
  ChaCha20(const ChaCha20&) = delete;
  ChaCha20& operator=(const ChaCha20&) = delete;

  bool Ready() const { return context_ != nullptr; }
  bool Apply(const std::uint8_t (&key)[32], std::uint32_t counter, const std::uint8_t (&nonce)[12], std::uint8_t* data,
             std::uint32_t n);

 private:
  EVP_CIPHER_CTX* context_;
};

// SipHash-2-4 with a 16-byte key and an 8-byte result, over the parts in
// order as one message; the result as the little-endian u64 of its bytes.
class SipHash24 {
 public:
  SipHash24();
  ~SipHash24();
  SipHash24(const SipHash24&) = delete;
  SipHash24& operator=(const SipHash24&) = delete;

  bool Ready() const { return context_ != nullptr; }
  bool Digest(const std::uint8_t (&key)[16], std::initializer_list<std::span<const std::uint8_t>> parts,
              std::uint64_t& out);

 private:
  EVP_MAC* mac_;
  EVP_MAC_CTX* context_;
};

}  // namespace router_crypto
