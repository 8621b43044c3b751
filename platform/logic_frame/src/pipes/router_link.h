#pragma once
// The protection of one link (IRouterLinkSecurity): an ephemeral X25519 key
// pair; once the far end's public key has come, the link's keys are
// HKDF-SHA256 of the shared secret, salted with the router key and the
// dialling then the accepting end's nonce: a cipher and a digest key for
// each direction. The private key and the secret are wiped once agreed.
#include <memory>
#include <string>
#include <string_view>

#include "corekit/router_security.h"
#include "platform/logic_frame/src/pipes/router_crypto.h"
#include "platform/logic_frame/src/pipes/router_protection.h"

class CRouterLink final : public IRouterLinkSecurity {
 public:
  // private_key null: a fresh one. Null when libcrypto fails.
  static CRouterLink* Make(std::shared_ptr<CPacketProtection> protection, std::string_view router_key,
                           const router_crypto::x25519::Key* private_key, bool dialler);
  ~CRouterLink();

  void Release() override { delete this; }
  const std::uint8_t* GetPublicKey() override { return public_key_; }
  bool Agree(const std::uint8_t* their_key, const std::uint8_t* dialler_nonce,
             const std::uint8_t* acceptor_nonce) override;
  bool Protect(const std::uint8_t*& p) override;
  std::uint64_t SentDigest(const std::uint8_t* packet) override;
  bool Unprotect(const std::uint8_t*& p, std::uint32_t size) override;
  std::uint64_t ReceivedDigest(const std::uint8_t* packet) override;

 private:
  struct Direction {
    CPacketProtection::CipherKey cipher;
    CPacketProtection::DigestKey digest;
  };
  CRouterLink(std::shared_ptr<CPacketProtection> protection, std::string_view router_key, bool dialler);

  std::shared_ptr<CPacketProtection> protection_;
  std::string router_key_;
  const bool dialler_;
  router_crypto::x25519::Key private_key_ = {};
  router_crypto::x25519::Key public_key_ = {};
  bool agreed_ = false;
  Direction send_ = {}, receive_ = {};
};
