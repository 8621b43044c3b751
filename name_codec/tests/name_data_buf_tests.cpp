// The name buffer: both directions, the digit rules and the length limits.
#include "name_codec/name_data_buf.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stream/stream_buf.h"

namespace {

using namespace KOV_CLIENT;

TEST(NameDataBuf, DecodesTheHexFormWithinItsLimits) {
  const std::string max_hex(256, '4');  // 128 times the byte 0x44
  const struct {
    std::string hex;
    std::string name;
  } cases[] = {
      {"616263", "abc"},
      {"6a6B6c", "jkl"},            // either case
      {"41G2", "A"},                // a pair with no digit pair spells 0, which ends the name
      {"0041", ""},                 // the first byte is 0
      {"41424", ""},                // odd length
      {std::string(258, '4'), ""},  // past the limit: empty, not cut
      {max_hex, std::string(128, 'D')},
      {"", ""},
      {"C4E3BAC3", "\xC4\xE3\xBA\xC3"},  // multibyte names are bytes like any other
  };
  for (const auto& c : cases) {
    const NameDataBuf buf(c.hex.c_str(), true);
    EXPECT_TRUE(buf.m_from_hex);
    EXPECT_EQ(buf.m_name, c.name) << c.hex;
    EXPECT_EQ(buf.m_hex, c.hex);
  }
}

TEST(NameDataBuf, EncodesANameInUpperCaseWithoutLimit) {
  const NameDataBuf abc("abc", false);
  EXPECT_FALSE(abc.m_from_hex);
  EXPECT_EQ(abc.m_name, "abc");
  EXPECT_EQ(abc.m_hex, "616263");
  EXPECT_EQ(NameDataBuf("\xFE\x0A", false).m_hex, "FE0A");
  const NameDataBuf long_name(std::string(200, 'z').c_str(), false);
  EXPECT_EQ(long_name.m_hex.size(), 400u);
  // What it encodes decodes back, up to the decoder's limit.
  EXPECT_EQ(NameDataBuf(NameDataBuf("watcher", false).m_hex.c_str(), true).m_name, "watcher");
}

TEST(NameDataBuf, ANullTextGivesAnEmptyBufferWhateverTheFlag) {
  for (const bool from_hex : {false, true}) {
    const NameDataBuf buf(nullptr, from_hex);
    EXPECT_TRUE(buf.m_name.empty());
    EXPECT_TRUE(buf.m_hex.empty());
  }
}

TEST(NameDataBuf, HexHelpers) {
  char pair[3] = {'x', 'x', 'x'};
  EXPECT_TRUE(g_ByteToHexPair(0xAB, pair));
  EXPECT_STREQ(pair, "AB");
  EXPECT_FALSE(g_ByteToHexPair(1, nullptr));

  EXPECT_EQ(g_HexPairToByte("ff"), 0xFF);
  EXPECT_EQ(g_HexPairToByte("0F"), 0x0F);
  EXPECT_EQ(g_HexPairToByte(nullptr), 0);
  EXPECT_EQ(g_HexPairToByte("F"), 0);      // the second character is the terminator
  EXPECT_EQ(g_HexPairToByte("F\xB0"), 0);  // a byte above 127 is no digit
  EXPECT_EQ(g_HexPairToByte("-1"), 0);

  // Pair by pair: a pair that is no digit pair gives 0 and the rest go on.
  std::uint8_t run[4] = {9, 9, 9, 9};
  g_HexPairsToBytes("41zz4aG0", 4, run);
  EXPECT_EQ(run[0], 0x41);
  EXPECT_EQ(run[1], 0x00);
  EXPECT_EQ(run[2], 0x4A);
  EXPECT_EQ(run[3], 0x00);

  std::string out = "old";
  g_BytesToHex(nullptr, out, 4);
  EXPECT_EQ(out, "");
  const unsigned char bytes[] = {0x00, 0x7F, 0x80};
  g_BytesToHex(bytes, out, 3);
  EXPECT_EQ(out, "007F80");

  // Written at the offset; an odd last digit gives a 0 byte; past 256
  // characters nothing is written.
  CDynamicStreamBuf buffer(0);
  buffer.Write("zz", 0, 2);
  g_HexToStream("414", buffer, 1);
  ASSERT_EQ(buffer.Size(), 3u);
  EXPECT_EQ(buffer.Data()[0], 'z');
  EXPECT_EQ(buffer.Data()[1], 0x41);
  EXPECT_EQ(buffer.Data()[2], 0x00);
  g_HexToStream(std::string(257, '4').c_str(), buffer, 0);
  g_HexToStream(nullptr, buffer, 0);
  EXPECT_EQ(buffer.Size(), 3u);
  EXPECT_EQ(buffer.Data()[0], 'z');
}

}  // namespace
