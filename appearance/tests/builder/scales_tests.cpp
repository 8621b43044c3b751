// The builder's steps after the positions: the astrolabe effects in key
// order, the scales and bone scales of dresses with the height offset, the
// follow-effect control and the water-level control.
#include "actor/avatar_controls.h"
#include "actor/water_level_display_control.h"
#include "builder_test_support.h"

namespace builder_test {
namespace {

using namespace KOV_CLIENT;

// Checks the builder steps that act on the whole avatar: effects, scales, height offset and the
// controls hung on the actor. Each test dresses the fixture's record by writing item ids into
// positions, runs one step, and reads the journal, the model's state or the actor's list of
// controls. Several tests run a step again on the same avatar, because a rebuild has to replace or
// remove what the previous build left behind.
class ScalesTest : public BuilderTest {
 protected:
  items::ItemFields Dress(std::uint64_t id, std::int32_t subType = 4) {
    items::ItemFields item;
    item.id = id;
    item.type = items::kDressType;
    item.sub_type = subType;
    item.dress = true;
    return item;
  }
  ZARO::IAvatarModel* Model() { return avatar->body->GetAvatarModel(); }
  const headless_engine::ObjectState& ModelState() { return *headless_engine::StateOf(Model()); }
  KOVVec3 Scale() {
    KOVVec3 scale;
    avatar->GetScale(&scale);
    return scale;
  }
  // Walks the whole list, because FindControl hands back a single control and would not reveal a
  // duplicate. BeginControls has to come first to restart the walk, which ends at null.
  int Controls(const char* name) {
    int count = 0;
    avatar->BeginControls();
    while (IActorControl* control = avatar->NextControl()) count += std::string(control->getName()) == name;
    return count;
  }
};

TEST_F(ScalesTest, AstrolabeEffectsGoOnInAscendingKeysAndAKeyWithoutAFileIsSkipped) {
  Catalogue(R"(<astrolabe key="7" effect="star7.spe"/><astrolabe key="2" effect="star2.spe"/>)");
  // Key 5 has no catalogue entry and drops out without stopping the others. Keys 7 and 2 come out
  // as 2, then 7.
  record.m_astrolabe_levels = {7, 5, 2};
  Builder()->AttachAstrolabeEffects(record);
  EXPECT_EQ(With({"effects.add("}), (Lines{"effects.add(star2.spe,ASTROLABE_EFF_GROUP,1,flags 011)",
                                           "effects.add(star7.spe,ASTROLABE_EFF_GROUP,1,flags 011)"}));
  // The dress-effect filter keeps them away.
  journal.clear();
  auto builder = Builder();
  builder->m_exceptOnly = 1;
  builder->AttachAstrolabeEffects(record);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ScalesTest, TheLastScaleAndBoneScalesWinAndTheResetKeepsWhatTheFlagsSay) {
  items::ItemFields tall = Dress(1, items::kSuitSubType);
  tall.attributes["scale"] = "1.5x";  // the leading number
  items::ItemFields wide = Dress(2);
  wide.look.bone_scales["Bip01"] = {1.2f, 1.2f, 1.2f};
  wide.look.height_offset = 0.3f;
  items::ItemFields small = Dress(3, items::kSuitSubType);
  small.attributes["scale"] = "0.5";
  items::ItemFields none = Dress(4, items::kSuitSubType);
  none.attributes["scale"] = "";
  for (const auto& item : {tall, wide, small, none}) services.AddItem(item);

  // Positions 0 and 6 both give an overall scale, 1.5 and then 0.5, while position 4 gives the
  // bone scales and the height offset. Going through the positions in ascending order leaves 0.5.
  record.Items()[0] = 1;
  record.Items()[4] = 2;
  record.Items()[6] = 3;
  Model()->SetRenderFlags(0x100001);
  Builder()->ApplyScales(record);
  EXPECT_FLOAT_EQ(Scale().x, 0.5f) << "the later position wins";
  EXPECT_EQ(ModelState().bone_scales.size(), 1u);
  EXPECT_FLOAT_EQ(ModelState().bone_scales.at("Bip01").y, 1.2f);
  // The step takes away the 0x100000 bit alone: 0x100001 becomes 0x1, so unrelated render flags
  // survive.
  EXPECT_EQ(Model()->GetRenderFlags(), 0x1u);
  EXPECT_FLOAT_EQ(avatar->GetZOffset(), 0.3f);

  // A cleared cloth-scale flag: bones and offset reset, the overall scale kept.
  record.m_cloth_scale = 0;
  // The call before cleared this bit, so it is set again to show that the reset clears it too. The
  // offset is still 0.3 at this point, well above the threshold.
  Model()->SetRenderFlags(0x100000);
  Builder()->ApplyScales(record);
  EXPECT_TRUE(ModelState().bone_scales.empty());
  EXPECT_EQ(Model()->GetRenderFlags(), 0u);
  EXPECT_FLOAT_EQ(avatar->GetZOffset(), 0.0f);
  EXPECT_FLOAT_EQ(Scale().x, 0.5f);

  // An offset at the threshold stays, flag and all.
  record.m_cloth_scale = 1;
  // With no dress left there are no bone scales or offset to apply, so only the avatar's present
  // offset can call for a reset.
  record.Items()[0] = record.Items()[4] = record.Items()[6] = 0;
  avatar->SetZOffset(0.00005f);
  Model()->SetRenderFlags(0x100000);
  Builder()->ApplyScales(record);
  EXPECT_FLOAT_EQ(avatar->GetZOffset(), 0.00005f);
  EXPECT_EQ(Model()->GetRenderFlags(), 0x100000u);
  EXPECT_FLOAT_EQ(Scale().x, 1.0f) << "no scale attribute: the final reset";

  // An empty "scale" keeps the scale but blocks that reset.
  const KOVVec3 two{2, 2, 2};
  // A scale of 2 differs from the reset value 1, so a reset that still ran would show.
  avatar->SetScale(&two);
  record.Items()[8] = 4;
  Builder()->ApplyScales(record);
  EXPECT_FLOAT_EQ(Scale().x, 2.0f);
}

TEST_F(ScalesTest, TwoBuildsLeaveOneFollowControlWithTheRecordsSex) {
  Catalogue(R"(<item id="5" type="1000" dress="1"><follow_effect file="trail.spe"/></item>)");
  record.Items()[7] = 5;
  record.m_sex = 1;
  Builder()->SetupFollowEffectControl(record);
  Builder()->SetupFollowEffectControl(record);
  EXPECT_EQ(Controls(kFollowEffectControlName), 1);
  auto* control = dynamic_cast<CAvatarChangeFollowEffectControl*>(avatar->FindControl(kFollowEffectControlName));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->getVariant(), 1);
  // Two builds give one removal: the first finds no control to replace, and the second takes off
  // the first one's control and with it the effect group.
  EXPECT_EQ(With({"effects.removeGroup"}), Lines{"effects.removeGroup(action_moving_eff_groupName)"});

