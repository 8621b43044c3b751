// The pet actor: what its constructor assembles, the form table, the forms'
// entities and effects with their log lines, the refused forms, and a
// destruction that gives every engine object back.
#include "actor/common_pet_actor.h"

#include <algorithm>

#include "actor/pet_summon_effect_manager.h"
#include "corekit/stand_in.h"
#include "pet_test_support.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/effect_entity.h"
#include "scene/eye_blink_control.h"
#include "scene/interact_obb.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using Lines = std::vector<std::string>;

Lines ErrorTexts(const corekit::LogCapture& log, const std::string& prefix) {
  Lines out;
  for (const corekit::LoggedLine& line : log.Lines())
    if (line.text.rfind(prefix, 0) == 0 && line.level == 400) out.push_back(line.text);
  return out;
}

TEST_F(PetTest, ConstructionMakesTheBaseBodyTheManagersAndFormZero) {
  CCommonPetActorEx* pet = Make("p1", true);
  CAvatarSkeletonModelEntity* base = pet->getBaseEntity();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(pet->getEntity(), base);
  EXPECT_STREQ(base->GetName(), "p1");
  EXPECT_FALSE(base->IsMale());       // a female pet's body is made with sex value 0
  EXPECT_EQ(base->GetLodLevel(), 2);  // the engine owner value of the host's release interface
  EXPECT_EQ(pet->FindEntity("p1"), base);
  EXPECT_EQ(pet->getFormEntities().size(), 1u);
  EXPECT_EQ(pet->getCurrentForm(), 0);
  EXPECT_TRUE(pet->isFemale());
  EXPECT_TRUE(pet->isSummonEffectVisible());
  EXPECT_TRUE(pet->isFormChangeAllowed());
  EXPECT_TRUE(pet->isShadowOn());
  EXPECT_FALSE(pet->isChanging());
  EXPECT_EQ(pet->getSummonKind(), 0);
  ASSERT_NE(pet->getDancerEffects(), nullptr);
  ASSERT_NE(pet->getDancerTexts(), nullptr);
  ASSERT_NE(pet->getSummonEffects(), nullptr);
  EXPECT_EQ(pet->getSummonEffects()->getTarget(), base);
  // The blink runs on the body from the start.
  EXPECT_TRUE(pet->isEyeBlinkOn());
  EXPECT_NE(dynamic_cast<SkeletonModelEyeBlinkActionControl*>(pet->FindControl("eye_blink_control")), nullptr);
  for (int channel = 0; channel < 4; ++channel) {
    for (const PetActionRecord* record :
         {pet->getCurrentAction(channel), pet->getNextAction(channel), pet->getAfterAction(channel)}) {
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->name, "");
      EXPECT_FALSE(record->loop);
      EXPECT_TRUE(record->allowSync);
    }
  }
  EXPECT_EQ(pet->getCurrentAction(4), nullptr);
  // Form 0's pick box.
  ASSERT_NE(pet->GetPickBox(), nullptr);
  float x = 0, y = 0, z = 0;
  pet->GetPickBox()->GetExtents(&x, &y, &z);
  EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{0.5f, 0.5f, 1.6f}));

  CCommonPetActorEx* male = Make("p2", false);
  EXPECT_TRUE(male->getBaseEntity()->IsMale());
}

