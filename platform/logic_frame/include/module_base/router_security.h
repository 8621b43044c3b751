#pragma once
// The protection of the packets the network layer routes between this
// process and the servers (the layout is in corekit/router_security.h).
// Bodies are transformed with ChaCha20 whose nonce is the packet's
// protection value (its words at 16 and 36: the sender's id word and its
// frame number, which the network layer never repeats in one process), and
// digested with SipHash-2-4 seeded from the fields at 36 and 10. The keys
// are derived with HKDF-SHA256 from a named setting, never from the packet:
// one cipher key per direction (clients to servers, servers to clients), so
// that a client's and a server's packets never share a key and a nonce, and
// one digest key.
#include <cstdint>
#include <memory>
#include <set>

#include "core/stream/stream_buf.h"
#include "corekit/router_security.h"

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

 private:
  struct Keys;
  // Copies the header (but the flags byte) and the n body bytes of p into
  // the work buffer, made 44 + padded bytes long; its start.
  std::uint8_t* CopyToWork(const std::uint8_t* p, std::uint32_t n, std::uint32_t padded);
  // The transform of padded body bytes in place under key; it is its own
  // inverse.
  bool Transform(const std::uint8_t (&key)[32], std::uint8_t* body, std::uint32_t padded, std::uint32_t word16,
                 std::uint32_t field36);

  const RouterSide side_;
  bool switch_a_ = true;
  bool switch_b_ = true;
  std::set<std::uint32_t> routes_;
  CDynamicStreamBuf work_{128};
  std::unique_ptr<Keys> keys_;  // null without a key
};
