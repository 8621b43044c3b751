#pragma once
// The protection of routed packets, implemented by the module and called by
// the registry's network layer. A routed packet (little-endian):
//   0  u32 header word 0          4  u32 header word 1
//   8  u8  flags (bit 0: the body is protected)
//   9  u8  header byte           10  u16 header field (feeds the digest)
//  12  12-byte block (its word at 16 feeds the protection)
//  24  12-byte block             36  u32 header field (feeds both)
//  40  u32 body length n         44  the body: n bytes, or padded to a
//                                    multiple of 8 (at least 8) when protected
#include <cstdint>
#include <set>

namespace routed_packet {
constexpr std::uint32_t kHeaderSize = 44;
constexpr std::uint32_t kFlagsOffset = 8;
constexpr std::uint8_t kProtected = 0x01;
constexpr std::uint32_t kField10Offset = 10;
constexpr std::uint32_t kBlockWordOffset = 16;
constexpr std::uint32_t kField36Offset = 36;
constexpr std::uint32_t kLengthOffset = 40;
// The longest body a routed packet carries.
constexpr std::uint32_t kMaxBody = 16u << 20;
// The body length of a protected packet with n body bytes; 64-bit so that
// no length wraps.
constexpr std::uint64_t PaddedLength(std::uint32_t n) { return n == 0 ? 8 : (std::uint64_t{n} - 1) / 8 * 8 + 8; }
}  // namespace routed_packet

// The protection of one link's packets under keys of its own, which the
// two ends agree on in their hellos: each says an ephemeral X25519 public
// key, and the keys come of the shared secret, salted with the router key
// and both hellos' nonces, a set per direction. A relay that holds the
// router key but neither end's private key reads and forges nothing on it.
namespace router_link {
constexpr std::uint32_t kKeySize = 32;    // a public key
constexpr std::uint32_t kNonceSize = 16;  // a hello's nonce
}  // namespace router_link

class IRouterLinkSecurity {
 public:
  // Deletes the object.
  virtual void Release() = 0;
  // This end's public key (router_link::kKeySize bytes), for its hello.
  virtual const std::uint8_t* GetPublicKey() = 0;
  // The link's keys from the far end's public key and the nonces of the
  // dialling end's and the accepting end's hellos. False, and nothing
  // agreed, when the far key gives no secret (a point of small order) or
  // libcrypto fails.
  virtual bool Agree(const std::uint8_t* their_key, const std::uint8_t* dialler_nonce,
                     const std::uint8_t* acceptor_nonce) = 0;
  // As IRouterSecurity's, under this end's sending keys (Protect, the
  // digest of what it sent) or the far end's (Unprotect, the digest of what
  // it received). Before Agree they refuse, and the digests are 0.
  virtual bool Protect(const std::uint8_t*& p) = 0;
  virtual std::uint64_t SentDigest(const std::uint8_t* packet) = 0;
  virtual bool Unprotect(const std::uint8_t*& p, std::uint32_t size) = 0;
  virtual std::uint64_t ReceivedDigest(const std::uint8_t* packet) = 0;

 protected:
  ~IRouterLinkSecurity() = default;
};

// The protection of the routes: the hellos travel under the router key
// itself, so that only its holders may open a link; every other packet
// travels under its link's keys (NewLink).
class IRouterSecurity {
 public:
  // Deletes the object.
  virtual void Release() = 0;
  // A keyed 64-bit digest of the n body bytes, seeded from the fields at 10
  // and 36; 0 when n is 0. The packet must hold its n body bytes.
  virtual std::uint64_t Digest(const std::uint8_t* packet) = 0;
  // Points p at a protected copy of the packet (bit 0 set, body padded and
  // transformed). The copy lives in the object's work buffer until the next
  // Protect or Unprotect. False (p unchanged) when the object has no key.
  virtual bool Protect(const std::uint8_t*& p) = 0;
  // Points p at a clear copy of a received protected packet of size bytes.
  // False (p unchanged) without a key, when bit 0 is clear or when the
  // stated length does not fit in size.
  virtual bool Unprotect(const std::uint8_t*& p, std::uint32_t size) = 0;
  // False when the body is shorter than 4 bytes, else whether its first 4
  // bytes, as a u32, are a route of the set.
  virtual bool IsRouteAllowed(const std::uint8_t* packet) = 0;
  virtual bool HasRoute(std::uint32_t route) = 0;
  virtual void SetRoutes(std::set<std::uint32_t> routes) = 0;
  virtual const std::set<std::uint32_t>& GetRoutes() = 0;
  // Switch A: the network layer protects what it sends. Switch B: it checks
  // the routes of packets that arrive unprotected. Both on at first.
  virtual bool SetSwitchA(bool on) = 0;
  virtual bool SetSwitchB(bool on) = 0;
  virtual bool GetSwitchA() = 0;
  virtual bool GetSwitchB() = 0;
  virtual ~IRouterSecurity() = default;
  // A new link's protection, with a fresh key pair; dialler: this end
  // dialled the link. Null without a router key.
  virtual IRouterLinkSecurity* NewLink(bool dialler) = 0;
};
