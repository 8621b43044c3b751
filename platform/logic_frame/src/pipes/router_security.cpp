#include "module_base/router_security.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <cstring>
#include <string_view>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"

namespace {

using namespace routed_packet;

std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// SHA-256 of a label and the key text, so that the cipher and the digest
// never share a key.
bool DeriveKey(std::string_view label, std::string_view secret, std::uint8_t out[32]) {
  EVP_MD_CTX* md = EVP_MD_CTX_new();
  unsigned int size = 0;
  const bool ok = md != nullptr && EVP_DigestInit_ex(md, EVP_sha256(), nullptr) == 1 &&
                  EVP_DigestUpdate(md, label.data(), label.size()) == 1 &&
                  EVP_DigestUpdate(md, secret.data(), secret.size()) == 1 && EVP_DigestFinal_ex(md, out, &size) == 1;
  EVP_MD_CTX_free(md);
  return ok && size == 32;
}

}  // namespace

struct CRouterSecurity::Keys {
  ~Keys() {
    EVP_CIPHER_CTX_free(cipher);
    EVP_MAC_CTX_free(digest);
    EVP_MAC_free(mac);
    OPENSSL_cleanse(cipher_key, sizeof cipher_key);
    OPENSSL_cleanse(digest_key, sizeof digest_key);
  }
  std::uint8_t cipher_key[32];  // ChaCha20
  std::uint8_t digest_key[32];  // SipHash-2-4 takes the first 16 bytes
  EVP_CIPHER_CTX* cipher = nullptr;
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* digest = nullptr;
};

CRouterSecurity::CRouterSecurity() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  const char* secret =
      registry != nullptr ? registry->GetSettings()->GetNamedString(kRouterSecurityKeySetting) : nullptr;
  if (secret == nullptr || std::strlen(secret) < 16) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CRouterSecurity: the setting ", kRouterSecurityKeySetting,
                                              " holds no key of 16 characters or more; routed packets stay "
                                              "unprotected and protected ones are refused");
    return;
  }
  auto keys = std::make_unique<Keys>();
  keys->cipher = EVP_CIPHER_CTX_new();
  keys->mac = EVP_MAC_fetch(nullptr, "SIPHASH", nullptr);
  keys->digest = keys->mac != nullptr ? EVP_MAC_CTX_new(keys->mac) : nullptr;
  if (keys->cipher == nullptr || keys->digest == nullptr || !DeriveKey("kov router cipher", secret, keys->cipher_key) ||
      !DeriveKey("kov router digest", secret, keys->digest_key)) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CRouterSecurity: the cipher or the digest is not available");
    return;
  }
  keys_ = std::move(keys);
}

CRouterSecurity::~CRouterSecurity() = default;

std::uint64_t CRouterSecurity::Digest(const std::uint8_t* packet) {
  const std::uint32_t n = Get32(packet + kLengthOffset);
  if (n == 0 || !keys_) return 0;
  // The seed: the field at 36, then the one at 10.
  std::uint8_t seed[6];
  std::memcpy(seed, packet + kField36Offset, 4);
  std::memcpy(seed + 4, packet + kField10Offset, 2);
  std::size_t out_size = 8;
  OSSL_PARAM params[] = {OSSL_PARAM_construct_size_t(OSSL_MAC_PARAM_SIZE, &out_size), OSSL_PARAM_construct_end()};
  std::uint8_t out[8] = {};
  std::size_t written = 0;
  if (EVP_MAC_init(keys_->digest, keys_->digest_key, 16, params) != 1 ||
      EVP_MAC_update(keys_->digest, seed, sizeof seed) != 1 ||
      EVP_MAC_update(keys_->digest, packet + kHeaderSize, n) != 1 ||
      EVP_MAC_final(keys_->digest, out, &written, sizeof out) != 1 || written != 8)
    return 0;
  std::uint64_t digest = 0;
  for (int i = 7; i >= 0; --i) digest = digest << 8 | out[i];
  return digest;
}

std::uint8_t* CRouterSecurity::CopyToWork(const std::uint8_t* p, std::uint32_t n, std::uint32_t padded) {
  // p may lie in the work buffer itself (a result fed back): the size is
  // then the same, nothing moves, and copies may overlap.
  work_.Grow(kHeaderSize + padded);
  std::uint8_t* w = work_.Data();
  std::memmove(w, p, kFlagsOffset);
  std::memmove(w + kFlagsOffset + 1, p + kFlagsOffset + 1, kHeaderSize - kFlagsOffset - 1);
  std::memmove(w + kHeaderSize, p + kHeaderSize, n);
  return w;
}

bool CRouterSecurity::Transform(std::uint8_t* body, std::uint32_t padded, std::uint32_t word16,
                                std::uint32_t field36) {
  // ChaCha20: a 32-bit block counter of 0, then the 96-bit nonce made of
  // the protection value and a fixed tag.
  std::uint8_t iv[16] = {0, 0, 0, 0};
  Put32(iv + 4, word16);
  Put32(iv + 8, field36);
  std::memcpy(iv + 12, "KRS1", 4);
  int written = 0;
  return EVP_EncryptInit_ex(keys_->cipher, EVP_chacha20(), nullptr, keys_->cipher_key, iv) == 1 &&
         EVP_EncryptUpdate(keys_->cipher, body, &written, body, static_cast<int>(padded)) == 1 &&
         written == static_cast<int>(padded);
}

bool CRouterSecurity::Protect(const std::uint8_t*& p) {
  if (!keys_) return false;
  const std::uint32_t n = Get32(p + kLengthOffset);
  const std::uint64_t padded = PaddedLength(n);
  if (padded > kMaxBody) return false;
  const std::uint32_t word16 = Get32(p + kBlockWordOffset), field36 = Get32(p + kField36Offset);
  std::uint8_t* w = CopyToWork(p, n, static_cast<std::uint32_t>(padded));
  w[kFlagsOffset] = kProtected;
  std::memset(w + kHeaderSize + n, 0, padded - n);
  if (!Transform(w + kHeaderSize, static_cast<std::uint32_t>(padded), word16, field36)) return false;
  p = w;
  return true;
}

bool CRouterSecurity::Unprotect(const std::uint8_t*& p, std::uint32_t size) {
  if (!keys_ || size < kHeaderSize || (p[kFlagsOffset] & kProtected) == 0) return false;
  const std::uint32_t n = Get32(p + kLengthOffset);
  const std::uint64_t padded = PaddedLength(n);
  if (padded > size - kHeaderSize || padded > kMaxBody) return false;
  const std::uint8_t flags = p[kFlagsOffset];
  const std::uint32_t word16 = Get32(p + kBlockWordOffset), field36 = Get32(p + kField36Offset);
  std::uint8_t* w = CopyToWork(p, n, static_cast<std::uint32_t>(padded));
  // The clear packet no longer says it is protected.
  w[kFlagsOffset] = static_cast<std::uint8_t>(flags & ~kProtected);
  if (!Transform(w + kHeaderSize, static_cast<std::uint32_t>(padded), word16, field36)) return false;
  p = w;
  return true;
}

bool CRouterSecurity::IsRouteAllowed(const std::uint8_t* packet) {
  if (Get32(packet + kLengthOffset) < 4) return false;
  return HasRoute(Get32(packet + kHeaderSize));
}
