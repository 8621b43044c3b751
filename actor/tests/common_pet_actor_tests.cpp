// The pet actor: what its constructor assembles, the form table, the forms'
// entities and effects with their log lines, the form changes (at once, or
// waiting while a form loads), the refused forms, the summon effects, the
// after actions, and a destruction that gives every engine object back.
#include "actor/common_pet_actor.h"

#include <algorithm>

#include "actor/pet_summon_effect_manager.h"
#include "corekit/stand_in.h"
#include "pet_test_support.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/eye_blink_control.h"
#include "scene/interact_obb.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using Lines = std::vector<std::string>;

// Returns, in logged order, the level 400 texts that begin with the prefix. rfind with position 0
// can match only at the start, so this is a prefix test; a line with the right text at another
// level is left out and shows up as missing.
Lines ErrorTexts(const corekit::LogCapture& log, const std::string& prefix) {
  Lines out;
  for (const corekit::LoggedLine& line : log.Lines())
    if (line.text.rfind(prefix, 0) == 0 && line.level == 400) out.push_back(line.text);
  return out;
}

// Looks at the pet before the test runs a frame of its own, so none of the state checked here
// depends on an update.
TEST_F(PetTest, ConstructionMakesTheBaseBodyTheManagersAndFormZero) {
  CCommonPetActorEx* pet = Make("p1", true);
  CAvatarSkeletonModelEntity* base = pet->getBaseEntity();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(pet->getEntity(), base);
  EXPECT_STREQ(base->GetName(), "p1");
  EXPECT_FALSE(base->IsMale());       // a female pet's body is made with sex value 0
  EXPECT_EQ(base->GetLodLevel(), 2);  // the engine owner value of the host's release interface
  EXPECT_EQ(pet->FindEntity("p1"), base);
  // The single entry stands for the body under form 0. The destruction test relies on the same
  // count: body plus forms 6 and 7 gives 3.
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
  // Looks the control up by name and then checks its type; a missing control and one of another
  // class under this name both give null and fail.
  EXPECT_NE(dynamic_cast<SkeletonModelEyeBlinkActionControl*>(pet->FindControl("eye_blink_control")), nullptr);
  // Channels 0 to 3 own three records apiece before anything is played. An empty name marks a
  // record as unused, so within the range a caller reads the name rather than testing the pointer.
  for (int channel = 0; channel < 4; ++channel) {
    for (const PetActionRecord* record :
         {pet->getCurrentAction(channel), pet->getNextAction(channel), pet->getAfterAction(channel)}) {
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->name, "");
      EXPECT_FALSE(record->loop);
      EXPECT_TRUE(record->allowSync);
    }
  }
  // Channel 4 is the first one past the end, and there the pointer itself is null, so the range
  // has to be respected before a record is read.
  EXPECT_EQ(pet->getCurrentAction(4), nullptr);
  // Form 0's pick box.
  ASSERT_NE(pet->GetPickBox(), nullptr);
  float x = 0, y = 0, z = 0;
  pet->GetPickBox()->GetExtents(&x, &y, &z);
  // Compared exactly, without a tolerance: the extents are expected to come back as the very
  // floats of form 0's row, which the table test checks as well.
  EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{0.5f, 0.5f, 1.6f}));

  CCommonPetActorEx* male = Make("p2", false);
  EXPECT_TRUE(male->getBaseEntity()->IsMale());
}

