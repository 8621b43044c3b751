#pragma once
// The protection of the packets the network layer routes between this
// process and the servers (the layout is in corekit/router_security.h).
// Bodies are transformed with ChaCha20 whose nonce is the packet's
// protection value (its words at 16 and 36: the sender's id word and its
// frame number, which the network layer never repeats in one process), and
// digested with SipHash-2-4 seeded from the fields at 36 and 10. Under the
// router key itself go the hellos only: keys derived with HKDF-SHA256 from
// a named setting, never from the packet, one cipher key per direction
// (clients to servers, servers to clients) and one digest key. Every other
// packet goes under the keys of its link (NewLink, src/pipes/router_link.h),
// which a holder of the router key alone cannot read or forge.
#include <cstdint>
#include <memory>
#include <set>

#include "corekit/router_security.h"

class CPacketProtection;

// The named setting (text) that holds the key; both ends of a route must
// hold the same. Texts shorter than 16 characters are not taken.
inline constexpr const char* kRouterSecurityKeySetting = "Router.SecurityKey";

// Which end of the routes this process is: it protects with its own
// direction's key and unprotects with the other's.
enum class RouterSide { kClient, kServer };

class CRouterSecurity final : public IRouterSecurity {
 public:
  // Both switches on, no routes; reads the key. Without one, Protect and
  // Unprotect refuse (one error line says why) and Digest answers 0.
  explicit CRouterSecurity(RouterSide side = RouterSide::kClient);
  ~CRouterSecurity() override;

  void Release() override { delete this; }
  std::uint64_t Digest(const std::uint8_t* packet) override;
  bool Protect(const std::uint8_t*& p) override;
  bool Unprotect(const std::uint8_t*& p, std::uint32_t size) override;
  bool IsRouteAllowed(const std::uint8_t* packet) override;
  bool HasRoute(std::uint32_t route) override { return routes_.count(route) != 0; }
  void SetRoutes(std::set<std::uint32_t> routes) override { routes_ = std::move(routes); }
  const std::set<std::uint32_t>& GetRoutes() override { return routes_; }
  bool SetSwitchA(bool on) override { return switch_a_ = on; }
  bool SetSwitchB(bool on) override { return switch_b_ = on; }
  bool GetSwitchA() override { return switch_a_; }
  bool GetSwitchB() override { return switch_b_; }
  IRouterLinkSecurity* NewLink(bool dialler) override { return NewLinkWithPrivateKey(nullptr, dialler); }
  // The same with this end's private key given (router_link::kKeySize
  // bytes; null: a fresh one), as tests pin the packets of a link.
  IRouterLinkSecurity* NewLinkWithPrivateKey(const std::uint8_t* private_key, bool dialler);

 private:
  struct Keys;

  const RouterSide side_;
  bool switch_a_ = true;
  bool switch_b_ = true;
  std::set<std::uint32_t> routes_;
  // The cipher, the digest and the work buffer, shared with the links.
  std::shared_ptr<CPacketProtection> protection_;
  std::unique_ptr<Keys> keys_;  // null without a key
};