  record.Items()[7] = 0;
  Builder()->SetupFollowEffectControl(record);
  EXPECT_EQ(avatar->FindControl(kFollowEffectControlName), nullptr);
}

TEST_F(ScalesTest, TheLowestWaterItemGivesTheOneWaterControlAndADressingWithoutOneRemovesIt) {
  items::ItemFields deep = Dress(6);
  deep.look.water_level = 0.8f;
  items::ItemFields shallow = Dress(7);
  shallow.look.water_level = 0.2f;
  services.AddItem(deep);
  services.AddItem(shallow);
  // "Lowest" refers to the position, not the level: the item at 5 has the smaller level, 0.2, yet
  // the one at 3 wins with 0.8.
  record.Items()[5] = 7;
  record.Items()[3] = 6;
  EXPECT_TRUE(Builder()->ApplyWaterLevelControl(record));
  // The second call must replace the control and not add another beside it.
  EXPECT_TRUE(Builder()->ApplyWaterLevelControl(record));
  EXPECT_EQ(Controls(CAvatarWaterLevelDisplayControl::kName), 1);
  auto* control =
      dynamic_cast<CAvatarWaterLevelDisplayControl*>(avatar->FindControl(CAvatarWaterLevelDisplayControl::kName));
  ASSERT_NE(control, nullptr);
  EXPECT_FLOAT_EQ(control->getRatio(), 0.8f) << "position 3 before 5";
  EXPECT_EQ(control->getActor(), avatar);
  // Each new control already holds its actor when added, and the old one
  // still held it when taken off.
  EXPECT_EQ(Logged(10, 700),
            Lines(3, "CAvatarWaterLevelDisplayControl::set_actor [WaterLevelDisplay] there's already an actor.\n"));

  record.Items()[3] = record.Items()[5] = 0;
  // The result tells whether a worn item gave a water level. With none, the step still has to
  // remove the control of the earlier dressing.
  EXPECT_FALSE(Builder()->ApplyWaterLevelControl(record));
  EXPECT_EQ(avatar->FindControl(CAvatarWaterLevelDisplayControl::kName), nullptr);
}

}  // namespace
}  // namespace builder_test