TEST_F(PetTest, TheFormTableHoldsItsThirtyFiveRows) {
  Make();  // the first pet builds the table
  struct Case {
    int form;
    const char* male;
    const char* female;
    float box[3];
    bool summon;
  };
  const Case cases[] = {
      {1, "pet_change_qie_m", "pet_change_qie_f", {0.5f, 0.5f, 0.9f}, true},
      {5, "pet_change_horse_m", "pet_change_horse_f", {0.5f, 0.5f, 0.9f}, true},
      {8, "pet_change_ali_m", "pet_change_ali_m", {0.5f, 0.5f, 0.9f}, false},
      {10, "pet_change_pichuaizi_m", "pet_change_pichuaizi_f", {0.5f, 0.5f, 0.9f}, true},
      {11, "pet_change_pichuaizi_m", "pet_change_pichuaizi_f", {0.5f, 0.5f, 1.6f}, false},
      {13, "pet_change_taozi_m", "pet_change_taozi_f", {0.7f, 0.7f, 1.8f}, true},
      {14, "pet_change_lxb_m", "pet_change_lxb_f", {0.52f, 0.365f, 0.826f}, true},
      {15, "clothing_npc_starlet_001", "clothing_npc_starlet_001", {0.381f, 0.571f, 0.197f}, true},
      {16, "pet_change_my_m", "pet_change_my_f", {0.56f, 0.712f, 0.475f}, true},
      {17, "clothing_npc_starlet_002", "clothing_npc_starlet_002", {0.381f, 0.571f, 0.197f}, true},
      {22, "clothing_npc_starlet_007", "clothing_npc_starlet_007", {0.381f, 0.571f, 0.197f}, true},
      {23, "pet_change_monster_m", "pet_change_monster_f", {0.384f, 0.205f, 0.924f}, true},
      {24, "pet_change_ultrahero_m", "pet_change_ultrahero_f", {0.384f, 0.255f, 0.724f}, false},
      {25, "pet_change_puffbot_m", "pet_change_puffbot_f", {1.354f, 0.706f, 2.6f}, false},
      {27, "pet_change_cloud_m", "pet_change_cloud_f", {0.5f, 0.5f, 0.9f}, false},
      {28, "pet_change_sparkmouse_m", "pet_change_sparkmouse_f", {0.5f, 0.5f, 0.9f}, true},
      {34, "pet_change_tuanzi_m", "pet_change_tuanzi_f", {0.59f, 0.67f, 0.95f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const PetFormRecord* row = CCommonPetActorEx::findFormRecord(c.form);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->maleModel, PetModel(c.male));
    EXPECT_EQ(row->femaleModel, PetModel(c.female));
    EXPECT_EQ((std::vector<float>(row->boxSize, row->boxSize + 3)), (std::vector<float>(c.box, c.box + 3)));
    EXPECT_EQ(row->summonShown, c.summon);
    EXPECT_TRUE(row->maleEffects.empty());
    EXPECT_TRUE(row->femaleEffects.empty());
  }
  // The byte-exact path of one model.
  EXPECT_STREQ(CCommonPetActorEx::findFormModel(1, false),
               "../resources/art/role/npc/pet_change_qie_m/pet_change_qie_m.chr");
  EXPECT_STREQ(CCommonPetActorEx::findFormModel(1, true),
               "../resources/art/role/npc/pet_change_qie_f/pet_change_qie_f.chr");
  // Form 0 is the body itself; only forms 6 and 7 have effects.
  const PetFormRecord* body = CCommonPetActorEx::findFormRecord(0);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->maleModel, "");
  EXPECT_EQ(body->femaleModel, "");
  EXPECT_EQ((std::vector<float>(body->boxSize, body->boxSize + 3)), (std::vector<float>{0.5f, 0.5f, 1.6f}));
  EXPECT_EQ(CCommonPetActorEx::findFormRecord(6)->maleEffects, Lines{PetEffect("pet_change_dragon_m")});
  EXPECT_EQ(CCommonPetActorEx::findFormRecord(6)->femaleEffects, Lines{PetEffect("pet_change_dragon_f")});
  EXPECT_EQ(CCommonPetActorEx::findFormRecord(7)->maleEffects, Lines{PetEffect("pet_change_cat_m")});
  EXPECT_EQ(CCommonPetActorEx::findFormRecord(7)->femaleEffects, Lines{PetEffect("pet_change_cat_f")});
  EXPECT_FALSE(CCommonPetActorEx::findFormRecord(6)->summonShown);
  int rows = 0;
  for (int form = -5; form < 50; ++form) rows += CCommonPetActorEx::findFormRecord(form) != nullptr;
  EXPECT_EQ(rows, 35);
  EXPECT_EQ(CCommonPetActorEx::findFormModel(35, false), nullptr);
}

TEST_F(PetTest, AFormEntityIsMadeOnceHiddenAttachedAndWithItsEffects) {
  CCommonPetActorEx* pet = Make("p", true);
  pet->enableShadow(false);
  CSkeletonModelEntity* dragon = pet->getFormEntity(6);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(pet->getFormEntity(6), dragon);  // kept, not made again
  EXPECT_EQ(pet->findFormEntity(6), dragon);
  EXPECT_EQ(dragon->GetResourceName(), PetModel("pet_change_dragon_f"));
  EXPECT_STREQ(dragon->GetName(), PetModel("pet_change_dragon_f").c_str());
  EXPECT_FALSE(dragon->IsVisible());
  EXPECT_TRUE(dragon->GetLayerFlag());
  EXPECT_EQ(dragon->GetLodLevel(), 2);
  EXPECT_EQ(pet->FindEntity(dragon->GetName()), dragon);
  ASSERT_EQ(pet->getFormEffects().at(6).size(), 1u);
  CEffectEntity* effect = pet->getFormEffects().at(6)[0];
  EXPECT_EQ(effect->GetResourceName(), PetEffect("pet_change_dragon_f"));
  EXPECT_TRUE(effect->GetLayerFlag());
  EXPECT_TRUE(effect->IsVisible());
  EXPECT_EQ(effect->GetParentModel(), dragon);
  // A form outside the table stands for the body.
  EXPECT_EQ(pet->getFormEntity(35), pet->getBaseEntity());
  EXPECT_EQ(pet->getFormEntity(-1), pet->getBaseEntity());
  EXPECT_EQ(pet->findFormEntity(35), nullptr);

  // Forms 10 and 11 share a model: both entities belong to the actor.
  CSkeletonModelEntity* ten = pet->getFormEntity(10);
  CSkeletonModelEntity* eleven = pet->getFormEntity(11);
  ASSERT_NE(ten, eleven);
  EXPECT_EQ(ten->GetResourceName(), eleven->GetResourceName());
  EXPECT_EQ(pet->FindEntity(ten->GetName()), ten);
  EXPECT_EQ(pet->FindEntity(eleven->GetName()), eleven);
}