// Seventeen rows are compared field by field in the loop and forms 0, 6 and 7 after it. The other
// fifteen are covered only by the count of 35 at the end, so a wrong value in one of them would
// pass here.
TEST_F(PetTest, TheFormTableHoldsItsThirtyFiveRows) {
  Make();  // the first pet builds the table
  struct Case {
    int form;
    const char* male;
    const char* female;
    float box[3];
    bool summon;
  };
  // The form number identifies a row, not the model: 10 and 11 name the same files but differ in
  // box height (0.9 against 1.6) and in the summon flag. Rows 8, 15, 17 and 22 give both sexes one
  // file.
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
    // Adds the form number to failure messages, which would otherwise point at the same line for
    // each case.
    SCOPED_TRACE(c.form);
    const PetFormRecord* row = CCommonPetActorEx::findFormRecord(c.form);
    // Must stop the test rather than go on, since the row is dereferenced next; the remaining
    // cases are then not run.
    ASSERT_NE(row, nullptr);
    // The cases hold bare model names. PetModel expands one to the full path, which is spelled out
    // below for form 1 so that a mistake shared by helper and table would still show.
    EXPECT_EQ(row->maleModel, PetModel(c.male));
    EXPECT_EQ(row->femaleModel, PetModel(c.female));
    // Copied into vectors because comparing the arrays directly would compare addresses, not the
    // three sizes.
    EXPECT_EQ((std::vector<float>(row->boxSize, row->boxSize + 3)), (std::vector<float>(c.box, c.box + 3)));
    EXPECT_EQ(row->summonShown, c.summon);
    EXPECT_TRUE(row->maleEffects.empty());
    EXPECT_TRUE(row->femaleEffects.empty());
  }
  // The byte-exact path of one model.
  EXPECT_STREQ(CCommonPetActorEx::findFormModel(1, false),
               "../resources/art/role/npc/pet_change_qie_m/pet_change_qie_m.chr");
  // The second argument asks for the female model: false gave the file ending in _m above, true
  // gives _f.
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
  // Probes -5 to 49, so a stray row a little below 0 or above 34 would push the count past 35
  // instead of going unseen.
  for (int form = -5; form < 50; ++form) rows += CCommonPetActorEx::findFormRecord(form) != nullptr;
  EXPECT_EQ(rows, 35);
  EXPECT_EQ(CCommonPetActorEx::findFormModel(35, false), nullptr);
}

TEST_F(PetTest, AFormEntityIsMadeOnceHiddenAttachedAndWithItsEffects) {
  CCommonPetActorEx* pet = Make("p", true);
  pet->enableShadow(false);
  // getFormEntity makes the entity on first request, while findFormEntity only looks up what
  // exists. That is why other tests use the latter to check that a refused change made nothing.
  CSkeletonModelEntity* dragon = pet->getFormEntity(6);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(pet->getFormEntity(6), dragon);  // kept, not made again
  EXPECT_EQ(pet->findFormEntity(6), dragon);
  EXPECT_EQ(dragon->GetResourceName(), PetModel("pet_change_dragon_f"));
  EXPECT_STREQ(dragon->GetName(), PetModel("pet_change_dragon_f").c_str());
  // A new form entity starts hidden, since the body is still the one on show; it becomes visible
  // only when the pet switches to it.
  EXPECT_FALSE(dragon->IsVisible());
  EXPECT_TRUE(dragon->GetLayerFlag());
  EXPECT_EQ(dragon->GetLodLevel(), 2);
  EXPECT_EQ(pet->FindEntity(dragon->GetName()), dragon);
  // The size is asserted before element 0 is read, and at() throws if form 6 has no entry, so
  // neither access runs past the data.
  ASSERT_EQ(pet->getFormEffects().at(6).size(), 1u);
  CEffectEntity* effect = pet->getFormEffects().at(6)[0];
  EXPECT_EQ(effect->GetResourceName(), PetEffect("pet_change_dragon_f"));
  EXPECT_TRUE(effect->GetLayerFlag());
  // The effect's own visibility flag is on although its parent model is hidden: the two flags are
  // separate.
  EXPECT_TRUE(effect->IsVisible());
  EXPECT_EQ(effect->GetParentModel(), dragon);
  // A form outside the table stands for the body.
  EXPECT_EQ(pet->getFormEntity(35), pet->getBaseEntity());
  EXPECT_EQ(pet->getFormEntity(-1), pet->getBaseEntity());
  // The lookup does not fall back to the body as getFormEntity does; an unknown form gives null.
  EXPECT_EQ(pet->findFormEntity(35), nullptr);

  // Forms 10 and 11 share a model: both entities belong to the actor.
  CSkeletonModelEntity* ten = pet->getFormEntity(10);
  CSkeletonModelEntity* eleven = pet->getFormEntity(11);
  ASSERT_NE(ten, eleven);
  EXPECT_EQ(ten->GetResourceName(), eleven->GetResourceName());
  // FindEntity goes by name, so both lookups can succeed only if the two names differ although the
  // model file is the same. With equal names one entity would hide the other.
  EXPECT_EQ(pet->FindEntity(ten->GetName()), ten);
  EXPECT_EQ(pet->FindEntity(eleven->GetName()), eleven);
}

