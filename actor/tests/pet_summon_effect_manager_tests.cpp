// The pet summon effects: the files of each index, switching summons, the
// footprint ring's pace, visibility and moving to another model, over the
// headless engine and the shipped effect samples.
#include "actor/pet_summon_effect_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "corekit/stand_in.h"
#include "engine/effect_stand_in.h"
#include "scene/effect_entity.h"
#include "scene/model_entity.h"
#include "scene/tests/scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CEffectEntity;
using KOV_CLIENT::PetSummonEffectManager;

constexpr const char* kNotLegal = "[CommonPet] Error , effect index not legal";

class SummonTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    pet = factory->CreateModelEntity(kModel, "pet", 0, true, 0);
    mng = std::make_unique<PetSummonEffectManager>(nullptr, manager, pet);
  }
  // Goes backwards through the set-up: the manager first, while the model and the factory still
  // exist, then the model, then the render system.
  void TearDown() override {
    mng.reset();
    factory->ReleaseEntity(pet);
    manager->GetRenderSystem()->Shutdown();
    SceneTest::TearDown();
  }
  // A visible footprint does not show whether it was replayed, so the tests compare this counter
  // before and after. The -1 follows a failed expectation and avoids reading through a null state.
  int Restarts(const CEffectEntity* effect) {
    const headless_engine::EffectState* state = headless_engine::EffectStateOf(effect->GetEngineEffect());
    EXPECT_NE(state, nullptr);
    return state != nullptr ? state->restarts : -1;
  }
  int NotLegalLines(const corekit::LogCapture& log) {
    int n = 0;
    // Adds one for each log text that contains the message, so text around it does not matter; the
    // exact wording is checked separately in the last test.
    for (const std::string& text : log.Texts()) n += text.find(kNotLegal) != std::string::npos;
    return n;
  }

  KOV_CLIENT::CModelEntity* pet = nullptr;
  std::unique_ptr<PetSummonEffectManager> mng;
};

