/*
 * Derives the router protection's keys from one configured secret: HKDF-SHA-256 gives a cipher key
 * for each direction and a digest key, which the packet calls hand to the shared protection
 * object. While there is no usable secret or cipher, keys_ stays null and the calls that need a
 * key answer 0, false or null. Links are made over the same protection object, with the secret
 * itself passed on as their salt.
 */
#include "module_base/router_security.h"

#include <openssl/crypto.h>

#include <cstring>
#include <string>
#include <string_view>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "platform/logic_frame/src/pipes/router_crypto.h"
#include "platform/logic_frame/src/pipes/router_link.h"
#include "platform/logic_frame/src/pipes/router_protection.h"

namespace {

using namespace routed_packet;

// Reads a little-endian value byte by byte, so p needs no alignment: the bytes 01 02 00 00 give
// 513.
std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// The HKDF salt and infos: one key per use, so that no two uses share one.
constexpr std::string_view kSalt = "kov router protection";
// The infos name a direction, not a side: a client sends under this one and a server receives
// under it, so both ends must derive from identical text.
constexpr std::string_view kClientToServer = "cipher clients to servers";
constexpr std::string_view kServerToClient = "cipher servers to clients";
constexpr std::string_view kDigestInfo = "digest";

}  // namespace

// The destructor wipes the key material, which also covers a half-filled set dropped when the
// constructor gives up.
struct CRouterSecurity::Keys {
  ~Keys() {
    OPENSSL_cleanse(send_key, sizeof send_key);
    OPENSSL_cleanse(receive_key, sizeof receive_key);
    OPENSSL_cleanse(digest_key, sizeof digest_key);
    OPENSSL_cleanse(router_key.data(), router_key.size());
  }
  std::uint8_t send_key[32];     // ChaCha20, this side's direction
  std::uint8_t receive_key[32];  // ChaCha20, the other direction
  std::uint8_t digest_key[16];   // SipHash-2-4
  std::string router_key;        // the salt of the links' keys
};

CRouterSecurity::CRouterSecurity(RouterSide side) : side_(side), protection_(std::make_shared<CPacketProtection>()) {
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
  keys->router_key = secret;
  const bool client = side_ == RouterSide::kClient;
  const auto derive = [&](std::string_view info, std::uint8_t* out, std::size_t n) {
    return router_crypto::HkdfSha256(Bytes(secret), Bytes(kSalt), Bytes(info), out, n);
  };
  if (!protection_->Ready() ||
      !derive(client ? kClientToServer : kServerToClient, keys->send_key, sizeof keys->send_key) ||
      !derive(client ? kServerToClient : kClientToServer, keys->receive_key, sizeof keys->receive_key) ||
      !derive(kDigestInfo, keys->digest_key, sizeof keys->digest_key)) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CRouterSecurity: the cipher or the digest is not available");
    return;
  }
  // Kept only after all the derivations succeeded, so a non-null keys_ means that every key in it
  // is filled.
  keys_ = std::move(keys);
}

CRouterSecurity::~CRouterSecurity() = default;

std::uint64_t CRouterSecurity::Digest(const std::uint8_t* packet) {
  return keys_ ? protection_->Digest(keys_->digest_key, packet) : 0;
}

bool CRouterSecurity::Protect(const std::uint8_t*& p) { return keys_ && protection_->Protect(keys_->send_key, p); }

bool CRouterSecurity::Unprotect(const std::uint8_t*& p, std::uint32_t size) {
  return keys_ && protection_->Unprotect(keys_->receive_key, p, size);
}

// The route is the first four body bytes, so a stated length of 3 is refused before they are read.
// The length is taken as stated: packet must already hold the full header and body.
bool CRouterSecurity::IsRouteAllowed(const std::uint8_t* packet) {
  if (Get32(packet + kLengthOffset) < 4) return false;
  return HasRoute(Get32(packet + kHeaderSize));
}

IRouterLinkSecurity* CRouterSecurity::NewLinkWithPrivateKey(const std::uint8_t* private_key, bool dialler) {
  if (!keys_) return nullptr;
  router_crypto::x25519::Key key;
  // Without a private key the local stays unset, and Make gets a null pointer instead of it.
  if (private_key != nullptr) std::memcpy(key, private_key, sizeof key);
  IRouterLinkSecurity* link =
      CRouterLink::Make(protection_, keys_->router_key, private_key != nullptr ? &key : nullptr, dialler);
  // The local copy of the private key is wiped whether or not a link was made.
  OPENSSL_cleanse(key, sizeof key);
  if (link == nullptr) g_Log<LogCat::SystemLog, LogLevel::error>("CRouterSecurity: no key pair for a link");
  return link;
}
