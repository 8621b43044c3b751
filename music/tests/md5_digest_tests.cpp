/*
 * Checks Md5Digest and g_ParseHex against literal answers. A helper digests a message in one
 * Compute call, and the piecewise test holds Init, Update and Final to the same result. The later
 * tests go the other way, loading digests with FromHex and reading them back with ToHex, which
 * covers malformed, short and null text.
 */
#include "music/md5_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KOV_CLIENT::g_ParseHex;
using KOV_CLIENT::Md5Digest;

std::string Hex(const std::string& message) {
  Md5Digest digest;
  digest.Compute(message.data(), message.size());
  return digest.ToHex();
}

TEST(Md5Digest, GivesTheReferenceSuitesDigests) {
  const struct {
    const char* message;
    const char* hex;
  } suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : suite) EXPECT_EQ(Hex(c.message), c.hex) << '"' << c.message << '"';

  // An empty buffer, even without bytes behind it, is the empty message.
  Md5Digest empty;
  empty.Compute(nullptr, 0);
  EXPECT_EQ(empty.ToHex(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5Digest, PiecesGiveTheWholeMessagesDigestAndTheObjectIsReused) {
  const std::string message(1000, 'x');
  Md5Digest digest;
  // The cuts sit where buffering can go wrong: 0 makes the first Update empty, 63 and 64 lie at
  // MD5's 64-byte block edge, and 999 leaves one byte for the second Update.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{999}}) {
    digest.Init();
    // Init has to clear the digest of the round before, so from the second cut on this also checks
    // the reuse.
    EXPECT_TRUE(digest.Equals(0, 0, 0, 0));
    digest.Update(message.data(), cut);
    digest.Update(message.data() + cut, message.size() - cut);
    digest.Final();
    EXPECT_EQ(digest.ToHex(), Hex(message)) << cut;
  }
  // Update without Init starts a context of its own.
  Md5Digest fresh;
  fresh.Update("abc", 3);
  fresh.Final();
  EXPECT_EQ(fresh.ToHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Md5Digest, HexFormsWordsAndXor) {
  Md5Digest digest;
  digest.FromHex("900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(digest.ToHex(), "900150983cd24fb0d6963f7d28e17f72");
  // The words are little-endian: bytes 90 01 50 98 make 0x98500190.
  EXPECT_TRUE(digest.Equals(0x98500190u, 0xb04fd23cu, 0x7d3f96d6u, 0x727fe128u));
  EXPECT_FALSE(digest.Equals(0x98500190u, 0xb04fd23cu, 0x7d3f96d6u, 0));
  EXPECT_TRUE(digest.Xor(digest).Equals(0, 0, 0, 0));
  Md5Digest copy(digest);
  EXPECT_EQ(copy.ToHex(), digest.ToHex());

  // Every byte value's two digits.
  for (int first = 0; first < 256; first += 16) {
    std::string text;
    for (int b = first; b < first + 16; ++b) {
      static constexpr char kDigits[] = "0123456789abcdef";
      text += kDigits[b >> 4];
      text += kDigits[b & 15];
    }
    digest.FromHex(text.c_str());
    EXPECT_EQ(digest.ToHex(), text);
  }

  // Capital letters end each pair early: "90" reads whole, "C2" reads 0,
  // "0X" is a skipped prefix with nothing after it.
  digest.FromHex("900150983CD24FB0D6963F7D28E17F72");
  // "3C" reads 3 and is stored as 03, while "D2" reads 0; a pair cut short does not shift the
  // pairs after it.
  EXPECT_EQ(digest.ToHex(), "90015098030004000096030728000772");
  EXPECT_NE(digest.ToHex(), "900150983cd24fb0d6963f7d28e17f72");

  // A short text fills the bytes of its whole pairs only; empty and null
  // give zero.
  digest.FromHex("abcdef1");
  EXPECT_EQ(digest.ToHex(), "abcdef00000000000000000000000000");
  digest.FromHex("");
  EXPECT_EQ(digest.ToHex(), std::string(32, '0'));
  // A nonzero digest first, so that null has to clear it rather than leave it alone.
  digest.FromHex("ff");
  digest.FromHex(nullptr);
  EXPECT_EQ(digest.ToHex(), std::string(32, '0'));
}

TEST(ParseHex, ReadsLowerCaseDigitsAfterAnOptionalCapitalPrefix) {
  const struct {
    const char* text;
    std::uint32_t value;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"ff", 255},
      {"0Xff", 255},
      {"0xff", 0},
      {"1A", 1},
      {"A1", 0},
      {"12g4", 0x12},
      {"deadbeef", 0xdeadbeefu},
      {"0X", 0},
      {"00X1", 0},
      {"123456789", 0x23456789u},  // wraps at 2^32
      {"7fffffff", 0x7fffffffu},
  };
  // Reading stops at the first character that is no lower-case digit and keeps the value so far:
  // "12g4" gives 0x12, and "0xff" stops at its small x with 0.
  for (const auto& c : cases) EXPECT_EQ(g_ParseHex(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(g_ParseHex(nullptr), 0u);
}

}  // namespace