TEST_F(SummonTest, EachIndexHasItsTwoShippedFiles) {
  struct Case {
    int index;
    const char* summon;
    const char* footprint;
  };
  const std::string dir = "../resources/art/eff/pet/summon/";
  // The names do not follow one pattern: the fire footprints end in _g, the lightning ones have no
  // ending, and the ice ones carry jiaoyin last. Hence each path is written out.
  const Case cases[] = {
      {1, "fire/pet_eff_zh_firelev1.spe", "fire/pet_eff_zh_jiaoyin_firelev1_g.spe"},
      {2, "fire/pet_eff_zh_firelev2.spe", "fire/pet_eff_zh_jiaoyin_firelev2_g.spe"},
      {3, "fire/pet_eff_zh_firelev3.spe", "fire/pet_eff_zh_jiaoyin_firelev3_g.spe"},
      {4, "Lightning/pet_eff_zh_Lightninglev1.spe", "Lightning/pet_eff_zh_jiaoyin_Lightninglev1.spe"},
      {5, "Lightning/pet_eff_zh_Lightninglev2.spe", "Lightning/pet_eff_zh_jiaoyin_Lightninglev2.spe"},
      {6, "Lightning/pet_eff_zh_Lightninglev3.spe", "Lightning/pet_eff_zh_jiaoyin_Lightninglev3.spe"},
      {7, "ice/pet_eff_zh_icelev1.spe", "ice/pet_eff_zh_icelev1_jiaoyin.spe"},
      {8, "ice/pet_eff_zh_icelev2.spe", "ice/pet_eff_zh_icelev2_jiaoyin.spe"},
      {9, "ice/pet_eff_zh_icelev3.spe", "ice/pet_eff_zh_icelev3_jiaoyin.spe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Stops on a null path, because comparing a null character pointer with a string is undefined.
    ASSERT_NE(mng->getSummonEffectPath(c.index), nullptr);
    EXPECT_EQ(mng->getSummonEffectPath(c.index), dir + c.summon);
    EXPECT_EQ(mng->getFootprintEffectPath(c.index), dir + c.footprint);
    // The samples load: every effect has its engine effect.
    mng->setSummon(c.index, 1, true);
    ASSERT_NE(mng->getSummonEffect(), nullptr);
    EXPECT_NE(mng->getSummonEffect()->GetEngineEffect(), nullptr);
    ASSERT_EQ(mng->getFootprints().size(), 10u);
    EXPECT_NE(mng->getFootprints()[9]->GetEngineEffect(), nullptr);
  }
  // Both neighbours of the range 1 to 9, a negative index and the smallest int. The last is
  // written as a subtraction because 2147483648 does not fit an int.
  for (int index : {0, 10, -1, -2147483647 - 1}) {
    EXPECT_EQ(mng->getSummonEffectPath(index), nullptr) << index;
    EXPECT_EQ(mng->getFootprintEffectPath(index), nullptr) << index;
  }
}

TEST_F(SummonTest, SwitchingSummonsMakesAndReleasesTheirEffects) {
  const int before = engine.LiveObjects();
  mng->setSummon(5, 2, true);
  CEffectEntity* summon = mng->getSummonEffect();
  ASSERT_NE(summon, nullptr);
  EXPECT_EQ(summon->GetResourceName(), mng->getSummonEffectPath(5));
  EXPECT_EQ(summon->GetParentModel(), pet);
  EXPECT_TRUE(summon->IsVisible());
  EXPECT_EQ(summon->GetLodLevel(), 2);
  EXPECT_GE(Restarts(summon), 2) << "replayed once attached";
  ASSERT_EQ(mng->getFootprints().size(), 10u);
  for (CEffectEntity* footprint : mng->getFootprints()) {
    EXPECT_EQ(footprint->GetResourceName(), mng->getFootprintEffectPath(5));
    EXPECT_EQ(footprint->GetParentModel(), pet);
    EXPECT_FALSE(footprint->IsVisible());
    EXPECT_TRUE(footprint->GetLayerFlag());
  }
  // One summon effect and ten footprints make eleven engine objects.
  EXPECT_EQ(engine.LiveObjects(), before + 11);

  // The index shown already changes nothing, not even the cursor.
  mng->setInterval(0.6f);
  // With an interval of 0.6 the timer starts at -300, so 301 ms bring it to 1 and cause one step,
  // which moves the cursor to 1.
  mng->update(301);
  ASSERT_EQ(mng->getFootprintCursor(), 1);
  mng->setSummon(5, 2, true);
  EXPECT_EQ(mng->getSummonEffect(), summon);
  EXPECT_EQ(mng->getFootprintCursor(), 1);

  // Another index: new effects, the cursor back at 0, the timer kept.
  const float timer = mng->getStepTimer();
  mng->setSummon(7, 1, true);
  EXPECT_EQ(mng->getSummonEffect()->GetResourceName(), mng->getSummonEffectPath(7));
  EXPECT_EQ(mng->getFootprintCursor(), 0);
  EXPECT_EQ(mng->getStepTimer(), timer);
  // The count is still eleven above the start, so the effects of index 5 were released when those
  // of index 7 were made.
  EXPECT_EQ(engine.LiveObjects(), before + 11);

  // Index 0 has no effects: setting it releases the old ones and makes no new ones.
  mng->setSummon(0, 0, true);
  EXPECT_EQ(mng->getCurrentIndex(), 0);
  EXPECT_EQ(mng->getSummonEffect(), nullptr);
  EXPECT_TRUE(mng->getFootprints().empty());
  EXPECT_TRUE(pet->GetChildEffects().empty());
  EXPECT_EQ(engine.LiveObjects(), before);

  // Without a target a summon is ignored and not recorded.
  PetSummonEffectManager alone(nullptr, manager, nullptr);
  alone.setSummon(3, 1, true);
  EXPECT_EQ(alone.getCurrentIndex(), 0);
  EXPECT_EQ(alone.getSummonEffect(), nullptr);
  alone.bindTarget(pet);
  // This call works because the ignored one left the index at 0. Had 3 been recorded, it would
  // count as already shown and change nothing.
  alone.setSummon(3, 1, true);
  EXPECT_EQ(alone.getCurrentIndex(), 3);
  EXPECT_EQ(alone.getSummonEffect()->GetParentModel(), pet);
}

TEST_F(SummonTest, TheRingStepsAtThePetsPaceOncePerUpdate) {
  mng->setSummon(2, 1, true);
  mng->setInterval(0.6f);  // speed 1: a step every 300 ms
  EXPECT_FLOAT_EQ(mng->getStepTimer(), -300.0f);
  const std::vector<CEffectEntity*>& ring = mng->getFootprints();
  // The footprints one update replayed, by their place in the ring.
  auto replayed = [&](int dtMs) {
    // The counters are copied before the update, and each place in the ring whose counter differs
    // afterwards is reported.
    std::vector<int> before;
    for (CEffectEntity* footprint : ring) before.push_back(Restarts(footprint));
    mng->update(dtMs);
    std::vector<int> which;
    for (std::size_t i = 0; i < ring.size(); ++i)
      if (Restarts(ring[i]) != before[i]) which.push_back(static_cast<int>(i));
    return which;
  };
  EXPECT_EQ(replayed(300), std::vector<int>{}) << "due only above 0";
  // The update before brought the timer from -300 to exactly 0, which is not yet due. One more
  // millisecond makes it 1, and the step takes 300 off, leaving -299.
  EXPECT_EQ(replayed(1), std::vector<int>{0});
  EXPECT_TRUE(ring[0]->IsVisible());
  EXPECT_EQ(mng->getFootprintCursor(), 1);
  // A long frame still steps once.
  EXPECT_EQ(replayed(1000), std::vector<int>{1});
  // -299 plus 1000 is 701, and the single step takes off 300. The rest of 401 is kept and not
  // spent on further steps in the same update.
  EXPECT_FLOAT_EQ(mng->getStepTimer(), 401.0f);
  // Each update adds 300 and its step takes 300 off, so the timer stays at 401 and the ring moves
  // on by one place, from 2 to 9.
  for (int i = 2; i < 10; ++i) EXPECT_EQ(replayed(300), std::vector<int>{i});
  EXPECT_EQ(mng->getFootprintCursor(), 0);
  // The eleventh step replays footprint 0 again.
  EXPECT_EQ(replayed(300), std::vector<int>{0});
  EXPECT_EQ(mng->getFootprintCursor(), 1);

  // A wait of -150 ms at interval 0.6 becomes -300 ms at 1.2.
  PetSummonEffectManager other(nullptr, manager, pet);
  other.setSummon(4, 1, true);
  other.setInterval(0.6f);
  other.update(150);
  // 150 ms of the 300 have passed, so half of the wait remains. A changed interval scales that
  // rest by new over old, here 1.2 over 0.6.
  ASSERT_FLOAT_EQ(other.getStepTimer(), -150.0f);
  other.setInterval(1.2f);
  EXPECT_FLOAT_EQ(other.getStepTimer(), -300.0f);
  // Zero is taken, and a later interval leaves the wait as it is.
  other.setInterval(0.0f);
  // The interval of 0 has scaled the wait to 0. There is no ratio from 0 to 2.0, so the timer is
  // left alone.
  other.setInterval(2.0f);
  EXPECT_FLOAT_EQ(other.getStepTimer(), 0.0f);
}

TEST_F(SummonTest, FootprintsShowOnlyWhileThePetAndTheSwitchAllowIt) {
  mng->setSummon(8, 1, true);
  mng->setInterval(0.6f);
  // Brings footprint 0 into view; without a step the footprints are hidden and the checks below
  // would show nothing.
  mng->update(301);
  CEffectEntity* summon = mng->getSummonEffect();
  CEffectEntity* stepped = mng->getFootprints()[0];
  ASSERT_TRUE(stepped->IsVisible());

  mng->setVisible(false);
  EXPECT_FALSE(summon->IsVisible());
  EXPECT_FALSE(stepped->IsVisible());
  // Switched off while hidden, then shown: the summon effect, not the footprints.
  mng->setFootprintsVisible(false);
  EXPECT_FALSE(mng->areFootprintsShown());
  mng->setVisible(true);
  EXPECT_TRUE(summon->IsVisible());
  EXPECT_FALSE(stepped->IsVisible());
  // The timer stood at -299, so 300 ms make it 1 and footprint 1 is due. The ring keeps stepping
  // while the switch is off.
  mng->update(300);
  EXPECT_FALSE(mng->getFootprints()[1]->IsVisible()) << "a step while switched off stays hidden";
  mng->setFootprintsVisible(true);
  EXPECT_TRUE(stepped->IsVisible());

  // A new model takes the effects; index, cursor and timer stay.
  KOV_CLIENT::CModelEntity* other = factory->CreateModelEntity(kModel, "other", 0, true, 0);
  const int cursor = mng->getFootprintCursor();
  const float timer = mng->getStepTimer();
  mng->bindTarget(other);
  // The summon pointer taken earlier is still valid: the effects are moved to the new model and
  // not made anew.
  EXPECT_EQ(summon->GetParentModel(), other);
  EXPECT_EQ(mng->getFootprints()[9]->GetParentModel(), other);
  EXPECT_TRUE(pet->GetChildEffects().empty());
  EXPECT_EQ(mng->getCurrentIndex(), 8);
  EXPECT_EQ(mng->getFootprintCursor(), cursor);
  EXPECT_EQ(mng->getStepTimer(), timer);
  // Null only detaches.
  mng->bindTarget(nullptr);
  EXPECT_EQ(mng->getTarget(), nullptr);
  EXPECT_TRUE(other->GetChildEffects().empty());
  EXPECT_EQ(summon->GetParentModel(), nullptr);
  // The manager goes before the second model is released; TearDown then resets an empty pointer,
  // which does nothing.
  mng.reset();
  factory->ReleaseEntity(other);
}

TEST_F(SummonTest, AStepWithoutItsFootprintLogsOnce) {
  corekit::LogCapture log;
  {
    SCOPED_TRACE("an index without files");
    mng->setSummon(12, 1, true);
    // An index without files is still recorded as current, and the steps go on with an empty ring.
    EXPECT_EQ(mng->getCurrentIndex(), 12);
    EXPECT_EQ(mng->getSummonEffect(), nullptr);
    mng->setInterval(0.6f);
    mng->update(301);
    // The first step left the timer at -299, and 1 ms more makes -298. No step is due, so no
    // second line is logged.
    mng->update(1);
    EXPECT_EQ(NotLegalLines(log), 1);
    // -298 plus 300 is 2, which is due again: each step that lacks its footprint logs one line.
    mng->update(300);
    EXPECT_EQ(NotLegalLines(log), 2);
    const std::vector<std::string> texts = log.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), kNotLegal), texts.end()) << "byte for byte";
  }
  {
    SCOPED_TRACE("a factory that makes nothing: the manager goes on without effects");
    // Both blocks share one log, so the lines of the first are dropped before the second counts
    // its own.
    log.Clear();
    PetSummonEffectManager without(nullptr, nullptr, pet);
    without.setSummon(5, 1, true);
    EXPECT_EQ(without.getCurrentIndex(), 5);
    EXPECT_EQ(without.getSummonEffect(), nullptr);
    EXPECT_TRUE(without.getFootprints().empty());
    without.setInterval(0.6f);
    without.update(301);
    // With no effects to work on, hiding and replaying must pass quietly; the one logged line
    // comes from the step in the update.
    without.setVisible(false);
    without.replaySummon();
    EXPECT_EQ(NotLegalLines(log), 1);
  }
}

}  // namespace
}  // namespace scene_test