TEST_F(PetTest, FormsWithoutARowOrAFactoryWriteTheirLogLines) {
  corekit::LogCapture log;
  CCommonPetActorEx* pet = Make();
  // Creating directly has no fallback: a form without a row gives null and one error line, where
  // getFormEntity would hand out the body.
  EXPECT_EQ(pet->createFormEntity(40), nullptr);
  EXPECT_EQ(pet->createFormEntity(-2), nullptr);
  EXPECT_EQ(ErrorTexts(log, "failed to find res path for shape:"),
            (Lines{"failed to find res path for shape:40\n", "failed to find res path for shape:-2\n"}));

  // An owner without graphics: no body, and every operation answers its default.
  ActorManager bare(nullptr, nullptr);
  // Drops the lines of the first pet, so what is found below comes from the pet without graphics.
  log.Clear();
  {
    // The block ends inside the test and before the owner goes, so destroying a pet that has no
    // body is exercised too.
    CCommonPetActorEx lonely(&bare, "lonely", false, ui, nullptr);
    EXPECT_EQ(lonely.getEntity(), nullptr);
    EXPECT_EQ(lonely.getBaseEntity(), nullptr);
    EXPECT_FALSE(lonely.isEyeBlinkOn());  // no entity to blink on
    // Form 0 does have a row, so the message differs from the one above: the record is found but
    // no entity can be made from it.
    lonely.setTransitionModeValue(0, 3);  // wants the current form's entity made
    EXPECT_EQ(ErrorTexts(log, "failed to create model for shape:"), Lines{"failed to create model for shape:0\n"});
    EXPECT_EQ(lonely.getBlendTimeA(0), 0.0f);  // the skeleton actor answers -1.0
    EXPECT_EQ(lonely.getBlendTimeB(0), 0.0f);
    // Two kinds of default: blend times answer 0, while times and lengths answer -1, which cannot
    // be mistaken for an action at its start.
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
    // The request leaves no trace in the record, so the pet does not claim to be playing something
    // that no entity runs.
    EXPECT_EQ(lonely.getCurrentAction(0)->name, "");
    lonely.Update(16);
  }
}

TEST_F(PetTest, AFormOutsideTheTableIsRefusedAndThePetKeepsActing) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  corekit::LogCapture log;
  // 35 is the first number past the table, -1 the last one before it and 100 lies far outside.
  // getFormEntity would answer the body for these; changeForm must refuse instead of treating them
  // as a change to form 0.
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
  // An action played after the refusals reaches both the pet's record and the body, which shows
  // that no half-begun change is left blocking it.
  pet->playFormAction(0, "idle", true, true);
  EXPECT_EQ(pet->getCurrentAction(0)->name, "idle");
  EXPECT_STREQ(pet->getBaseEntity()->GetActionName(0), "idle");
}

TEST_F(PetTest, DestructionGivesBackEveryFormEntityAndEffect) {
  // A baseline taken before the pet exists, so engine objects already alive do not disturb the
  // comparison at the end.
  const int objectsBefore = engine.LiveObjects();
  CCommonPetActorEx* pet = Make("p", true);
  Settle(pet);
  pet->setSummonKind(2);
  for (int form : {6, 7}) {
    pet->changeForm(form, true);
    // Both conditions are needed: the change has to be finished before the next begins, because a
    // second request during a wait replaces the first one's target.
    FramesUntil(pet, [&] { return pet->getCurrentForm() == form && !pet->isChanging(); });
    ASSERT_EQ(pet->getCurrentForm(), form);
  }
  // Three entities are the body and forms 6 and 7. The effects have only two entries because the
  // body's row lists none.
  EXPECT_EQ(pet->getFormEntities().size(), 3u);
  EXPECT_EQ(pet->getFormEffects().size(), 2u);
  EXPECT_GT(engine.LiveObjects(), objectsBefore);
  pets.clear();
  EXPECT_EQ(engine.LiveObjects(), objectsBefore);
}

