// One player element: its scalars, flags, names and sub-records, and the
// blob forms it shares with the sections.
#include "game_record/round_player.h"

#include <gtest/gtest.h>

#include <string>

#include "game_record/tests/record_text.h"

namespace {

using namespace KOV_CLIENT;
using game_record_test::HexOf;
using game_record_test::TreeOf;

// The one player that the element xml gives.
SingleRoundPlayerInfo PlayerOf(const std::string& xml) {
  const auto tree = TreeOf(xml);
  // The ASSERT macros need a void function, so failures here are only recorded and the code runs
  // on. That is why the return guards front() against an empty vector.
  EXPECT_NE(tree, nullptr) << xml;
  std::vector<SingleRoundPlayerInfo> players;
  EXPECT_TRUE(g_ReadPlayerInfo(tree.get(), players));
  EXPECT_EQ(players.size(), 1u);
  return players.empty() ? SingleRoundPlayerInfo() : players.front();
}

TEST(RoundPlayer, ScalarsAndTheirDefaults) {
  const SingleRoundPlayerInfo empty = PlayerOf("<P/>");
  EXPECT_EQ(empty.m_player_id, 0);
  EXPECT_EQ(empty.m_sex, 0);  // Male absent counts as male
  // These four fields use -1 for an absent attribute, which keeps it distinct from a real 0. The
  // others checked here fall back to 0.
  EXPECT_EQ(empty.m_team_index, -1);
  EXPECT_EQ(empty.m_top_score, -1);
  EXPECT_EQ(empty.m_get_reward_times, -1);
  EXPECT_EQ(empty.m_national_day_camp, -1);
  EXPECT_EQ(empty.m_flags, 0u);

  const SingleRoundPlayerInfo p = PlayerOf(
      "<P PlayerId='5000000000' area_id='3' dan_type='6' AntiAddictionStatus='1' TeamIndex='2' TopScore='99'"
      " TopEvaluation='4' GameroundPlayedCount='12' m_DJkeyMapType='2' m_innerInputState='8'"
      " pve_fight_capacityA='10' pve_fight_capacityB='11' getrewardtimes='3' ReputationGrowLeaveToday='7'"
      " Male='FALSE' pose_resid='pose1' pose_beautiful_show='pose2' PeerageLevel='5' PurpleLevel='6'"
      " random_team_status='1' value_honour='20' value_fortune='30' honour_dancer_star_id='9'"
      " national_day_camp='513' head_show_flag='1' gpk_title='4' cur_title_id='77' m_is_npc_player='true'/>");
  // 5000000000 does not fit in 32 bits, so this fails if the id is ever read through a 32-bit
  // type.
  EXPECT_EQ(p.m_player_id, 5000000000LL);
  // Some attributes land in numbered slots of shared arrays: area_id here, m_innerInputState in
  // m_values_b[17], head_show_flag in m_misc_a[2] and gpk_title in m_misc_b[3]. These checks pin
  // the indexes, which nothing else in the test ties to the attribute names.
  EXPECT_EQ(p.m_misc_d[2], 3);
  EXPECT_EQ(p.m_day_and_type, 6u);
  EXPECT_EQ(p.m_anti_addiction_status, 1);
  EXPECT_EQ(p.m_team_index, 2);
  EXPECT_EQ(p.m_top_score, 99);
  EXPECT_EQ(p.m_top_evaluation, 4);
  EXPECT_EQ(p.m_played_count, 12);
  EXPECT_EQ(p.m_dj_key_map_type, 2);
  EXPECT_EQ(p.m_values_b[17], 8);
  EXPECT_EQ(p.m_pve_fight_capacity_a, 10);
  EXPECT_EQ(p.m_pve_fight_capacity_b, 11);
  EXPECT_EQ(p.m_get_reward_times, 3);
  EXPECT_EQ(p.m_reputation_grow_left_today, 7);
  // The sex is the inverse of Male, so FALSE gives 1 and an absent Male gives 0. The upper-case
  // text also shows that case does not matter.
  EXPECT_EQ(p.m_sex, 1);
  EXPECT_EQ(p.m_pose[0], "pose1");
  EXPECT_EQ(p.m_pose[1], "pose2");
  EXPECT_EQ(p.m_peerage_level, 5);
  EXPECT_EQ(p.m_purple_level, 6);
  EXPECT_EQ(p.m_random_team_status, 1);
  EXPECT_EQ(p.m_value_honour, 20);
  EXPECT_EQ(p.m_value_fortune, 30);
  EXPECT_EQ(p.m_honour_dancer_star_id, 9);
  EXPECT_EQ(p.m_national_day_camp, 1);  // the low 8 bits of 513
  EXPECT_EQ(p.m_misc_a[2], 1);
  EXPECT_EQ(p.m_misc_b[3], 4);
  EXPECT_EQ(p.m_cur_title_id, 77);
  EXPECT_TRUE(p.m_is_npc_player);
}

// Four boolean attributes share one flag word, and together they give 0xF. The text has to be true
// in some letter case to set a bit: return_buff='1' leaves its bit at 0, just as 'no' and 'false'
// do for the others. The single-attribute rows tie two of the bits to their named constants.
TEST(RoundPlayer, FlagBitsAndTheirTemporaries) {
  const struct {
    const char* xml;
    std::uint64_t flags;
  } cases[] = {
      {"<P value_auc_id='true' return_buff='TRUE' spring_festival_return='true' fight_status='true'/>", 0xF},
      {"<P value_auc_id='no' return_buff='1' fight_status='false'/>", 0},  // unconvertible: the bit cleared
      {"<P fight_status='TRUE'/>", PlayerFullInfo::kFlagFightStatus},
      {"<P value_auc_id='true'/>", PlayerFullInfo::kFlagAucId},
      {"<P/>", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerOf(c.xml).m_flags, c.flags) << c.xml;
}

// Each name has a hex form and a plain form, and the hex form wins whenever it is present, even if
// it cannot be decoded. Plain player, guild and pet names are converted from UTF-8 to GB18030,
// while the plain clan name and title stay in UTF-8. The expected columns are player, guild, clan,
// title and pet, in that order.
TEST(RoundPlayer, NamesInTheirForms) {
  const std::string utf8 = "\xE4\xBD\xA0";  // one character, in GB18030 C4 E3
  const struct {
    const char* name;
    std::string xml;
    std::string player, guild, clan, title, pet;
  } cases[] = {
      {"hex forms",
       "<P NameDataBuf='616263' Name='x'><GuildInfo GuildID='1' GuildNameDataBuf='6767' GuildName='x'/>"
       "<ClanInfo ClanID='1' ClanNameDataBuf='6363' ClanTitleDataBuf='7474' ClanName='x'/>"
       "<PetInfo nickDataBuf='7070' nick='x'/></P>",
       "abc", "gg", "cc", "tt", "pp"},
      {"plain forms",
       "<P Name='" + utf8 + "'><GuildInfo GuildID='1' GuildName='" + utf8 + "'/>" + "<ClanInfo ClanID='1' ClanName='" +
           utf8 + "' ClanTitle='" + utf8 + "'/><PetInfo nick='" + utf8 + "'/></P>",
       "\xC4\xE3", "\xC4\xE3", utf8, utf8, "\xC4\xE3"},
      {"undecodable hex hides the plain name", "<P NameDataBuf='616' Name='abc'/>", "", "", "", "", ""},
      {"no guild or clan id",
       "<P><GuildInfo GuildID='0' GuildName='g' GuildLevel='3'/>"
       "<ClanInfo ClanName='c' ChiefID='4'/></P>",
       "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    const SingleRoundPlayerInfo p = PlayerOf(c.xml);
    EXPECT_EQ(p.m_name, c.player) << c.name;
    EXPECT_EQ(p.m_guild.guild_name, c.guild) << c.name;
    EXPECT_EQ(p.m_clan.clan_name, c.clan) << c.name;
    EXPECT_EQ(p.m_player_clan.clan_title, c.title) << c.name;
    EXPECT_EQ(p.m_pet.m_nick, c.pet) << c.name;
  }
  // Index 3 is the row without a usable guild or clan id, so this depends on the order of the
  // table; a row added before it needs the index changed.
  const SingleRoundPlayerInfo none = PlayerOf(cases[3].xml);
  // The XML gives GuildLevel 3 and ChiefID 4, yet both stay 0: a zero or absent id makes the
  // reader skip the whole element, not just its name.
  EXPECT_EQ(none.m_guild.guild_level, 0);
  EXPECT_EQ(none.m_clan.chief_id, 0);
}

TEST(RoundPlayer, AppearanceTables) {
  const SingleRoundPlayerInfo p = PlayerOf(
      "<P><BodyPartInfoId><i BodyPartSlot='63' BodyPartId='7'/><i BodyPartSlot='64' BodyPartId='8'/>"
      "<i BodyPartSlot='-1' BodyPartId='9'/><i BodyPartId='10'/></BodyPartInfoId>"
      "<init_avt_list><i init_avt_id='8' init_avt='80'/><i init_avt_id='9' init_avt='90'/></init_avt_list>"
      "<EquipInfo><i EquipType='11' EquipCount='2'/><i/></EquipInfo>"
      "<AstrolabeInfo><i level_id='3'/><i level_id='3'/><i level_id='1'/></AstrolabeInfo></P>");
  const avatar_info& avatar = p.m_avatar.avatar;
  // Slot 63 is the highest one that is stored. The entries for 64 and -1 must write nowhere, which
  // the loop below checks for the slots between the two filled ones.
  EXPECT_EQ(avatar.body_parts[63], 7);
  EXPECT_EQ(avatar.body_parts[0], 10);  // no slot: slot 0
  for (int slot = 1; slot < 63; ++slot) EXPECT_EQ(avatar.body_parts[slot], 0) << slot;
  // Index 8 is the last one stored here; the entry for index 9 is dropped, and the lower indexes
  // stay 0.
  EXPECT_EQ(p.m_init_avatar[8], 80);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.m_init_avatar[i], 0) << i;
  // The empty element still adds an entry, with type and count 0, so the list keeps one node per
  // element.
  ASSERT_EQ(p.m_equips.m_props.size(), 2u);
  EXPECT_EQ(p.m_equips.m_props[0], (PropNode{11, 2}));
  EXPECT_EQ(p.m_equips.m_props[1], (PropNode{0, 0}));
  // The levels form a set, so the repeated 3 is held once and the order in the XML is lost.
  EXPECT_EQ(p.m_astrolabe_levels, (std::set<std::int32_t>{1, 3}));
}

TEST(RoundPlayer, ProcessParametersKeepTheFirstItemAndColoursTheLast) {
  const SingleRoundPlayerInfo p = PlayerOf(
      "<P><ItemProcessParm>"
      "<i ItemType='5'><ProcessParm><PaintBottles><b PaintBottle='1' EquipBottleIdx='2' "
      "BrightNess='0.5'/></PaintBottles>"
      "<Accessories><a Accessory='3' Bodypart='4' ScaleY='2' OffZ='1.5' Dir2='-1' ObjIdx='6' MeshName='m'/>"
      "</Accessories></ProcessParm></i>"
      "<i ItemType='5'><ProcessParm><PaintBottles><b PaintBottle='99'/></PaintBottles></ProcessParm></i>"
      "<i ItemType='6'/></ItemProcessParm>"
      "<color_map>"
      "<c color_item_id='7'><glow_bottle_map><g body_part_id='1' glow_bottle_id='10'/><g glow_bottle_id='11'/>"
      "</glow_bottle_map></c>"
      "<c color_item_id='7'><glow_bottle_map><g body_part_id='2' glow_bottle_id='20'/><g body_part_id='2'"
      " glow_bottle_id='21'/></glow_bottle_map><dye_bottle_map><d body_part_id='3'><dye_bottle_data>"
      "<a area_id='1' dye_bottle_id='30' paint_area_id='4'/><a area_id='0' dye_bottle_id='31'/></dye_bottle_data>"
      "</d><d><dye_bottle_data><a area_id='1'/></dye_bottle_data></d></dye_bottle_map></c>"
      "<c color_item_id='0'><glow_bottle_map><g body_part_id='1' glow_bottle_id='1'/></glow_bottle_map></c>"
      "</color_map></P>");
  // Two items share type 5 and the first one wins: its bottle 1 stays, and the later item with
  // bottle 99 neither replaces it nor is merged into it.
  const auto& params = p.m_avatar.process_params;
  ASSERT_EQ(params.size(), 1u);  // the item without ProcessParm is skipped
  const TProcessParam& param = params.at(5);
  ASSERT_EQ(param.paint_bottles.bottles.size(), 1u);
  const TPaintData& paint = param.paint_bottles.bottles[0];
  EXPECT_EQ(paint.paint_bottle, 1);
  EXPECT_EQ(paint.equip_bottle_idx, 2);
  EXPECT_FLOAT_EQ(paint.brightness, 0.5f);
  // No saturation is given in the XML, so this is the default. It is 1, not 0, and the same goes
  // for the scale axes that are left out further down.
  EXPECT_FLOAT_EQ(paint.saturation, 1.0f);
  ASSERT_EQ(param.accessories.accessories.size(), 1u);
  const TAccessoryData& accessory = param.accessories.accessories[0];
  EXPECT_EQ(accessory.accessory, 3);
  // An absent equip index gives -1, so it cannot be mistaken for index 0.
  EXPECT_EQ(accessory.equip_access_idx, -1);
  EXPECT_EQ(accessory.bodypart, 4);
  EXPECT_FLOAT_EQ(accessory.scale[0], 1.0f);
  // ScaleY, OffZ and Dir2 each set one component of a three-part value, Y being index 1 and Z
  // index 2. The X scale is absent and keeps 1.
  EXPECT_FLOAT_EQ(accessory.scale[1], 2.0f);
  EXPECT_FLOAT_EQ(accessory.offset[2], 1.5f);
  EXPECT_FLOAT_EQ(accessory.dir[2], -1.0f);
  EXPECT_EQ(accessory.obj_idx, 6);
  EXPECT_EQ(accessory.mesh_name, "m");

  // Unlike the process parameters, colours keep the last entry for an id. The second entry for
  // item 7 replaces the first as a whole, so glow bottles 10 and 11 are both gone. The entry with
  // color_item_id 0 is dropped.
  ASSERT_EQ(p.m_exquisite_params.size(), 1u);
  const ExquisiteProcessParam& colour = p.m_exquisite_params.at(7);
  // The same rule holds inside the map: body part 2 is given bottle 20 and then 21, and 21
  // remains.
  EXPECT_EQ(colour.glow_bottles, (std::map<std::int32_t, long long>{{2, 21}}));
  // The second dye element has no body_part_id and adds nothing, so only body part 3 is left.
  ASSERT_EQ(colour.dye_bottles.size(), 1u);
  const auto& bottles = colour.dye_bottles.at(3).bottles;
  // Area 0 counts as no area: bottle 31 is dropped and only area 1 is kept.
  ASSERT_EQ(bottles.size(), 1u);
  EXPECT_EQ(bottles.at(1).dye_bottle_id, 30);
  EXPECT_EQ(bottles.at(1).paint_area_id, 4);
}

TEST(RoundPlayer, RelationsBuffsClanAndRanking) {
  const SingleRoundPlayerInfo p = PlayerOf(
      "<P><LoveRelation target_pstid='1' boy_pstid='2' girl_pstid='3' Status='4' Locked='true' TodayAdd='5'"
      " DailyAdd='6' is_npc_marry='TRUE' love_exp_multiple='2.5'/>"
      "<BuffInfo><b buffid='1' effecttype='2' effectvalue='9000000000'/><b/></BuffInfo>"
      "<ClanInfo ClanID='8' ChiefID='9' ClanHeadBaseUir='head'/>"
      "<PveAttackInfo professional='1' level='2' hp_value='3' attack_value='4' defense_value='5' cure_value='6'"
      " skill_id='7' weapon_effect='we' run_effect='re' weapon_attack_value='8' weapon_defense_value='9'"
      " weapon_cure_value='10'/>"
      "<NgpkInfo gpk_score='1' elo='2' gpk_level='3' match_type='4' is_team_black='true' pre_expend_score='5'/>"
      "<ingame_buff><b buff_type='1' buff_value='2' skill_name='s' param1='3'/><b/></ingame_buff>"
      "<AI_skill_Weight_map><w aiItem='1' aiWeight='5'/><w aiItem='1' aiWeight='6'/><w aiItem='2'/>"
      "<w aiWeight='7'/></AI_skill_Weight_map></P>");
  const RoomLoveRelationInfo& love = p.m_love_relation;
  EXPECT_EQ(love.target_pstid, 1);
  EXPECT_EQ(love.boy_pstid, 2);
  EXPECT_EQ(love.girl_pstid, 3);
  EXPECT_EQ(love.status, 4);
  EXPECT_TRUE(love.locked);
  EXPECT_EQ(love.today_add, 5);
  EXPECT_EQ(love.daily_add, 6);
  EXPECT_TRUE(love.is_npc_marry);
  EXPECT_FLOAT_EQ(love.love_exp_multiple, 2.5f);
  ASSERT_EQ(p.m_buffs.size(), 2u);
  EXPECT_EQ(p.m_buffs[0].buff_id, 1);
  EXPECT_EQ(p.m_buffs[0].effect_type, 2);
  // 9000000000 is above the 32-bit range, so the effect value must stay 64-bit from the parse to
  // the field.
  EXPECT_EQ(p.m_buffs[0].effect_value, 9000000000LL);
  // An element without attributes still adds a buff with zeros throughout; it is not skipped.
  EXPECT_EQ(p.m_buffs[1], BuffInfo(0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(p.m_clan.clan_id, 8);
  EXPECT_EQ(p.m_clan.chief_id, 9);
  EXPECT_EQ(p.m_clan.clan_head_base_uir, "head");
  const PveAttackInfo& attack = p.m_pve_attack;
  // The first seven attributes, from professional to skill_id, carry the values 1 to 7 in the
  // order of m_values. Index i must therefore hold i + 1, and two swapped indexes would show up
  // here.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(attack.m_values[i], i + 1) << i;
  EXPECT_EQ(attack.m_weapon_effect, "we");
  EXPECT_EQ(attack.m_run_effect, "re");
  EXPECT_EQ(attack.m_weapon_attack_value, 8);
  EXPECT_EQ(attack.m_weapon_defense_value, 9);
  EXPECT_EQ(attack.m_weapon_cure_value, 10);
  EXPECT_EQ(p.m_gpk_score, 1);
  EXPECT_EQ(p.m_elo, 2);
  EXPECT_EQ(p.m_gpk_level, 3);
  EXPECT_EQ(p.m_match_type, 4);
  // The attribute is a boolean text, but the field is compared as a number: true is stored as 1.
  EXPECT_EQ(p.m_is_team_black, 1);
  EXPECT_EQ(p.m_pre_expend_score, 5);
  ASSERT_EQ(p.m_ingame_buffs.size(), 2u);
  EXPECT_EQ(p.m_ingame_buffs[0], (InGameBuff{1, 2, "s", 3}));
  EXPECT_EQ(p.m_ingame_buffs[1], InGameBuff());
  // The first weight for an item wins, so item 1 keeps 5 and not 6. An entry that lacks either the
  // item or the weight adds nothing, which is why item 2 is missing.
  EXPECT_EQ(p.m_ai_skill_weights, (std::map<std::int32_t, std::int32_t>{{1, 5}}));
}

TEST(RoundPlayer, GuildBadgeChunksAt128ByteSteps) {
  // The length is 1 by default although the badges built below are far larger. It only switches
  // the badge on when it is not 0; the size of the result comes from the chunks.
  const auto badge = [](const std::string& chunks, const char* length = "1") {
    return PlayerOf(std::string("<P><GuildInfo GuildID='1' BadgePicLen='") + length + "'><BadgeDynBuffData>" + chunks +
                    "</BadgeDynBuffData></GuildInfo></P>")
        .m_guild.badge_data;
  };
  {
    // A short chunk leaves the rest of its window 0; an odd one ends the list.
    const CDynamicStreamBuf bytes = badge("<c>0102</c><c>" + std::string(256, 'F') + "</c><c>123</c><c>AA</c>");
    // Each chunk starts at a multiple of 128 bytes. The first fills 2 bytes of its window, and the
    // second, 256 digits long, fills all 128 of its own, so the data ends at 256. The odd chunk
    // 123 stops the reading, and the AA after it is not stored.
    ASSERT_EQ(bytes.Size(), 256u);
    EXPECT_EQ(bytes.Data()[0], 1);
    EXPECT_EQ(bytes.Data()[1], 2);
    for (int i = 2; i < 128; ++i) EXPECT_EQ(bytes.Data()[i], 0) << i;
    for (int i = 128; i < 256; ++i) EXPECT_EQ(bytes.Data()[i], 0xFF) << i;
  }
  // 258 digits make 129 bytes, one more than a window holds. The chunk is refused whole, and the
  // valid AA behind it is not reached.
  EXPECT_EQ(badge("<c>" + std::string(258, 'F') + "</c><c>AA</c>").Size(), 0u);  // too long: ends the list
  EXPECT_EQ(badge("<c>AA</c>", "0").Size(), 0u);                                 // no length: no badge
  {
    // The chunk list is capped: 512 chunks, 64 KiB.
    std::string chunks;
    for (int i = 0; i < 600; ++i) chunks += "<c>AB</c>";
    const CDynamicStreamBuf bytes = badge(chunks);
    // The size runs to the end of the last stored chunk, not to the end of its window. Chunk 511
    // starts at 511 * 128 = 65408 and holds one byte, which gives 65409. The remaining 88 of the
    // 600 chunks are ignored.
    EXPECT_EQ(bytes.Size(), 511u * 128 + 1);
    EXPECT_EQ(bytes.Data()[511 * 128], 0xAB);
  }
}

TEST(RoundPlayer, PetAvatarAndSkillBlobs) {
  AvatarData avatar;
  avatar.m_word = 3;
  // The values are all non-zero, so a decoded avatar cannot be confused with the default one that
  // the refused cases below expect.
  for (int i = 0; i < 8; ++i) avatar.m_values[i] = 100 + i;
  const std::string avatar_hex = HexOf(avatar);
  const auto pet = [](const std::string& attributes) {
    return PlayerOf("<P><PetInfo petid='x' pst='2' summon_id='3' change_avt_id='4' sex='1' exp='50' " + attributes +
                    "/></P>")
        .m_pet;
  };
  {
    const PetShowInfo p = pet("AvatarLen='68' AvatarData='" + avatar_hex + "'");
    EXPECT_EQ(p.m_pet_id, 0);  // not a number: not stored
    EXPECT_EQ(p.m_pet_pst, 2);
    EXPECT_EQ(p.m_summon_id, 3);
    EXPECT_EQ(p.m_change_avt_id, 4);
    EXPECT_EQ(p.m_sex, 1);
    EXPECT_EQ(p.m_exp, 50);
    EXPECT_EQ(p.m_appearance, avatar);
  }
  // The blob is complete in this case and the next, but a length of 0 or no length at all means
  // that it is not read.
  EXPECT_EQ(pet("AvatarLen='0' AvatarData='" + avatar_hex + "'").m_appearance, AvatarData());
  EXPECT_EQ(pet("AvatarData='" + avatar_hex + "'").m_appearance, AvatarData());
  // The added digit makes the count odd, so the blob is refused before any field is read and the
  // avatar stays at its default.
  EXPECT_EQ(pet("AvatarLen='1' AvatarData='" + avatar_hex + "0'").m_appearance, AvatarData());
  // Past 2048 bytes: refused, not cut.
  EXPECT_EQ(
      pet("AvatarLen='1' AvatarData='" + avatar_hex + std::string(4098 - avatar_hex.size(), '0') + "'").m_appearance,
      AvatarData());
  {
    // Cut inside the values: the word read before stays.
    const AvatarData cut = pet("AvatarLen='1' AvatarData='" + avatar_hex.substr(0, 2 * (4 + 8 + 3)) + "'").m_appearance;
    EXPECT_EQ(cut.m_word, 3);
    // The full blob would give 107 here. The cut leaves 15 bytes, which end inside the values, so
    // the last one is never reached.
    EXPECT_EQ(cut.m_values[7], 0);
  }

  SkillEntry skill;
  skill.m_skill_id = 12;
  skill.m_level = 2;
  skill.m_texts[1].m_text_2 = "fire";
  const std::string skill_hex = HexOf(skill);
  const SingleRoundPlayerInfo p = PlayerOf(
      "<P><skill_list>"
      "<s skill_id='1' skill_struct_len='5' skill_struct='" +
      skill_hex +
      "'/>"
      "<s skill_id='2' skill_struct_len='0' skill_struct='" +
      skill_hex +
      "'/>"
      "<s skill_id='3' skill_struct='" +
      skill_hex +
      "'/>"
      "<s skill_id='4' skill_struct_len='5' skill_struct='" +
      skill_hex.substr(0, 10) +
      "'/>"
      "<s skill_id='1' skill_struct_len='5' skill_struct='" +
      skill_hex.substr(0, 10) +
      "'/>"
      "</skill_list></P>");
  // Of the five elements only the first is stored: ids 2 and 3 have a zero or absent length, id 4
  // is cut after 5 bytes, and so is the second element for id 1. This differs from the pet avatar,
  // where a cut blob keeps the fields already read.
  ASSERT_EQ(p.m_skills.size(), 1u);  // a cut skill is dropped and replaces nothing
  // The key is the skill_id attribute, 1, and not the 12 inside the blob. The stated length of 5
  // is shorter than the record, yet the whole skill is read: the length only has to be non-zero.
  EXPECT_EQ(p.m_skills.at(1), skill);
}

}  // namespace
