#pragma once
// The proof of an account on a link: the dialling end shows that it holds
// the secret of the account its hello names, without sending the secret.
// The proof is HMAC-SHA256 under the secret over both ends' ids and
// sessions, the fresh nonces of both hellos on this link and both ends'
// public keys of its key exchange, so that it holds for this link alone,
// cannot be replayed on another, and binds the account to the link's keys:
// a relay that put keys of its own in the hellos breaks it.
#include <cstdint>
#include <string_view>

#include "corekit/component_user_id.h"
#include "net/frame.h"

namespace corekit::net {

// What both hellos of a link say.
struct HelloPair {
  ComponentUserID dialler, acceptor;
  std::uint32_t dialler_session, acceptor_session;
  const std::uint8_t* dialler_nonce;  // kNonceSize bytes each
  const std::uint8_t* acceptor_nonce;
  const std::uint8_t* dialler_key;  // kLinkKeySize bytes each
  const std::uint8_t* acceptor_key;
};

// False when libcrypto fails.
bool MakeAccountProof(std::string_view secret, const HelloPair& hellos, std::uint8_t (&proof)[kProofSize]);
// Whether proof (kProofSize bytes) is secret's for hellos; compared in
// constant time.
bool AccountProofHolds(std::string_view secret, const HelloPair& hellos, const std::uint8_t* proof);
// kNonceSize bytes from the system's random source; false when it fails.
bool FreshNonce(std::uint8_t* nonce);

}  // namespace corekit::net
