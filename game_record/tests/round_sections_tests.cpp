// The sections of GameInfo, each read through the whole record as the stage
// reads it.
#include "game_record/round_sections.h"

#include <gtest/gtest.h>

#include <string>

#include "game_record/game_record.h"
#include "game_record/tests/record_text.h"

namespace {

using namespace KOV_CLIENT;
using game_record_test::HexOf;
using game_record_test::RecordText;
using game_record_test::TreeOf;

// Reads one fragment of GameInfo through the whole record reader, so each section is tested
// together with the code that finds it. Checks are EXPECT because the function returns a value;
// after a failed read the caller gets whatever the record holds by then.
GameInfo RecordOf(const std::string& game_info) {
  const auto tree = TreeOf(RecordText(game_info));
  EXPECT_NE(tree, nullptr) << game_info;
  GameInfo record;
  EXPECT_TRUE(g_ReadGameInfo(tree.get(), record)) << game_info;
  return record;
}

TEST(RoundSections, StoryLevelsInOrderWithConditionsAndRewards) {
  const GameInfo r = RecordOf(
      "<StoryLevelInfoList>"
      "<StoryLevelGameInfo LevelId='11' LevelNameDataBuf='4142' LevelHard='3' BossNameDataBuf='b' bPassed='true'>"
      "<MainConList><c LevelConIdx='1' LevelConCounts='2' LevelConShowtype='257'/></MainConList>"
      "<FourthConList><c/><c LevelConIdx='x'/></FourthConList>"
      "<RewardList><w Type='1' BoyTypeId='2' GirlTypeId='3' ItemCount='4'/></RewardList></StoryLevelGameInfo>"
      "<StoryLevelGameInfo LevelId='12'/></StoryLevelInfoList>");
  ASSERT_EQ(r.m_story_levels.size(), 2u);
  const StoryLevelGameInfo& first = r.m_story_levels[0];
  EXPECT_EQ(first.m_level_id, 11);
  EXPECT_EQ(first.m_level_name, "4142");  // stored as it stands, not decoded
  EXPECT_EQ(first.m_level_hard, 3);
  EXPECT_EQ(first.m_boss_name, "b");
  EXPECT_TRUE(first.m_passed);
  // The index into m_conditions stands for the list: MainConList fills 0 and FourthConList fills
  // 3. Lists that the XML does not name stay empty, as index 1 shows.
  ASSERT_EQ(first.m_conditions[0].size(), 1u);
  EXPECT_EQ(first.m_conditions[0][0], (StoryLevelCondition{1, 2, 1}));  // the low 8 bits of 257
  EXPECT_TRUE(first.m_conditions[1].empty());
  // Neither an empty element nor one whose index is not a number is skipped; each adds a default
  // condition.
  EXPECT_EQ(first.m_conditions[3], (std::vector<StoryLevelCondition>(2)));
  ASSERT_EQ(first.m_rewards.size(), 1u);
  EXPECT_EQ(first.m_rewards[0].type, 1);
  EXPECT_EQ(first.m_rewards[0].boy_type_id, 2);
  EXPECT_EQ(first.m_rewards[0].girl_type_id, 3);
  EXPECT_EQ(first.m_rewards[0].item_count, 4);
  const StoryLevelGameInfo& second = r.m_story_levels[1];
  EXPECT_EQ(second.m_level_id, 12);
  // A level without LevelHard gets 1, not 0.
  EXPECT_EQ(second.m_level_hard, 1);
  EXPECT_TRUE(second.m_rewards.empty());
}

TEST(RoundSections, WatchersEachWithTheirOwnProps) {
  const GameInfo r = RecordOf(
      "<WatcherList><W WatcherId='7' NameDataBuf='7761'><PropList><PropNode ItemId='1' ItemCount='2'/>"
      "<PropNode ItemCount='3'/></PropList></W><W WatcherId='8'><PropList><PropNode ItemId='9'/></PropList></W>"
      "</WatcherList>");
  ASSERT_EQ(r.m_watchers.size(), 2u);
  EXPECT_EQ(r.m_watchers[0].m_player_id, 7);
  EXPECT_EQ(r.m_watchers[0].m_name, "wa");
  // A missing ItemId gives -1 and a missing ItemCount gives 0. The player's equipment list builds
  // the same node type but uses 0 for a missing type, so the two readers cannot share one default.
  EXPECT_EQ(r.m_watchers[0].m_items.m_props, (std::vector<PropNode>{{1, 2}, {-1, 3}}));
  EXPECT_EQ(r.m_watchers[1].m_player_id, 8);
  EXPECT_EQ(r.m_watchers[1].m_name, "");
  // The second watcher holds only its own item. Props left over from the first watcher would show
  // up here.
  EXPECT_EQ(r.m_watchers[1].m_items.m_props, (std::vector<PropNode>{{9, 0}}));
}

TEST(RoundSections, NpcsWithSkillsAndBodyPartPairs) {
  AvatarData avatar;
  avatar.m_word = 5;
  const GameInfo r = RecordOf(
      "<NPCList>"
      "<N Id='3' Name='6E7063' Sex='1' Level='4' HpAdd='5' NpcHpBardisp='60' ShowGroup='true' TeamIndex='2'"
      " AvatarLen='1' AvatarData='" +
      HexOf(avatar) +
      "'>"
      "<SkillList><s Id='10' Rate='50'/><s/></SkillList>"
      "<BodyPartList><Pos>2</Pos><Res>a</Res><Other>3</Other><Res>b</Res></BodyPartList></N>"
      "<N><BodyPartList><Pos>1</Pos><Res>x</Res><Pos>2</Pos></BodyPartList></N>"
      "</NPCList>");
  ASSERT_EQ(r.m_npcs.size(), 2u);
  const NpcGameInfo& npc = r.m_npcs[0];
  EXPECT_EQ(npc.m_id, 3);
  EXPECT_EQ(npc.m_name, "npc");
  EXPECT_EQ(npc.m_sex, 1);
  EXPECT_EQ(npc.m_level, 4);
  EXPECT_EQ(npc.m_hp_add, 5);
  EXPECT_EQ(npc.m_hp_bar_disp, 60);
  EXPECT_TRUE(npc.m_show_group);
  EXPECT_EQ(npc.m_team_index, 2);
  EXPECT_EQ(npc.m_avatar, avatar);
  // The empty skill element is kept as a pair of zeros.
  EXPECT_EQ(npc.m_skills, (std::vector<NpcGameInfo::Skill>{{10, 50}, {0, 0}}));
  // The children are taken two at a time, as a Pos followed by a Res. The second pair starts with
  // Other, so it adds nothing, but the pair before it stays.
  EXPECT_EQ(npc.m_body_parts, (std::vector<NpcGameInfo::BodyPart>{{2, "a"}}));
  // Three children: no pairs at all; and the defaults.
  const NpcGameInfo& odd = r.m_npcs[1];
  // An odd number of children voids the whole list: even the complete first pair, 1 and x, is
  // dropped.
  EXPECT_TRUE(odd.m_body_parts.empty());
  // An absent NpcHpBardisp counts as 100 and an absent Level as -1, so neither can be replaced by
  // a plain zero default.
  EXPECT_EQ(odd.m_hp_bar_disp, 100);
  EXPECT_EQ(odd.m_level, -1);
}

TEST(RoundSections, WeddingRelationWithItsCardsAndInvites) {
  const GameInfo r = RecordOf(
      "<WeddingLoveRelation RoomType='2' BoyId='11' GirlId='x' LoveLevel='3' LoveExp='40' LevelMeaning='6C6F7665'"
      " MarriedNum='5' MarriedNumType='1' LoveExpLock='true' is_qixi_wedding='TRUE' WeddingTime='1700000000'"
      " PromiseData='7573'><BoyInviteList><i>1</i><i>2</i></BoyInviteList><GirlInviteList><i>x</i></GirlInviteList>"
      "<WeddingCard><c Slot='9' Id='90'/><c Slot='10' Id='100'/><c Id='1'/></WeddingCard></WeddingLoveRelation>");
  const WeddingLoveRelation& w = r.m_wedding;
  EXPECT_EQ(w.room_type, 2);
  EXPECT_EQ(w.boy_id, 11);
  // The id x is not a number, so the field keeps its default of 0 while the rest of the element is
  // still read.
  EXPECT_EQ(w.girl_id, 0);
  EXPECT_EQ(w.love_level, 3);
  EXPECT_EQ(w.love_exp, 40);
  // LevelMeaning is hex here: 6C 6F 76 65 decodes to love. PromiseData is decoded the same way.
  EXPECT_EQ(w.level_meaning, "love");
  EXPECT_EQ(w.married_num, 5);
  EXPECT_EQ(w.married_num_type, 1);
  EXPECT_TRUE(w.love_exp_lock);
  EXPECT_TRUE(w.is_qixi_wedding);
  EXPECT_EQ(w.wedding_time, 1700000000);
  EXPECT_EQ(w.promise_data, "us");
  EXPECT_EQ(w.boy_invite_list, (std::vector<long long>{1, 2}));
  // An invite that is not a number still takes its place in the list, as 0.
  EXPECT_EQ(w.girl_invite_list, (std::vector<long long>{0}));
  // Slots run from 0 to 9. Slot 10 is out of range and its card 100 is dropped, while the card
  // without a slot goes to slot 0.
  EXPECT_EQ(w.card.card_ids[9], 90);
  EXPECT_EQ(w.card.card_ids[0], 1);
  for (int slot = 1; slot < 9; ++slot) EXPECT_EQ(w.card.card_ids[slot], 0) << slot;
}

TEST(RoundSections, MatchActivity) {
  const GameInfo r = RecordOf(
      "<HasMatchActivityInfo>1</HasMatchActivityInfo><MatchActivityInfo weight='2' conditionType='3'"
      " conditionDesc='\xE4\xBD\xA0' rewardType='4' rewardDesc='r' rewardResource='\xE4\xBD\xA0'>"
      "<conditionParams><p iParam='5'/><p/></conditionParams><rewardParams><p iParam='6'/></rewardParams>"
      "</MatchActivityInfo>");
  const MatchActivityInfo& a = r.m_match_activity;
  EXPECT_EQ(a.weight, 2);
  EXPECT_EQ(a.conditionType, 3);
  // This text is converted from UTF-8 to GB18030. The resource further down has the same bytes in
  // the XML and must keep them.
  EXPECT_EQ(a.conditionDesc, "\xC4\xE3");
  // A parameter element without iParam still adds a 0, so positions in the list match the
  // elements.
  EXPECT_EQ(a.conditionParams, (std::vector<std::int32_t>{5, 0}));
  EXPECT_EQ(a.rewardType, 4);
  EXPECT_EQ(a.rewardDesc, "r");
  EXPECT_EQ(a.rewardResource, "\xE4\xBD\xA0");  // as it stands
  EXPECT_EQ(a.rewardParams, (std::vector<std::int32_t>{6}));
}

TEST(RoundSections, PveAndPvpLists) {
  GameInfoEntry team;
  team.m_team_id = 4;
  team.m_team_name = "blue";
  pve_monster monster;
  monster.m_monster_id = 8;
  monster.m_hp = 300;
  SkillEntry skill;
  skill.m_level = 9;
  const std::string team_hex = HexOf(team);
  const GameInfo r = RecordOf(
      "<pve_boss_formation><t team_idx='1'><player_list><i>5</i></player_list></t>"
      "<t team_idx='2'><player_list><i>7</i></player_list></t>"
      "<t team_idx='1'><player_list><i>6</i></player_list></t></pve_boss_formation>"
      "<m_clan_team_buff><b id='3' name='n' career_count='1' defense_buff='2' attack_buff='3' health_buff='4'/>"
      "</m_clan_team_buff>"
      "<global_team><t team_id='1' team_struct_len='9' team_struct='" +
      team_hex +
      "'/>"
      "<t team_id='2' team_struct_len='0' team_struct='" +
      team_hex +
      "'/>"
      "<t team_id='3' team_struct_len='9' team_struct='" +
      team_hex +
      "0'/>"
      "<t team_id='4' team_struct_len='9' team_struct='" +
      team_hex.substr(0, 8) +
      "'/></global_team>"
      "<pve_skill><s skill_id='6' skill_struct_len='1' skill_struct='" +
      HexOf(skill) +
      "'/></pve_skill>"
      "<pve_monster><m monster_id='8' monster_struct_len='1' monster_struct='" +
      HexOf(monster) +
      "'/></pve_monster>"
      "<pvp_start_roll><r team_index='1' roll_point='6'/><r team_index='1' roll_point='3'/></pvp_start_roll>"
      "<pvp_win_roll_reward><w type='1' boy_type_id='2' girl_type_id='3' item_count='4'/></pvp_win_roll_reward>"
      "<pvp_fail_roll_reward><w/><w/></pvp_fail_roll_reward>"
      "<pvp_win_score_map><s clan_id='9000000000' score='12'/></pvp_win_score_map>");
  // Team 1 appears twice, and its player lists are joined in document order into 5, 6. A repeated
  // team does not replace the earlier one.
  EXPECT_EQ(r.m_pve_boss_formation, (std::map<std::int32_t, std::vector<long long>>{{1, {5, 6}}, {2, {7}}}));
  ASSERT_EQ(r.m_clan_team_buff.size(), 1u);
  EXPECT_EQ(r.m_clan_team_buff.at(3), (ClanTeamBuffEntry{"n", 1, 2, 3, 4}));
  ASSERT_EQ(r.m_global_teams.size(), 1u);  // length 0, odd digits and a cut record add nothing
  // The key comes from the team_id attribute, 1, although the team in the blob has id 4.
  EXPECT_EQ(r.m_global_teams.at(1), team);
  ASSERT_EQ(r.m_pve_skills.size(), 1u);
  EXPECT_EQ(r.m_pve_skills.at(6), skill);
  ASSERT_EQ(r.m_pve_monsters.size(), 1u);
  EXPECT_EQ(r.m_pve_monsters.at(8), monster);
  // Here a repeated key overwrites: team 1 rolls 6 and then 3, and 3 remains. This is the opposite
  // of the boss formation, which collects its repeats.
  EXPECT_EQ(r.m_pvp_start_roll, (std::map<std::int32_t, std::int32_t>{{1, 3}}));
  ASSERT_EQ(r.m_pvp_win_roll_reward.size(), 1u);
  EXPECT_EQ(r.m_pvp_win_roll_reward[0].boy_type_id, 2);
  EXPECT_EQ(r.m_pvp_win_roll_reward[0].item_count, 4);
  // Rewards form a plain list, so both empty elements count.
  EXPECT_EQ(r.m_pvp_fail_roll_reward.size(), 2u);
  // The clan id is the key and exceeds 32 bits, so it needs a 64-bit type; the score does not.
  EXPECT_EQ(r.m_pvp_win_score_map, (std::map<long long, std::int32_t>{{9000000000LL, 12}}));
}

}  // namespace