// The dancer effects' list holds the effect under its file name.
bool Shows(CCommonPetActorEx* pet, const std::string& file) { return pet->getDancerEffects()->hasEffect(file.c_str()); }

TEST_F(PetTest, AChangeToALoadingFormWaitsUnderTheWaitingEffectThenSwitches) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  CAvatarSkeletonModelEntity* body = pet->getBaseEntity();
  const std::string horse = PetModel("pet_change_horse_m");
  Remote("pet_change_horse_m");
  // The hold has to be scripted before the change requests the model; otherwise form 5 might be
  // ready too soon and the waiting state would not be seen.
  engine.ScriptTasks(horse, headless_engine::TaskOutcome::kHold);
  pet->changeForm(5, true);
  // Waiting: the body stays current, faded out, under the waiting effect.
  EXPECT_TRUE(pet->isChanging());
  // Keeps the second argument of changeForm for the whole wait; it decides at the switch whether
  // the transform effect is shown.
  EXPECT_TRUE(pet->getChangeFlag());
  EXPECT_EQ(pet->getPendingForm(), 5);
  EXPECT_EQ(pet->getCurrentForm(), 0);
  EXPECT_EQ(pet->getEntity(), body);
  EXPECT_TRUE(body->IsVisible());
  // Visibility and transparence are separate: the body still counts as visible and current, yet is
  // drawn with 0. Whoever ends the wait has to bring this back to 1.
  EXPECT_EQ(State(body->GetEngineObject()).transparence, 0.0f);
  EXPECT_TRUE(Shows(pet, kPetChangingEffect));
  EXPECT_FALSE(Shows(pet, kPetTransformEffect));
  CSkeletonModelEntity* form5 = pet->findFormEntity(5);
  ASSERT_NE(form5, nullptr);
  EXPECT_FALSE(form5->IsVisible());
  for (int i = 0; i < 5; ++i) Frame(pet);
  EXPECT_TRUE(pet->isChanging());  // held by the engine
  EXPECT_EQ(pet->getCurrentForm(), 0);

  // Loaded: the next frames switch, with the transform effect.
  engine.ScriptTasks(horse, headless_engine::TaskOutcome::kLoad, 3);
  FramesUntil(pet, [&] { return !pet->isChanging(); });
  EXPECT_EQ(pet->getCurrentForm(), 5);
  EXPECT_EQ(pet->getEntity(), form5);
  EXPECT_TRUE(form5->IsVisible());
  EXPECT_EQ(State(form5->GetEngineObject()).transparence, 1.0f);
  EXPECT_FALSE(body->IsVisible());
  EXPECT_TRUE(Shows(pet, kPetTransformEffect));
  EXPECT_FALSE(Shows(pet, kPetChangingEffect));
  // Both effect managers must move to the new entity, or their effects would stay with the body
  // that has just been hidden.
  EXPECT_EQ(pet->getDancerEffects()->getTarget(), form5);
  EXPECT_EQ(pet->getSummonEffects()->getTarget(), form5);
  // The running action went over to the new form.
  EXPECT_STREQ(form5->GetActionName(0), "idle");
  // The pick box follows the form's root bone.
  const KOVMat4* root = form5->GetBoneMatrix(form5->GetSkeleton()->GetRootBone()->GetIndex());
  ASSERT_NE(root, nullptr);
  // Element 11 is the z part of the matrix's translation, so the box centre sits at the root
  // bone's height and not at a fixed one.
  EXPECT_EQ(pet->GetPickBox()->GetCentre()[2], root->m[11]);

  // A change to the current form while nothing waits does nothing.
  const std::size_t effects = pet->getDancerEffects()->getEffects().size();
  pet->changeForm(5, false);
  EXPECT_EQ(pet->getCurrentForm(), 5);
  EXPECT_FALSE(pet->isChanging());
  EXPECT_TRUE(form5->IsVisible());
  EXPECT_EQ(pet->getDancerEffects()->getEffects().size(), effects);
}

