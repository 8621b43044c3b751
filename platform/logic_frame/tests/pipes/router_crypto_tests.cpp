// The published reference vectors, through the very calls the router
// protection makes.
#include "platform/logic_frame/src/pipes/router_crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two digits make one byte, so "09" gives the single byte 9. An odd last digit is dropped without
// notice, and a pair that does not start with a hex digit makes std::stoi throw.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Counting(3) is 00 01 02. The cast would wrap to 0 after 255, far beyond the lengths used here.
Bytes Counting(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i);
  return out;
}

// RFC 8439, 2.4.2: the sunscreen text under key 00..1f, counter 1.
TEST(RouterCrypto, ChaCha20GivesTheRfc8439Ciphertext) {
  std::uint8_t key[32];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
  const std::uint8_t nonce[12] = {0, 0, 0, 0, 0, 0, 0, 0x4a, 0, 0, 0, 0};
  const std::string text =
      "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen would "
      "be it.";
  Bytes data(text.begin(), text.end());
  router_crypto::ChaCha20 cipher;
  // Apply works in place, so data holds the ciphertext afterwards. The text is 114 bytes long and
  // the cipher's blocks are 64, so the second block, with the counter moved on to 2, is covered
  // too.
  ASSERT_TRUE(cipher.Apply(key, 1, nonce, data.data(), static_cast<std::uint32_t>(data.size())));
  EXPECT_EQ(data, FromHex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0bf91b65c5524733ab8f593dab"
                          "cd62b3571639d624e65152ab8f530c359f0861d807ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf80681"
                          "8ce91ab77937365af90bbf74a35be6b40b8eedf2785e42874d"));
  // The same call again turns it back.
  ASSERT_TRUE(cipher.Apply(key, 1, nonce, data.data(), static_cast<std::uint32_t>(data.size())));
  // The cipher XORs a key stream onto the data, so the same key, counter and nonce cancel out. A
  // cipher object that carried its position over from the first call would fail here.
  EXPECT_EQ(std::string(data.begin(), data.end()), text);
}

// The SipHash paper's vectors: key 00..0f over the messages 00..(n-1).
TEST(RouterCrypto, SipHash24GivesTheReferenceDigests) {
  std::uint8_t key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<std::uint8_t>(i);
  router_crypto::SipHash24 mac;
  // The lengths cover an empty message, a single byte, and one full 8-byte word with 7 bytes left
  // over. The digests are written as numbers, whose lowest byte is the first byte of the published
  // output.
  const struct {
    std::size_t n;
    std::uint64_t digest;
  } cases[] = {{0, 0x726fdb47dd0e0e31}, {1, 0x74f839c593dc67fd}, {15, 0xa129ca6149be45e5}};
  for (const auto& c : cases) {
    const Bytes message = Counting(c.n);
    std::uint64_t digest = 0;
    ASSERT_TRUE(mac.Digest(key, {{message.data(), message.size()}}, digest));
    EXPECT_EQ(digest, c.digest) << c.n;
  }
  // Parts are one message.
  const Bytes message = Counting(15);
  std::uint64_t digest = 0;
  // The cut after 6 bytes falls inside the first 8-byte word, so the digest must carry leftover
  // bytes from one part into the next instead of padding each part.
  ASSERT_TRUE(mac.Digest(key, {{message.data(), 6}, {message.data() + 6, 9}}, digest));
  EXPECT_EQ(digest, 0xa129ca6149be45e5u);
}

