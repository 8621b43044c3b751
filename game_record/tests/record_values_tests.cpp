// The value kinds of the record, the lookup of a key and the hex blobs.
#include "game_record/record_values.h"

#include <gtest/gtest.h>

#include <string>

#include "game_record/tests/record_text.h"
#include "records/game_info.h"

namespace {

using namespace KOV_CLIENT::round_record;
using game_record_test::HexOf;
using game_record_test::TreeOf;

TEST(RecordValues, EachKindConvertsItsOwnTextsAndLeavesTheTargetOtherwise) {
  const auto tree = TreeOf(
      "<v i=' -12 ' i_bad='12abc' i_empty='' big='3000000000' u='4294967295' u_bad='-x' f='1.5e2' f_bad='1.5.'"
      " b='TrUe' b_bad='yes' t=' a\xC4\xE3 ' utf='\xE4\xBD\xA0' hex='616263' hex_odd='616'><compound k='1'/></v>");
  ASSERT_NE(tree, nullptr);
  const variant* v = tree.get();

  std::int32_t i = 7;
  EXPECT_TRUE(Read(v, "i", i));
  EXPECT_EQ(i, -12);
  for (const char* key : {"i_bad", "i_empty", "big", "compound", "absent"}) {
    i = 7;
    EXPECT_FALSE(Read(v, key, i)) << key;
    EXPECT_EQ(i, 7) << key;  // what the parse saw is never stored
  }
  long long ll = 1;
  EXPECT_TRUE(Read(v, "big", ll));
  EXPECT_EQ(ll, 3000000000LL);
  std::uint32_t u = 1;
  EXPECT_TRUE(Read(v, "u", u));
  EXPECT_EQ(u, 4294967295u);
  u = 1;
  EXPECT_FALSE(Read(v, "u_bad", u));
  EXPECT_EQ(u, 1u);
  float f = 0;
  EXPECT_TRUE(Read(v, "f", f));
  EXPECT_FLOAT_EQ(f, 150.0f);
  EXPECT_FALSE(Read(v, "f_bad", f));
  EXPECT_FLOAT_EQ(f, 150.0f);
  bool b = false;
  EXPECT_TRUE(Read(v, "b", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(Read(v, "b_bad", b));
  EXPECT_TRUE(b);

  std::string text = "kept";
  EXPECT_TRUE(Read(v, "t", text));
  EXPECT_EQ(text, " a\xC4\xE3 ");  // byte for byte, blanks kept
  EXPECT_FALSE(Read(v, "compound", text));
  EXPECT_EQ(text, " a\xC4\xE3 ");
  EXPECT_TRUE(ReadUtf8(v, "utf", text));
  EXPECT_EQ(text, "\xC4\xE3");  // the same character in GB18030
  EXPECT_TRUE(ReadHexName(v, "hex", text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(ReadHexName(v, "hex_odd", text));  // present but undecodable: empty
  EXPECT_EQ(text, "");
  text = "kept";
  EXPECT_FALSE(ReadHexName(v, "absent", text));
  EXPECT_EQ(text, "kept");

  EXPECT_EQ(ReadOr<std::int32_t>(v, "i_bad", -1), -1);
  EXPECT_EQ(ReadOr<std::int32_t>(v, "i", -1), -12);
}

TEST(RecordValues, AKeyIsAChildElementFirstThenAnAttributeByExactName) {
  const auto tree = TreeOf("<v SongId='1' songid='5' Other='2'><SongId>3</SongId><SongId>4</SongId></v>");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(ReadOr<std::int32_t>(tree.get(), "SongId", 0), 3);
  EXPECT_EQ(ReadOr<std::int32_t>(tree.get(), "songid", 0), 5);
  EXPECT_EQ(ReadOr<std::int32_t>(tree.get(), "Other", 0), 2);
  EXPECT_EQ(ReadOr<std::int32_t>(tree.get(), "SONGID", 0), 0);
  // A text value has no keys; nor has a null node.
  EXPECT_EQ(Key(tree->ChildByName("SongId"), "x"), nullptr);
  EXPECT_EQ(Key(nullptr, "x"), nullptr);
}

TEST(RecordValues, HexBlobsDecodePairByPairWithinTheirArea) {
  const auto blob = [](const std::string& digits) { return TreeOf("<b>" + digits + "</b>"); };
  CDynamicStreamBuf bytes(128);
  {
    // Any case; a pair that is no digit pair gives 0.
    const auto v = blob("0aFFzz41");
    ASSERT_TRUE(DecodeHexBlob(v.get(), bytes));
    ASSERT_EQ(bytes.Size(), 4u);
    EXPECT_EQ(bytes.Data()[0], 0x0A);
    EXPECT_EQ(bytes.Data()[1], 0xFF);
    EXPECT_EQ(bytes.Data()[2], 0x00);
    EXPECT_EQ(bytes.Data()[3], 0x41);
  }
  {
    // Exactly 2048 bytes decode and replace what the buffer held.
    const auto v = blob(std::string(4096, '7'));
    ASSERT_TRUE(DecodeHexBlob(v.get(), bytes));
    EXPECT_EQ(bytes.Size(), 2048u);
    EXPECT_EQ(bytes.Data()[2047], 0x77);
  }
  // Odd, longer than the area, absent or no text: refused, the buffer as it was.
  for (const std::string& digits : {std::string("123"), std::string(4098, '7'), std::string(4097, '7')}) {
    const auto v = blob(digits);
    EXPECT_FALSE(DecodeHexBlob(v.get(), bytes)) << digits.size();
  }
  EXPECT_FALSE(DecodeHexBlob(nullptr, bytes));
  EXPECT_FALSE(DecodeHexBlob(TreeOf("<b><c x='1'/></b>").get(), bytes));
  EXPECT_EQ(bytes.Size(), 2048u);
}

TEST(RecordValues, BlobRecordsReadTheirStreamFormAndKeepWhatWasReadWhenCut) {
  pve_monster monster;
  monster.m_monster_id = 9;
  monster.m_name = "slime";
  monster.m_level = 3;
  monster.m_values[3] = 44;
  const std::string hex = HexOf(monster);

  pve_monster read;
  ASSERT_TRUE(ReadBlobRecord(TreeOf("<b>" + hex + "</b>").get(), read));
  EXPECT_EQ(read, monster);

  // Cut after the name: the fields before the end hold their new values.
  pve_monster cut;
  const std::size_t through_name = 2 * (4 + 4 + 5 + 1);
  EXPECT_FALSE(ReadBlobRecord(TreeOf("<b>" + hex.substr(0, through_name + 2) + "</b>").get(), cut));
  EXPECT_EQ(cut.m_monster_id, 9);
  EXPECT_EQ(cut.m_name, "slime");
  EXPECT_EQ(cut.m_level, 0);

  // A blob that does not decode leaves the record alone.
  pve_monster untouched;
  untouched.m_level = 5;
  EXPECT_FALSE(ReadBlobRecord(TreeOf("<b>" + hex + "0</b>").get(), untouched));
  EXPECT_EQ(untouched.m_level, 5);
}

}  // namespace
