// The test room's configuration readers: the round table's order, keys and
// duplicates, the appearance list's entries and prefixes, and what a
// missing or broken file leaves.
#include "client_flow/test_room/single_round_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/tests/test_room/room_fixture.h"

namespace {

using KOV_CLIENT::SingleRoundTable;
using room_test::Round;
using room_test::Rounds;

class SingleRoundConfigTest : public FileFixture {
 protected:
  // This file's narrow literals are GB18030; the configuration is UTF-8.
  static std::string Utf8Name() { return reinterpret_cast<const char*>(u8"<GameName>本地</GameName>"); }
  std::vector<std::string> Names(const SingleRoundTable& table) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : table) names.push_back(name);
    return names;
  }
};

TEST_F(SingleRoundConfigTest, RoundsAreKeyedByNameBytesAndTheFirstOfTwoAlikeStays) {
  // GameName is UTF-8 in the file and GB18030 in the table ("本地" here).
  InStore("config/client/single_round.xml",
          Rounds(Round("<GameName>b</GameName><SongId>1</SongId><DefaultGame>true</DefaultGame>") + Round(Utf8Name()) +
                 Round("<GameName>a</GameName><GameRoundType>3</GameRoundType>") +
                 Round("<GameName>b</GameName><SongId>2</SongId>") +
                 Round("<SongId>9</SongId><TouchLevel>2</TouchLevel><StageName>s</StageName><TeamFight>true</TeamFight>"
                       "<PlayerCount>x</PlayerCount>")));
  SingleRoundTable table;
  ASSERT_TRUE(KOV_CLIENT::g_LoadSingleRounds(KOV_CLIENT::kSingleRoundFile, table));
  // Byte order: the GB18030 name's lead byte 0xB1 sorts after ASCII.
  EXPECT_EQ(Names(table), (std::vector<std::string>{"", "a", "b", "本地"}));
  EXPECT_EQ(table.at("b").round->m_song_id, 1);
  EXPECT_TRUE(table.at("b").is_default);
  EXPECT_FALSE(table.at("a").is_default);
  // RoundType 3 makes the inviter the first player; others keep the record's -1.
  EXPECT_EQ(table.at("a").round->m_round_type, 3);
  EXPECT_EQ(table.at("a").round->m_inviter_idx, 0);
  EXPECT_EQ(table.at("b").round->m_inviter_idx, -1);
  // The unnamed entry: its keys read, an unparsable count left at the default.
  const GameInfo& unnamed = *table.at("").round;
  EXPECT_EQ(unnamed.m_song_id, 9);
  EXPECT_EQ(unnamed.m_touch_level, 2);
  EXPECT_EQ(unnamed.m_stage_name, "s");
  EXPECT_TRUE(unnamed.m_team_fight);
  EXPECT_EQ(unnamed.m_player_count, 0);
  EXPECT_EQ(unnamed.m_game_mode, 10000);
}

TEST_F(SingleRoundConfigTest, AMissingOrBrokenFileLeavesTheTableAsItWas) {
  SingleRoundTable table;
  table["kept"] = {true, std::make_unique<GameInfo>()};
  EXPECT_FALSE(KOV_CLIENT::g_LoadSingleRounds(KOV_CLIENT::kSingleRoundFile, table));
  InStore("config/client/single_round.xml", "<SingleRounds><Round>");
  EXPECT_FALSE(KOV_CLIENT::g_LoadSingleRounds(KOV_CLIENT::kSingleRoundFile, table));
  EXPECT_EQ(Names(table), std::vector<std::string>{"kept"});
  // A root attribute is a text child: an entry of the empty name and defaults.
  InStore("config/client/single_round.xml", "<SingleRounds mode=\"1\"/>");
  ASSERT_TRUE(KOV_CLIENT::g_LoadSingleRounds(KOV_CLIENT::kSingleRoundFile, table));
  ASSERT_EQ(Names(table), std::vector<std::string>{""});
  EXPECT_EQ(*table.at("").round, GameInfo());
}

TEST_F(SingleRoundConfigTest, LooksStartAtTheRootsFifthChildWithTheirPrefixes) {
  InStore("config/client/single_round_apperance.xml", room_test::Looks({true, false}));
  std::vector<KOV_CLIENT::SingleAppearance> looks;
  ASSERT_TRUE(KOV_CLIENT::g_LoadSingleRoundAppearances(looks));
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_TRUE(looks[0].is_male);
  EXPECT_FALSE(looks[1].is_male);
  EXPECT_EQ(looks[0].body_parts, (std::vector<std::string>{"body/hair", "body/coat"}));
  EXPECT_EQ(looks[0].adornments, std::vector<std::string>{"adorn/wing"});

  // Fewer than five children: no look; no file: false.
  InStore("config/client/single_round_apperance.xml", "<A><BodypartPreFix>p</BodypartPreFix><P/></A>");
  looks.clear();
  EXPECT_TRUE(KOV_CLIENT::g_LoadSingleRoundAppearances(looks));
  EXPECT_TRUE(looks.empty());
  std::filesystem::remove_all("../resources/config/client");
  EXPECT_FALSE(KOV_CLIENT::g_LoadSingleRoundAppearances(looks));
}

}  // namespace