TEST_F(PetTest, ASecondChangeWhileWaitingReplacesTheTargetAndTheFlag) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  Remote("pet_change_horse_m");
  Remote("pet_change_qie_m");
  engine.ScriptTasks(PetModel("pet_change_horse_m"), headless_engine::TaskOutcome::kHold);
  // Both models are held, so the first change cannot complete before the second one replaces it.
  engine.ScriptTasks(PetModel("pet_change_qie_m"), headless_engine::TaskOutcome::kHold);
  pet->changeForm(5, true);
  pet->changeForm(1, false);
  EXPECT_TRUE(pet->isChanging());
  EXPECT_EQ(pet->getPendingForm(), 1);
  EXPECT_FALSE(pet->getChangeFlag());
  EXPECT_FALSE(pet->findFormEntity(5)->IsVisible());
  // Only form 1 is released. Form 5 stays held, so the switch below also proves that the abandoned
  // target is no longer waited for.
  engine.ScriptTasks(PetModel("pet_change_qie_m"), headless_engine::TaskOutcome::kLoad);
  FramesUntil(pet, [&] { return !pet->isChanging(); });
  EXPECT_EQ(pet->getCurrentForm(), 1);
  EXPECT_FALSE(Shows(pet, kPetTransformEffect));  // the second change asked for none
  EXPECT_FALSE(Shows(pet, kPetChangingEffect));
  EXPECT_FALSE(pet->findFormEntity(5)->IsVisible());
}

TEST_F(PetTest, AChangeBackToTheLoadingBodyLeavesTheBodyShown) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  // The body waits for a body part still downloading (the server's files
  // are all in place before its first download).
  const std::string part = "art/role/bodypart/pet_coat.pce";
  OnServer(part, "piece 1\nbox 0 0 0 1 1 1\n");
  Remote("pet_change_horse_m");
  // Held before the part is requested, so that the body is still loading when the pet is told to
  // return to it.
  VFS::SetTaskOutcome(part, VFS::TaskOutcome::kHold);
  pet->setBodyPart(0, ("../resources/" + part).c_str(), false);
  pet->applyActions();
  engine.ScriptTasks(PetModel("pet_change_horse_m"), headless_engine::TaskOutcome::kHold);
  pet->changeForm(5, true);
  ASSERT_TRUE(pet->isChanging());
  for (int i = 0; i < 3; ++i) Frame(pet);
  // The precondition of this test: with a loaded body the change back would happen at once, as in
  // the test of disallowed changes, and the wait would not be reached.
  ASSERT_FALSE(pet->getBaseEntity()->IsLoaded());
  pet->changeForm(0, false);
  EXPECT_TRUE(pet->isChanging());
  // The target equals the current form, 0, and is still accepted. A request for the current form
  // is a no-op only while nothing waits; here it has to replace form 5.
  EXPECT_EQ(pet->getPendingForm(), 0);
  VFS::SetTaskOutcome(part, VFS::TaskOutcome::kFetch);
  FramesUntil(pet, [&] { return !pet->isChanging(); });
  ASSERT_FALSE(pet->isChanging());
  EXPECT_EQ(pet->getCurrentForm(), 0);
  EXPECT_TRUE(pet->getBaseEntity()->IsVisible());
  // The entity left and the entity entered are the same body. A switch that hid the old one last,
  // or did not undo the fade of the first change, would leave the pet unseen.
  EXPECT_EQ(State(pet->getBaseEntity()->GetEngineObject()).transparence, 1.0f);
  EXPECT_FALSE(pet->findFormEntity(5)->IsVisible());
}

TEST_F(PetTest, DisallowingChangesGoesBackToTheBodyAndRefusesUntilAllowed) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  // Asks for no transform effect, so the one found further down comes from the forced return to
  // the body.
  pet->changeForm(7, false);
  FramesUntil(pet, [&] { return pet->getCurrentForm() == 7 && !pet->isChanging(); });
  ASSERT_EQ(pet->getCurrentForm(), 7);
  EXPECT_TRUE(Shows(pet, PetEffect("pet_change_cat_m")));
  pet->disallowFormChange();
  EXPECT_EQ(pet->getCurrentForm(), 0);  // the body was settled: at once
  EXPECT_FALSE(pet->isFormChangeAllowed());
  EXPECT_TRUE(Shows(pet, kPetTransformEffect));
  EXPECT_FALSE(Shows(pet, PetEffect("pet_change_cat_m")));  // the form's effects went with it
  EXPECT_FALSE(pet->findFormEntity(7)->IsVisible());
  pet->changeForm(5, true);
  EXPECT_EQ(pet->getCurrentForm(), 0);
  EXPECT_FALSE(pet->isChanging());
  // The refusal comes before any entity is made, so a disallowed change costs no load.
  EXPECT_EQ(pet->findFormEntity(5), nullptr);
  pet->allowFormChange();
  pet->changeForm(5, true);
  // Accepts both outcomes, since form 5 may still be loading or may be switched to at once; only a
  // refusal fails.
  EXPECT_TRUE(pet->isChanging() || pet->getCurrentForm() == 5);
}

