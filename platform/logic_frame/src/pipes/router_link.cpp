/*
 * Protects the packets of one link with keys that both ends derive for themselves. Make creates or
 * adopts a private key, Agree turns the far end's public key and the two nonces into a key pair
 * for each direction, and from then on packets and digests go through the packet protection with
 * those keys. Before a successful Agree, protecting and unprotecting fail and the digests are 0.
 */
#include "platform/logic_frame/src/pipes/router_link.h"

#include <openssl/crypto.h>

#include <cstring>
#include <vector>

namespace {

// The HKDF info: what the key material is for, and its form's version.
constexpr std::string_view kLinkKeysInfo = "kov link keys 1";
// One direction takes 48 bytes, the cipher key and then the digest key, so the two directions need
// 96.
constexpr std::size_t kDirectionBytes = 32 + 16;

}  // namespace

CRouterLink::CRouterLink(std::shared_ptr<CPacketProtection> protection, std::string_view router_key, bool dialler)
    : protection_(std::move(protection)), router_key_(router_key), dialler_(dialler) {}

CRouterLink* CRouterLink::Make(std::shared_ptr<CPacketProtection> protection, std::string_view router_key,
                               const router_crypto::x25519::Key* private_key, bool dialler) {
  // Held by a unique_ptr so that a failure on the way destroys the link, which also wipes its
  // private key. On success the caller owns it and gives it back through Release.
  std::unique_ptr<CRouterLink> link(new CRouterLink(std::move(protection), router_key, dialler));
  const bool made = private_key != nullptr
                        ? (std::memcpy(link->private_key_, *private_key, router_crypto::x25519::kKeySize),
                           router_crypto::x25519::PublicKeyOf(link->private_key_, link->public_key_))
                        : router_crypto::x25519::NewKeyPair(link->private_key_, link->public_key_);
  return made ? link.release() : nullptr;
}

CRouterLink::~CRouterLink() {
  // OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
  // away. The public key needs no wiping.
  OPENSSL_cleanse(private_key_, sizeof private_key_);
  OPENSSL_cleanse(&send_, sizeof send_);
  OPENSSL_cleanse(&receive_, sizeof receive_);
  OPENSSL_cleanse(router_key_.data(), router_key_.size());
}

bool CRouterLink::Agree(const std::uint8_t* their_key, const std::uint8_t* dialler_nonce,
                        const std::uint8_t* acceptor_nonce) {
  // The keys are fixed once agreed; a second call is refused and changes nothing.
  if (agreed_) return false;
  router_crypto::x25519::Key secret;
  // Both ends must build the very same salt, so the nonces are ordered by role, dialler first, and
  // not by which one is ours.
  std::vector<std::uint8_t> salt(router_key_.begin(), router_key_.end());
  salt.insert(salt.end(), dialler_nonce, dialler_nonce + router_link::kNonceSize);
  salt.insert(salt.end(), acceptor_nonce, acceptor_nonce + router_link::kNonceSize);
  std::uint8_t material[2 * kDirectionBytes];
  const bool made =
      router_crypto::x25519::SharedSecret(private_key_, their_key, secret) &&
      router_crypto::HkdfSha256(secret, salt, router_crypto::Bytes(kLinkKeysInfo), material, sizeof material);
  if (made) {
    // The dialling end's direction first.
    const std::uint8_t* mine = material + (dialler_ ? 0 : kDirectionBytes);
    const std::uint8_t* theirs = material + (dialler_ ? kDirectionBytes : 0);
    std::memcpy(send_.cipher, mine, 32);
    std::memcpy(send_.digest, mine + 32, 16);
    std::memcpy(receive_.cipher, theirs, 32);
    std::memcpy(receive_.digest, theirs + 32, 16);
    agreed_ = true;
  }
  // Reached on success and failure alike, so no key material stays on the stack or in the salt
  // buffer on either path.
  OPENSSL_cleanse(secret, sizeof secret);
  OPENSSL_cleanse(material, sizeof material);
  OPENSSL_cleanse(salt.data(), salt.size());
  OPENSSL_cleanse(private_key_, sizeof private_key_);
  return made;
}

bool CRouterLink::Protect(const std::uint8_t*& p) { return agreed_ && protection_->Protect(send_.cipher, p); }

std::uint64_t CRouterLink::SentDigest(const std::uint8_t* packet) {
  // The digest covers the body as it stands in packet, so both ends must take it over the same
  // form, enciphered or clear.
  return agreed_ ? protection_->Digest(send_.digest, packet) : 0;
}

bool CRouterLink::Unprotect(const std::uint8_t*& p, std::uint32_t size) {
  return agreed_ && protection_->Unprotect(receive_.cipher, p, size);
}

std::uint64_t CRouterLink::ReceivedDigest(const std::uint8_t* packet) {
  return agreed_ ? protection_->Digest(receive_.digest, packet) : 0;
}
