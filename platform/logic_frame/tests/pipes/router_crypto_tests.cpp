// The published reference vectors, through the very calls the router
// protection makes.
#include "platform/logic_frame/src/pipes/router_crypto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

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
  ASSERT_TRUE(cipher.Apply(key, 1, nonce, data.data(), static_cast<std::uint32_t>(data.size())));
  EXPECT_EQ(data, FromHex("6e2e359a2568f98041ba0728dd0d6981e97e7aec1d4360c20a27afccfd9fae0bf91b65c5524733ab8f593dab"
                          "cd62b3571639d624e65152ab8f530c359f0861d807ca0dbf500d6a6156a38e088a22b65e52bc514d16ccf80681"
                          "8ce91ab77937365af90bbf74a35be6b40b8eedf2785e42874d"));
  // The same call again turns it back.
  ASSERT_TRUE(cipher.Apply(key, 1, nonce, data.data(), static_cast<std::uint32_t>(data.size())));
  EXPECT_EQ(std::string(data.begin(), data.end()), text);
}

// The SipHash paper's vectors: key 00..0f over the messages 00..(n-1).
TEST(RouterCrypto, SipHash24GivesTheReferenceDigests) {
  std::uint8_t key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<std::uint8_t>(i);
  router_crypto::SipHash24 mac;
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
  ASSERT_TRUE(mac.Digest(key, {{message.data(), 6}, {message.data() + 6, 9}}, digest));
  EXPECT_EQ(digest, 0xa129ca6149be45e5u);
}

// RFC 5869, A.1.
TEST(RouterCrypto, HkdfSha256GivesTheRfc5869KeyMaterial) {
  const Bytes secret(22, 0x0b), salt = Counting(13), info = FromHex("f0f1f2f3f4f5f6f7f8f9");
  Bytes out(42);
  ASSERT_TRUE(router_crypto::HkdfSha256(secret, salt, info, out.data(), out.size()));
  EXPECT_EQ(out, FromHex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"));
}

}  // namespace