TEST_F(PetTest, FormsWithoutARowOrAFactoryWriteTheirLogLines) {
  corekit::LogCapture log;
  CCommonPetActorEx* pet = Make();
  EXPECT_EQ(pet->createFormEntity(40), nullptr);
  EXPECT_EQ(pet->createFormEntity(-2), nullptr);
  EXPECT_EQ(ErrorTexts(log, "failed to find res path for shape:"),
            (Lines{"failed to find res path for shape:40\n", "failed to find res path for shape:-2\n"}));

  // An owner without graphics: no body, and every operation answers its default.
  ActorManager bare(nullptr, nullptr);
  log.Clear();
  {
    CCommonPetActorEx lonely(&bare, "lonely", false, ui, nullptr);
    EXPECT_EQ(lonely.getEntity(), nullptr);
    EXPECT_EQ(lonely.getBaseEntity(), nullptr);
    EXPECT_FALSE(lonely.isEyeBlinkOn());  // no entity to blink on
    lonely.setTransitionModeValue(0, 3);  // wants the current form's entity made
    EXPECT_EQ(ErrorTexts(log, "failed to create model for shape:"), Lines{"failed to create model for shape:0\n"});
    EXPECT_EQ(lonely.getBlendTimeA(0), 0.0f);  // the skeleton actor answers -1.0
    EXPECT_EQ(lonely.getBlendTimeB(0), 0.0f);
    EXPECT_EQ(lonely.getActionTime(0), -1.0f);
    EXPECT_EQ(lonely.getActionLength(0), -1.0f);
    EXPECT_EQ(lonely.getOwnActionTime(0), -1.0f);
    EXPECT_FALSE(lonely.isActionLooped(0));
    EXPECT_EQ(lonely.getFormTransitionModeValue(0), 0);
    EXPECT_FALSE(lonely.setBodyPart(0, "coat.pce", true));
    EXPECT_FALSE(lonely.setSlotPart(2, "tail.pce", nullptr, true));
    const float colour[4] = {1, 1, 1, 1};
    EXPECT_FALSE(lonely.setPartColors(colour, colour));
    lonely.playFormAction(0, "idle", true, true);
    EXPECT_EQ(lonely.getCurrentAction(0)->name, "");
    lonely.Update(16);
  }
}

TEST_F(PetTest, AFormOutsideTheTableIsRefusedAndThePetKeepsActing) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  corekit::LogCapture log;
  for (int form : {35, -1, 100}) {
    SCOPED_TRACE(form);
    pet->changeForm(form, true);
    EXPECT_EQ(pet->getCurrentForm(), 0);
    EXPECT_FALSE(pet->isChanging());
    EXPECT_EQ(pet->getEntity(), pet->getBaseEntity());
    EXPECT_TRUE(pet->getBaseEntity()->IsVisible());
  }
  EXPECT_EQ(ErrorTexts(log, "refused to change to shape:"),
            (Lines{"refused to change to shape:35\n", "refused to change to shape:-1\n",
                   "refused to change to shape:100\n"}));
  EXPECT_EQ(pet->getFormEntities().size(), 1u);  // nothing was made for them
  pet->playFormAction(0, "idle", true, true);
  EXPECT_EQ(pet->getCurrentAction(0)->name, "idle");
  EXPECT_STREQ(pet->getBaseEntity()->GetActionName(0), "idle");
}

TEST_F(PetTest, DestructionGivesBackEveryFormEntityAndEffect) {
  const int objectsBefore = engine.LiveObjects();
  CCommonPetActorEx* pet = Make("p", true);
  Settle(pet);
  pet->setSummonKind(2);
  for (int form : {6, 7}) {
    pet->changeForm(form, true);
    FramesUntil(pet, [&] { return pet->getCurrentForm() == form && !pet->isChanging(); });
    ASSERT_EQ(pet->getCurrentForm(), form);
  }
  EXPECT_EQ(pet->getFormEntities().size(), 3u);
  EXPECT_EQ(pet->getFormEffects().size(), 2u);
  EXPECT_GT(engine.LiveObjects(), objectsBefore);
  pets.clear();
  EXPECT_EQ(engine.LiveObjects(), objectsBefore);
}

}  // namespace
}  // namespace actor_test