TEST_F(PetTest, EachSexShowsItsFormsFilesAndFormEightHasOneForBoth) {
  for (bool female : {false, true}) {
    SCOPED_TRACE(female);
    CCommonPetActorEx* pet = Make(female ? "f" : "m", female);
    Settle(pet);
    pet->changeForm(6, true);
    FramesUntil(pet, [&] { return pet->getCurrentForm() == 6 && !pet->isChanging(); });
    ASSERT_EQ(pet->getCurrentForm(), 6);
    // Exactly one of the two effects may show. For the female pet the _f file is expected and the
    // _m file must be absent, for the male pet the reverse.
    EXPECT_EQ(Shows(pet, PetEffect("pet_change_dragon_f")), female);
    EXPECT_EQ(Shows(pet, PetEffect("pet_change_dragon_m")), !female);
    EXPECT_EQ(pet->getEntity()->GetResourceName(), PetModel(female ? "pet_change_dragon_f" : "pet_change_dragon_m"));
    EXPECT_EQ(pet->getFormEntity(8)->GetResourceName(), PetModel("pet_change_ali_m"));
  }
}

TEST_F(PetTest, SummonEffectsShowOnlyInFormsThatLetThem) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  pet->setSummonKind(1);
  EXPECT_EQ(pet->getSummonKind(), 1);
  PetSummonEffectManager* summons = pet->getSummonEffects();
  ASSERT_NE(summons->getSummonEffect(), nullptr);
  struct Case {
    int form;
    bool shown;
  };
  // Form 0 comes last because the pet starts in it, and a change to the current form would do
  // nothing. Form 24 is the one whose row forbids summon effects.
  for (const Case c : {Case{24, false}, Case{1, true}, Case{0, true}}) {
    SCOPED_TRACE(c.form);
    pet->changeForm(c.form, false);
    FramesUntil(pet, [&] { return pet->getCurrentForm() == c.form && !pet->isChanging(); });
    ASSERT_EQ(pet->getCurrentForm(), c.form);
    pet->setSummonEffectVisible(true);
    // Asking for the effect is not enough, as the form's row has the last word: in form 24 the
    // request for true leaves it hidden, in forms 1 and 0 it shows.
    EXPECT_EQ(summons->getSummonEffect()->IsVisible(), c.shown);
    pet->setSummonEffectVisible(false);
    EXPECT_FALSE(summons->getSummonEffect()->IsVisible());
  }
}

TEST_F(PetTest, TheSummonSpeedStepsAtSixTenthsOverTheFactor) {
  CCommonPetActorEx* pet = Make();
  PetSummonEffectManager* summons = pet->getSummonEffects();
  pet->setSummonEffectSpeed(2.0f);
  // 0.6 / 2 = 0.3: a higher speed factor means a shorter interval.
  EXPECT_FLOAT_EQ(summons->getInterval(), 0.3f);
  pet->setSummonEffectSpeed(0.0f);
  // A factor of 0 gives a finite, very long interval instead of a division by zero: 600000 is what
  // 0.6 / 0.000001 yields.
  EXPECT_FLOAT_EQ(summons->getInterval(), 600000.0f);
  pet->setSummonEffectSpeed(-1.0f);  // ignored
  EXPECT_FLOAT_EQ(summons->getInterval(), 600000.0f);
}

