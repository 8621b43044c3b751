#include "module_base/router_security.h"

#include <openssl/crypto.h>

#include <cstring>
#include <string_view>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "platform/logic_frame/src/pipes/router_crypto.h"

namespace {

using namespace routed_packet;

std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The HKDF salt and infos: one key per use, so that no two uses share one.
constexpr std::string_view kSalt = "kov router protection";
constexpr std::string_view kClientToServer = "cipher clients to servers";
constexpr std::string_view kServerToClient = "cipher servers to clients";
constexpr std::string_view kDigestInfo = "digest";

}  // namespace

struct CRouterSecurity::Keys {
  ~Keys() {
    OPENSSL_cleanse(send_key, sizeof send_key);
    OPENSSL_cleanse(receive_key, sizeof receive_key);
    OPENSSL_cleanse(digest_key, sizeof digest_key);
  }
  std::uint8_t send_key[32];     // ChaCha20, this side's direction
  std::uint8_t receive_key[32];  // ChaCha20, the other direction
  std::uint8_t digest_key[16];   // SipHash-2-4
  router_crypto::ChaCha20 cipher;
  router_crypto::SipHash24 digest;
};

CRouterSecurity::CRouterSecurity(RouterSide side) : side_(side) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  const char* secret =
      registry != nullptr ? registry->GetSettings()->GetNamedString(kRouterSecurityKeySetting) : nullptr;
  if (secret == nullptr || std::strlen(secret) < 16) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CRouterSecurity: the setting ", kRouterSecurityKeySetting,
                                              " holds no key of 16 characters or more; routed packets stay "
                                              "unprotected and protected ones are refused");
    return;
  }
  using router_crypto::Bytes;
  auto keys = std::make_unique<Keys>();
  const bool client = side_ == RouterSide::kClient;
  const auto derive = [&](std::string_view info, std::uint8_t* out, std::size_t n) {
    return router_crypto::HkdfSha256(Bytes(secret), Bytes(kSalt), Bytes(info), out, n);
  };
  if (!keys->cipher.Ready() || !keys->digest.Ready() ||
      !derive(client ? kClientToServer : kServerToClient, keys->send_key, sizeof keys->send_key) ||
      !derive(client ? kServerToClient : kClientToServer, keys->receive_key, sizeof keys->receive_key) ||
      !derive(kDigestInfo, keys->digest_key, sizeof keys->digest_key)) {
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
  std::uint64_t digest = 0;
  if (!keys_->digest.Digest(keys_->digest_key, {{seed, sizeof seed}, {packet + kHeaderSize, n}}, digest)) return 0;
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

bool CRouterSecurity::Transform(const std::uint8_t (&key)[32], std::uint8_t* body, std::uint32_t padded,
                                std::uint32_t word16, std::uint32_t field36) {
  // Block counter 0; the 96-bit nonce is the protection value and a fixed tag.
  std::uint8_t nonce[12];
  Put32(nonce, word16);
  Put32(nonce + 4, field36);
  std::memcpy(nonce + 8, "KRS1", 4);
  return keys_->cipher.Apply(key, 0, nonce, body, padded);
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
  if (!Transform(keys_->send_key, w + kHeaderSize, static_cast<std::uint32_t>(padded), word16, field36)) return false;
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
  if (!Transform(keys_->receive_key, w + kHeaderSize, static_cast<std::uint32_t>(padded), word16, field36))
    return false;
  p = w;
  return true;
}

bool CRouterSecurity::IsRouteAllowed(const std::uint8_t* packet) {
  if (Get32(packet + kLengthOffset) < 4) return false;
  return HasRoute(Get32(packet + kHeaderSize));
}
