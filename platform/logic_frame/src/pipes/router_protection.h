#pragma once
// The protection of one routed packet under keys the caller gives: the
// padded body transformed with ChaCha20, whose nonce is the packet's
// protection value (its words at 16 and 36), and a SipHash-2-4 digest of the
// body seeded from the fields at 36 and 10. The router protection and all
// its links share one object: its work buffer holds the last result, so
// one thread at a time uses it (the network layer's selector thread).
#include <cstdint>

#include "core/stream/stream_buf.h"
#include "platform/logic_frame/src/pipes/router_crypto.h"

class CPacketProtection {
 public:
  using CipherKey = std::uint8_t[32];
  using DigestKey = std::uint8_t[16];

  // False when libcrypto has no ChaCha20 or no SipHash.
  bool Ready() const { return cipher_.Ready() && digest_.Ready(); }
  // 0 for an empty body (or when libcrypto fails).
  std::uint64_t Digest(const DigestKey& key, const std::uint8_t* packet);
  // Points p at the protected copy in the work buffer: bit 0 of the flags
  // set, the body padded and transformed, every other header byte copied.
  bool Protect(const CipherKey& key, const std::uint8_t*& p);
  // Points p at the clear copy of a protected packet of size bytes; false
  // (p unchanged) when bit 0 is clear or the stated length does not fit.
  bool Unprotect(const CipherKey& key, const std::uint8_t*& p, std::uint32_t size);

 private:
  // Copies the header (but the flags byte) and the n body bytes of p into
  // the work buffer, made 44 + padded bytes long; its start.
  std::uint8_t* CopyToWork(const std::uint8_t* p, std::uint32_t n, std::uint32_t padded);
  // The transform of padded body bytes in place; it is its own inverse.
  bool Transform(const CipherKey& key, std::uint8_t* body, std::uint32_t padded, std::uint32_t word16,
                 std::uint32_t field36);

  router_crypto::ChaCha20 cipher_;
  router_crypto::SipHash24 digest_;
  CDynamicStreamBuf work_{128};
};