TEST_F(PetTest, AnAfterActionStartsInTheFrameWhoseTimeReachesTheLength) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  pet->playFormAction(0, "pet_blink", false, true);
  // The length is not positive until the action is available, so the wait must come before
  // anything that depends on it.
  FramesUntil(pet, [&] { return pet->getActionLength(0) > 0; });
  ASSERT_FLOAT_EQ(pet->getActionLength(0), 0.25f);
  pet->setActionAfterCurrent(0, "idle", true, false);
  EXPECT_EQ(pet->getAfterAction(0)->name, "idle");
  // Action times are in seconds while Update takes milliseconds, so 40 adds 0.04. Starting at 0.2
  // places the length of 0.25 between the two updates.
  pet->getEntity()->SetActionTime(0.2f);
  pet->Update(40);  // 0.24: short of the length
  EXPECT_EQ(pet->getCurrentAction(0)->name, "pet_blink");
  EXPECT_EQ(pet->getAfterAction(0)->name, "idle");
  pet->Update(20);  // 0.26: reached in this frame
  EXPECT_EQ(pet->getCurrentAction(0)->name, "idle");
  EXPECT_TRUE(pet->getCurrentAction(0)->loop);
  EXPECT_FALSE(pet->getCurrentAction(0)->allowSync);
  // The record is emptied when its action starts, so the same after action is not started again at
  // the next end.
  EXPECT_EQ(pet->getAfterAction(0)->name, "");
  EXPECT_STREQ(pet->getEntity()->GetActionName(0), "idle");
  // A queued next action clears the channel's after action too.
  pet->setActionAfterCurrent(0, "pet_blink", false, true);
  pet->queueNextAction(0, "idle", true, true);
  // Only one follower remains for the channel; a leftover after action would compete with the
  // queued one.
  EXPECT_EQ(pet->getAfterAction(0)->name, "");
  EXPECT_EQ(pet->getNextAction(0)->name, "idle");
}

TEST_F(PetTest, EveryFormEntityFollowsTheWholePetsSwitches) {
  CCommonPetActorEx* pet = Make();
  Settle(pet);
  pet->changeForm(1, false);
  FramesUntil(pet, [&] { return pet->getCurrentForm() == 1 && !pet->isChanging(); });
  ASSERT_EQ(pet->getCurrentForm(), 1);
  CSkeletonModelEntity* body = pet->getBaseEntity();
  CSkeletonModelEntity* one = pet->findFormEntity(1);
  // Showing the pet shows the current form alone.
  pet->SetVisible(false);
  EXPECT_FALSE(one->IsVisible());
  pet->SetVisible(true);
  EXPECT_TRUE(one->IsVisible());
  // The body must not reappear with the pet, or two forms would be drawn on top of each other.
  EXPECT_FALSE(body->IsVisible());
  // Unloaded and loaded again, all forms together.
  pet->unloadEntity();
  EXPECT_TRUE(pet->isEntityUnloaded());
  EXPECT_FALSE(body->IsReady());
  EXPECT_EQ(one->GetEngineObject(), nullptr);
  pet->reloadEntity(true, 0);
  EXPECT_FALSE(pet->isEntityUnloaded());
  // Readiness is waited for over frames, not expected straight after the reload call.
  FramesUntil(pet, [&] { return one->IsReady(); });
  EXPECT_NE(one->GetEngineObject(), nullptr);
  // The body's operations reach the body in any form.
  EXPECT_TRUE(pet->setBodyPart(0, "../resources/art/role/bodypart/hair_f_001.pce", true));
  // The part lands on the body although form 1 is current, so it is there when the pet changes
  // back.
  EXPECT_EQ(pet->getBaseEntity()->GetBodyPartName(0), "../resources/art/role/bodypart/hair_f_001.pce");
  EXPECT_EQ(pet->getEntity(), one);
  // The blink: off takes the control away, on brings one back.
  pet->setEyeBlinkEnabled(false);
  EXPECT_FALSE(pet->isEyeBlinkOn());
  // The flag and the control have to change together: a control left behind would keep blinking on
  // a pet that reports the blink as off.
  EXPECT_EQ(pet->FindControl("eye_blink_control"), nullptr);
  pet->setEyeBlinkEnabled(true);
  EXPECT_TRUE(pet->isEyeBlinkOn());
  EXPECT_NE(pet->FindControl("eye_blink_control"), nullptr);
}

}  // namespace
}  // namespace actor_test