// RFC 5869, A.1.
TEST(RouterCrypto, HkdfSha256GivesTheRfc5869KeyMaterial) {
  const Bytes secret(22, 0x0b), salt = Counting(13), info = FromHex("f09d82478f0519d27ef4");
  // SHA-256 yields 32 bytes a round, so 42 bytes need a second expansion round, of which only 10
  // bytes are used.
  Bytes out(42);
  ASSERT_TRUE(router_crypto::HkdfSha256(secret, salt, info, out.data(), out.size()));
  EXPECT_EQ(out, FromHex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"));
}

// RFC 7748, 5.2: the scalar and u-coordinate vectors, and the iteration
// from k = u = 9 after one and after a thousand rounds.
TEST(RouterCrypto, X25519GivesTheRfc7748Results) {
  namespace x25519 = router_crypto::x25519;
  // Shorter input is filled up with zeros at the end. Since the numbers are stored lowest byte
  // first, key("09") is the number 9. More than 64 digits would write past the array.
  const auto key = [](const std::string& hex) {
    const Bytes bytes = FromHex(hex);
    std::array<std::uint8_t, 32> out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
  };
  // The scalars are raw: 0xa5 and 0x4b, their first bytes, have low bits set that X25519 must
  // clear. The second u ends in 0x93, whose top bit must be ignored.
  const struct {
    const char* scalar;
    const char* u;
    const char* result;
  } cases[] = {
      {"a546e36bf0527c9d3b16154b82465edd62144c0ac1fc5a18506a2244ba449ac4",
       "e6db6867583030db3594c1a424b15f7c726624ec26b3353b10a903a6d0ab1c4c",
       "c3da55379de9c6908e94ea4df28d084f32eccf03491c71f754b4075577a28552"},
      {"4b66e9d4d1b4673c5ad22691957d6af5c11b6421e0ea01d42ca4169e7918ba0d",
       "e5210f12786811d3f4b7959d0538ae2c31dbe7106fc03c3efc4cd549c715a493",
       "95cbde9476e8907d7aade45cb4b873f88b595a68799fa152e6f8f7647aac7957"},
  };
  for (const auto& c : cases) {
    const auto scalar = key(c.scalar), u = key(c.u);
    x25519::Key secret;
    // The cast views the array's bytes as a Key without copying them, so scalar has to stay alive
    // during the call.
    ASSERT_TRUE(x25519::SharedSecret(*reinterpret_cast<const x25519::Key*>(scalar.data()), u.data(), secret));
    EXPECT_EQ(Bytes(secret, secret + 32), FromHex(c.result)) << c.scalar;
  }
  std::array<std::uint8_t, 32> k = key("09"), u = k;
  for (int round = 1; round <= 1000; ++round) {
    x25519::Key next;
    ASSERT_TRUE(x25519::SharedSecret(*reinterpret_cast<const x25519::Key*>(k.data()), u.data(), next));
    // The old k becomes the next u before k is overwritten; in the other order the old value would
    // be lost. The result goes to next first, so neither input changes during the call.
    u = k;
    std::copy(next, next + 32, k.begin());
    // A check after one round tells a wrong single multiplication from an error that only builds
    // up over many.
    if (round == 1) {
      EXPECT_EQ(Bytes(k.begin(), k.end()), FromHex("422c8e7a6227d7bca1350b3e2bb7279f7897b87bb6854b783c60e80311ae3079"));
    }
  }
  EXPECT_EQ(Bytes(k.begin(), k.end()), FromHex("684cf59ba83309552800ef566f2f4d3c1c3887c49360e3875f2eb94d99532c51"));
}

// RFC 7748, 6.1: Alice's and Bob's keys and the secret they share; a point
// of small order gives no secret.
TEST(RouterCrypto, X25519KeyPairsAgreeAsTheRfc7748Example) {
  namespace x25519 = router_crypto::x25519;
  const Bytes alice = FromHex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
  const Bytes bob = FromHex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
  // These references look into the vectors above, which must be neither resized nor destroyed
  // while a and b are in use.
  const auto& a = *reinterpret_cast<const x25519::Key*>(alice.data());
  const auto& b = *reinterpret_cast<const x25519::Key*>(bob.data());
  x25519::Key alice_public, bob_public, alice_secret, bob_secret;
  ASSERT_TRUE(x25519::PublicKeyOf(a, alice_public));
  ASSERT_TRUE(x25519::PublicKeyOf(b, bob_public));
  EXPECT_EQ(Bytes(alice_public, alice_public + 32),
            FromHex("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a"));
  EXPECT_EQ(Bytes(bob_public, bob_public + 32),
            FromHex("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f"));
  // Each side combines its own private key with the other's public key, and both must reach the
  // same 32 bytes.
  ASSERT_TRUE(x25519::SharedSecret(a, bob_public, alice_secret));
  ASSERT_TRUE(x25519::SharedSecret(b, alice_public, bob_secret));
  const Bytes shared = FromHex("4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
  EXPECT_EQ(Bytes(alice_secret, alice_secret + 32), shared);
  EXPECT_EQ(Bytes(bob_secret, bob_secret + 32), shared);
  // Fresh pairs differ and agree with each other.
  x25519::Key one_private, one_public, other_private, other_public, one_secret, other_secret;
  ASSERT_TRUE(x25519::NewKeyPair(one_private, one_public));
  ASSERT_TRUE(x25519::NewKeyPair(other_private, other_public));
  // Two equal public keys would mean that NewKeyPair does not draw fresh random bytes.
  EXPECT_NE(Bytes(one_public, one_public + 32), Bytes(other_public, other_public + 32));
  ASSERT_TRUE(x25519::SharedSecret(one_private, other_public, one_secret));
  ASSERT_TRUE(x25519::SharedSecret(other_private, one_public, other_secret));
  EXPECT_EQ(Bytes(one_secret, one_secret + 32), Bytes(other_secret, other_secret + 32));
  // The points u = 0 and u = 1, lowest byte first. With them the result would be the same for
  // every private key, so SharedSecret must report failure and callers have to check what it
  // returns.
  const Bytes zero(32, 0), one = FromHex("0100000000000000000000000000000000000000000000000000000000000000");
  for (const Bytes& small : {zero, one}) EXPECT_FALSE(x25519::SharedSecret(a, small.data(), alice_secret));
}

}  // namespace
