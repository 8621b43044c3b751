/*
 * Enciphers, deciphers and digests packets whose header gives the body length. Protect and
 * Unprotect leave the caller's bytes alone: they copy the packet to one work buffer, transform the
 * body there and point p at the copy. That result lasts only until the next such call on the same
 * object, which several links may share. On failure p keeps its old value.
 */
#include "platform/logic_frame/src/pipes/router_protection.h"

#include <algorithm>
#include <cstring>

#include "corekit/router_security.h"

namespace {

using namespace routed_packet;

// Put together byte by byte, so p needs no alignment and the machine's byte order does not matter:
// 10 01 00 00 gives 0x110.
std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::uint64_t CPacketProtection::Digest(const DigestKey& key, const std::uint8_t* packet) {
  // The length is taken from the header and no size is passed in, so the caller must already know
  // that n body bytes follow. An empty body gives 0, as does a failure in libcrypto.
  const std::uint32_t n = Get32(packet + kLengthOffset);
  if (n == 0) return 0;
  // The seed: the field at 36, then the one at 10.
  std::uint8_t seed[6];
  std::memcpy(seed, packet + kField36Offset, 4);
  std::memcpy(seed + 4, packet + kField10Offset, 2);
  std::uint64_t digest = 0;
  if (!digest_.Digest(key, {{seed, sizeof seed}, {packet + kHeaderSize, n}}, digest)) return 0;
  return digest;
}

std::uint8_t* CPacketProtection::CopyToWork(const std::uint8_t* p, std::uint32_t n, std::uint32_t padded) {
  // p may lie in the work buffer itself (a result fed back): the size is
  // then the same, nothing moves, and copies may overlap.
  work_.Grow(kHeaderSize + padded);
  std::uint8_t* w = work_.Data();
  // The header is copied around the flags byte, which each caller writes itself; Unprotect reads
  // the old value first. Only n body bytes are copied, not the padding.
  std::memmove(w, p, kFlagsOffset);
  std::memmove(w + kFlagsOffset + 1, p + kFlagsOffset + 1, kHeaderSize - kFlagsOffset - 1);
  std::memmove(w + kHeaderSize, p + kHeaderSize, n);
  return w;
}

bool CPacketProtection::Transform(const CipherKey& key, std::uint8_t* body, std::uint32_t padded, std::uint32_t word16,
                                  std::uint32_t field36) {
  // Block counter 0; the 96-bit nonce is the protection value and a fixed tag.
  std::uint8_t nonce[12];
  // The nonce is word16 in bytes 0 to 3, field36 in 4 to 7 and the tag in 8 to 11. Both values
  // travel unenciphered in the header, so the receiver can rebuild it. Under one key the pair must
  // not repeat, or the key stream would repeat too.
  Put32(nonce, word16);
  Put32(nonce + 4, field36);
  std::copy_n("KRS1", 4, nonce + 8);
  return cipher_.Apply(key, 0, nonce, body, padded);
}

bool CPacketProtection::Protect(const CipherKey& key, const std::uint8_t*& p) {
  const std::uint32_t n = Get32(p + kLengthOffset);
  const std::uint64_t padded = PaddedLength(n);
  // Compared in 64 bits, so a length close to the 32-bit limit cannot wrap round when padded and
  // slip under kMaxBody.
  if (padded > kMaxBody) return false;
  const std::uint32_t word16 = Get32(p + kBlockWordOffset), field36 = Get32(p + kField36Offset);
  std::uint8_t* w = CopyToWork(p, n, static_cast<std::uint32_t>(padded));
  w[kFlagsOffset] = kProtected;
  // Clears what an earlier packet may have left in the work buffer before the padding is
  // enciphered. The length field still says n, so the packet to send takes the header plus the
  // padded length.
  std::memset(w + kHeaderSize + n, 0, padded - n);
  if (!Transform(key, w + kHeaderSize, static_cast<std::uint32_t>(padded), word16, field36)) return false;
  p = w;
  return true;
}

bool CPacketProtection::Unprotect(const CipherKey& key, const std::uint8_t*& p, std::uint32_t size) {
  // The size is checked first: the flags byte may be read, and kHeaderSize subtracted from size
  // below, only once a whole header is known to be there.
  if (size < kHeaderSize || (p[kFlagsOffset] & kProtected) == 0) return false;
  const std::uint32_t n = Get32(p + kLengthOffset);
  const std::uint64_t padded = PaddedLength(n);
  // The whole padded body must have arrived, not just the n bytes that the header claims.
  if (padded > size - kHeaderSize || padded > kMaxBody) return false;
  const std::uint8_t flags = p[kFlagsOffset];
  const std::uint32_t word16 = Get32(p + kBlockWordOffset), field36 = Get32(p + kField36Offset);
  std::uint8_t* w = CopyToWork(p, n, static_cast<std::uint32_t>(padded));
  // The clear packet no longer says it is protected.
  w[kFlagsOffset] = static_cast<std::uint8_t>(flags & ~kProtected);
  // The padding was not copied, so only the first n bytes of the result mean anything; they come
  // out right because each byte is XORed on its own.
  if (!Transform(key, w + kHeaderSize, static_cast<std::uint32_t>(padded), word16, field36)) return false;
  p = w;
  return true;
}
