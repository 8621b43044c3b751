// Social records: the wedding card's texts, defaults and the buff's widening.
#include "records/social_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WeddingCard, TextsByPlayerAndKey) {
  WeddingCard card;
  const long long player = 1LL << 40;
  EXPECT_TRUE(card.SetText(player, 1, "one"));
  EXPECT_TRUE(card.SetText(player, 2, "two"));

  // A present player without the key leaves the string as it was.
  std::string text = "as it was";
  EXPECT_FALSE(card.GetText(player, 3, text));
  EXPECT_FALSE(card.GetText(7, 1, text));
  EXPECT_EQ(text, "as it was");
  EXPECT_TRUE(card.GetText(player, 2, text));
  EXPECT_EQ(text, "two");

  // Removing the last key removes the player.
  card.RemoveText(player, 1);
  WeddingCard::Texts texts{{9, "untouched"}};
  EXPECT_TRUE(card.GetPlayerTexts(player, texts));
  EXPECT_EQ(texts, (WeddingCard::Texts{{2, "two"}}));
  card.RemoveText(player, 2);
  texts = {{9, "untouched"}};
  EXPECT_FALSE(card.GetPlayerTexts(player, texts));
  EXPECT_EQ(texts, (WeddingCard::Texts{{9, "untouched"}}));
  EXPECT_TRUE(card.texts.empty());
  card.RemoveText(player, 2);  // nothing to remove

  // A whole map replaces the player's; removing the player removes it all.
  EXPECT_TRUE(card.SetPlayerTexts(-1, {{5, "five"}}));
  EXPECT_TRUE(card.SetPlayerTexts(-1, {{6, "six"}}));
  EXPECT_FALSE(card.GetText(-1, 5, text));
  card.RemovePlayerTexts(-1);
  card.RemovePlayerTexts(-1);
  EXPECT_TRUE(card.texts.empty());
}

TEST(SocialRecords, DefaultsAndCopies) {
  const RoomLoveRelationInfo love;
  EXPECT_EQ(love.daily_add, 10000);
  EXPECT_EQ(love.love_exp_multiple, 1.0f);

  GuildSimpleInfo guild;
  EXPECT_EQ(guild.flag_a, 1);
  EXPECT_EQ(guild.values_a[5], -1);
  EXPECT_EQ(guild.badge_data.Size(), 0u);
  EXPECT_GE(guild.data_b.Capacity(), 128u);

  // Buffers are assigned by content.
  const std::uint8_t badge[] = {1, 2, 3};
  guild.badge_data.Write(badge, 0, 3);
  GuildSimpleInfo copy;
  copy.data_b.Write(badge, 0, 2);
  static_cast<ISerializable&>(copy).CopyFrom(guild);
  ASSERT_EQ(copy.badge_data.Size(), 3u);
  EXPECT_EQ(copy.badge_data.Data()[2], 3);
  EXPECT_NE(copy.badge_data.Data(), guild.badge_data.Data());
  EXPECT_EQ(copy.data_b.Size(), 0u);
}

TEST(BuffInfo, TheEightValuesGoInFieldOrderAndKeepTheirSign) {
  const BuffInfo buff(1, 2, -3, -2147483647 - 1, 5, 6, 7, 8);
  EXPECT_EQ(buff.buff_id, 1);
  EXPECT_EQ(buff.effect_type, 2);
  EXPECT_EQ(buff.effect_value, -3LL);
  EXPECT_EQ(buff.value_d, -2147483648LL);
  EXPECT_EQ(buff.values_e[0], 5);
  EXPECT_EQ(buff.values_e[3], 8);
}

}  // namespace
