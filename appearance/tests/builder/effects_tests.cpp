// The builder's effects: the dress, follow-stand, suit and love effects and
// their filters, the reset of every group in its order, the pve weapon with
// its download and link poses, and the career transfer effect.
#include "builder_test_support.h"

namespace builder_test {
namespace {

using namespace KOV_CLIENT;

constexpr const char* kDressGroup = "BODYPART_DRESS_ATTACH_EFFECT";

class EffectsTest : public BuilderTest {
 protected:
  // Keeps only the additions, so removals and downloads in the same step do not disturb a
  // comparison.
  Lines Added() const { return With({"effects.add("}); }
};

TEST_F(EffectsTest, ASuitsDressEffectsGoOnlyWhereItNamesAndWhereItWearsSomething) {
  Catalogue(R"(<item id="1" type="1000" sub="9"><res pos="0" name="suit_a"/><res pos="12" name="suit_b"/>
                 <attr key="dress_eff_pos" value="12abc"/><attach_effect file="glow.spe"/></item>
               <item id="2" type="1000" sub="9"><res pos="5" name=""/><attach_effect file="spark.spe"/>
                 <follow_effect file="trail.spe"/></item>
               <item id="3" type="1000" sub="4"><res pos="5" name=""/><attach_effect file="coat.spe"/>
                 <attr key="dress_eff_pos" value="12"/></item>)");
  // Suit 1 wears something at 0 and 12, but its attribute limits the effects to 12. Suit 2 names
  // no position, so only the empty resource at 5 holds its effects back, and position 6, for which
  // it has no entry, lets them through. Item 3 has both the attribute and an empty resource, but
  // neither counts because it is no suit.
  const struct {
    std::int64_t id;
    std::int32_t position;
    Lines added;
  } cases[] = {
      {1, 0, {}},  // "12abc" reads as 12: the effects belong at 12
      {1, 12, {"effects.add(glow.spe,BODYPART_DRESS_ATTACH_EFFECT,0)"}},
      {2, 5, {}},  // worn there with an empty resource
      {2, 6, {"effects.add(spark.spe,BODYPART_DRESS_ATTACH_EFFECT,0)"}},
      {3, 5, {"effects.add(coat.spe,BODYPART_DRESS_ATTACH_EFFECT,0)"}},  // not a suit: no filter
      {77, 0, {}},                                                       // no such item
  };
  for (const auto& c : cases) {
    journal.clear();
    Builder()->AttachDressAttachEffects(c.id, c.position);
    EXPECT_EQ(Added(), c.added) << c.id << " at " << c.position;
  }

  // Only the excepted dresses keep their effects while the filter is on.
  auto builder = Builder(1);
  builder->m_exceptOnly = 1;
  // Item 2 passed at position 6 in the table above, so here it is the filter alone that stops both
  // its dress effect and its follow effect. The trailing 1 of an added effect is the flag the
  // builder was made with.
  builder->m_exceptIds = {3};
  journal.clear();
  builder->AttachDressAttachEffects(2, 6);
  builder->AttachFollowStandEffects(2);
  builder->AttachDressAttachEffects(3, 5);
  EXPECT_EQ(Added(), Lines{"effects.add(coat.spe,BODYPART_DRESS_ATTACH_EFFECT,1)"});
  // The filter is read at each call, so changing the ids on the same builder lets the follow
  // effect of item 2 through.
  builder->m_exceptIds = {2};
  builder->AttachFollowStandEffects(2);
  EXPECT_EQ(Added().back(), "effects.add(trail.spe,DRESS_FOLLOW_STAND_EFFECT_GROUP_NAME,1)");
}

TEST_F(EffectsTest, AMagicSuitTakesFourPiecesAndAttachesOncePerPieceOrDownloadsItsEffect) {
  Catalogue(R"(<item id="11" type="1000" magic_suit="5"/><item id="12" type="1000" magic_suit="5"/>
               <item id="13" type="1000" magic_suit="5"/><item id="14" type="1000" magic_suit="5"/>
               <item id="15" type="1000" magic_suit="6"/><magic_suit id="5" effect="suit.spe"/>)");
  auto builder = Builder();
  // The 0 is an empty position and 15 belongs to another suit. Neither counts towards suit 5,
  // which is left with 11, 12 and 13.
  builder->m_appliedIds = {11, 0, 12, 15, 13};
  builder->SetMagicDressAttachEffect({});
  EXPECT_TRUE(Added().empty()) << "three pieces are no suit";
  builder->m_appliedIds.push_back(14);
  builder->SetMagicDressAttachEffect({});
  // With the fourth piece the suit is complete, and the effect is attached once for each of its
  // pieces, not once for the suit.
  EXPECT_EQ(Added(), Lines(4, "effects.add(suit.spe,BODYPART_DRESS_ATTACH_EFFECT,0)"));
  EXPECT_EQ(Logged(10, 700), Lines(4, "GetMagicAvatorEffect success :suit.spe\n"));

  journal.clear();
  log.Clear();
  avatar->downloads->missing.insert("suit.spe");
  builder->SetMagicDressAttachEffect({});
  EXPECT_TRUE(Added().empty());
  // A missing file is asked for once per piece as well, and nothing is attached in the meantime.
  EXPECT_EQ(With({"downloads.DressEffect"}), Lines(4, "downloads.DressEffect(suit.spe)"));
  EXPECT_EQ(With({"downloads.SetWellKnown"}).size(), 1u) << "the context once, while the helper lacks it";
  EXPECT_EQ(Logged(10, 700), Lines(4, "GetMagicAvatorEffect need down:suit.spe\n"));

  AvatarAppearanceHelperImpl alone(avatar, nullptr, nullptr, 0);
  // All four pieces are applied here, so it is the absent resource manager and not the count that
  // ends the step.
  alone.m_appliedIds = {11, 12, 13, 14};
  log.Clear();
  alone.SetMagicDressAttachEffect({});
  EXPECT_EQ(Logged(10, 400), Lines{"AvatarAppearanceHelperImpl::SetMagicDressAttachEffect pIZkResMng == NULL \n"});
}

TEST_F(EffectsTest, TheLoveEffectNeedsTheRelationAndTheDressesOwnPosition) {
  Catalogue(R"(<item id="21" type="1000" love_effect="heart.spe"><res pos="4" name="coat"/>
                 <attr key="dress_eff_pos" value="4"/></item>)");
  auto builder = Builder();
  // The first call has the right position but no relation, the second the relation but position 6
  // instead of the 4 named by dress_eff_pos. Only the third meets both conditions.
  builder->ApplyLoveDressEffect(record, 21, 4);
  record.m_love_relation.status = 2;
  builder->ApplyLoveDressEffect(record, 21, 6);
  EXPECT_TRUE(Added().empty());
  builder->ApplyLoveDressEffect(record, 21, 4);
  EXPECT_EQ(Added(), Lines{"effects.add(heart.spe,LOVE_DRESS_EFFECT_A,0)"});
}

TEST_F(EffectsTest, TheResetRemovesTheGroupsInItsOrderAndShowsWhatAWeaponHid) {
  avatar->setPartsVisible(false, false);
  auto builder = Builder();
  // With true, the reset removes the effect groups and shows the fixed effect at 33 again, but
  // leaves the hand sub-parts hidden. The call with false below shows those as well. The download
  // helper is reset before the first group is removed.
  builder->ResetEffects(true);
  EXPECT_EQ(With({"effects.", "downloads.Reset"}),
            (Lines{"downloads.Reset", "effects.removeGroup(LOVE_DRESS_EFFECT_A)",
                   "effects.removeGroup(BODYPART_DRESS_ATTACH_EFFECT)", "effects.removeGroup(pve_weapon_effect)",
                   "effects.showFixed(33,1)", "effects.removeGroup(TransferEff)",
                   "effects.removeGroup(COSMETIC_MATERIAL_ATTACH_EFFECT)", "effects.removeGroup(ASTROLABE_EFF_GROUP)",
                   "effects.removeGroup(DRESS_FOLLOW_STAND_EFFECT_GROUP_NAME)"}));
  EXPECT_TRUE(avatar->getPartHiddenFlags().at(3)) << "the hand sub-parts kept as they were";
  builder->ResetEffects(false);
  EXPECT_FALSE(avatar->getPartHiddenFlags().at(3));
  EXPECT_FALSE(avatar->getPartHiddenFlags().at(4));
}

TEST_F(EffectsTest, AWeaponHidesTheHandSubPartsAndSlot33AlsoWhileItsEffectDownloads) {
  items::ItemFields weapon;
  weapon.id = 36;
  weapon.type = items::kAdornmentType;
  weapon.sub_type = 34;
  weapon.weapon_career = 4;
  // The effects are keyed by the record's second career, 9, and not by the weapon career 4, which
  // is the one that matches the pve career. Each entry holds a pair of files, and this record
  // takes the first.
  weapon.look.career_effects[9] = {"bow_m.spe", "bow_f.spe"};
  services.AddItem(weapon);
  record.Items()[36] = 36;
  record.m_weapon = 1;
  record.m_pve_career = 4;
  record.m_second_career = 9;
  record.m_weapon_finger_action = 1;
  struct Case {
    bool missing;
    Lines effects;
  };
  for (const Case& c : {Case{false, {"effects.showFixed(33,0)", "effects.add(bow_m.spe,pve_weapon_effect,1)"}},
                        Case{true, {"effects.showFixed(33,0)"}}}) {
    journal.clear();
    // The sub-parts are made visible before each case, so the hidden flags checked afterwards can
    // only come from this call.
    avatar->setPartsVisible(true, false);
    if (c.missing) avatar->downloads->missing.insert("bow_m.spe");
    Builder()->ApplyPveWeaponEffect(record);
    EXPECT_EQ(With({"effects."}), c.effects) << c.missing;
    EXPECT_TRUE(avatar->getPartHiddenFlags().at(3) && avatar->getPartHiddenFlags().at(4));
  }
  // The journal was emptied at the start of each case, so this is the request of the last one,
  // where the file was missing. It uses -2 and item 0 because the effect belongs to no dressed
  // position.
  EXPECT_EQ(With({"downloads.Start("}), Lines{"downloads.Start(-2,0,bow_m.spe)"});
  EXPECT_EQ(avatar->downloads->playerInfo.m_avatar.avatar.body_parts[36], 36) << "the record goes with the request";

  // No effect: still hidden.
  record.m_second_career = 3;
  journal.clear();
  avatar->setPartsVisible(true, false);
  Builder()->ApplyPveWeaponEffect(record);
  EXPECT_EQ(With({"effects."}), Lines{"effects.showFixed(33,0)"});
  EXPECT_TRUE(avatar->getPartHiddenFlags().at(3));
}

TEST_F(EffectsTest, TheLinkPoseOfTheCareerAndTheLineOfAWeaponOfAnother) {
  items::ItemFields weapon;
  weapon.id = 33;
  weapon.type = items::kAdornmentType;
  weapon.weapon_career = 2;
  services.AddItem(weapon);
  record.Items()[33] = 33;
  record.m_weapon = 1;
  record.m_weapon_finger_action = 1;
  // The weapon's career 2 matches none of the rows, so each logs the mismatch. The pose is still
  // set, chosen by the record's career and not the weapon's: careers 4 and 10 use the left hand on
  // layer 2, career 1 the right hand on layer 3.
  const struct {
    std::uint32_t career;
    int layer;
    const char* pose;
  } cases[] = {
      {4, 2, "link_leftHand_book_pose"},
      {1, 3, "link_rightHand_small_stick_pose"},
      {10, 2, "link_leftHand_stick_pose"},
  };
  for (const auto& c : cases) {
    log.Clear();
    record.m_pve_career = c.career;
    Builder()->ApplyWeaponPose(record);
    EXPECT_STREQ(avatar->getEntity()->GetActionName(c.layer), c.pose) << c.career;
    EXPECT_EQ(Logged(10, 400),
              Lines{"[appearance_helper] show info' career:" + std::to_string(c.career) + " weapon career:2\n"});
  }
}

TEST_F(EffectsTest, AnAdornmentsEffectIsItsSexsOrForTheRingAtThirtyThreeTheCareers) {
  items::ItemFields ring;
  ring.id = 33;
  ring.type = items::kAdornmentType;
  ring.sub_type = 32;
  // The ring has both a male effect and one for career 7, so the file that gets set shows which
  // rule was followed.
  ring.look.effect_male = "ring_m.spe";
  ring.look.career_descs[7].file_name = "ring_career7.spe";
  ring.ring = true;
  services.AddItem(ring);
  auto builder = Builder();
  const IItem* item = builder->FindItem(33);
  ASSERT_NE(item, nullptr);
  // The same item is used at 33 and at 25, so only the position differs: 33 takes the career's
  // file, 25 the one for the sex. The null item at 33 sets nothing and writes the log line.
  builder->ApplyAdornmentEffect(33, item, 7);
  builder->ApplyAdornmentEffect(25, item, 7);
  builder->ApplyAdornmentEffect(33, nullptr, 7);
  EXPECT_EQ(With({"effects.setFixed"}),
            (Lines{"effects.setFixed(33,ring_career7.spe,0)", "effects.setFixed(25,ring_m.spe,0)"}));
  EXPECT_EQ(Logged(10, 700), Lines{"[AvatarAppearanceHelper]ring is null pointer \n"});
}

TEST_F(EffectsTest, TheTransferEffectOfCareersFiveToTwelve) {
  auto builder = Builder();
  // Career 5 is in range but its flag is off, while 4 and 13 lie just outside with the flag on.
  // None of them adds an effect, and 12 below is the last career that does.
  builder->ApplyTransferEffect(5, false);
  builder->ApplyTransferEffect(4, true);
  builder->ApplyTransferEffect(13, true);
  EXPECT_TRUE(Added().empty());
  builder->ApplyTransferEffect(12, true);
  EXPECT_EQ(Added(), Lines{"effects.add(../resources/art/eff/pve/player/priest/pve_priest_zhujiao_hubi.spe,"
                           "TransferEff,1,flags 011)"});
}

}  // namespace
}  // namespace builder_test
