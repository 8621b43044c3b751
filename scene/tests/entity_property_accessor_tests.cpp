// The property accessors: effect play with its pending time, action lists,
// timed actions, the z rotation and the glare properties that change nothing.
#include "scene/entity_property_accessors.h"

#include <cmath>
#include <memory>

#include "operation_test_support.h"
#include "scene/effect_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/skeleton_model_entity.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;

class AccessorTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    // The files refer to each other by name: npc.chr names npc.skl, which lists the actions idle
    // and wave, and wave points to wave.ani. Renaming one means changing the file that mentions
    // it.
    InStore("npc.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\naction wave wave.ani\n");
    InStore("npc.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton npc.skl\n");
    InStore("wave.ani", "action 1\nlength 2\nframes 60\n");
  }
  // A skeleton entity over npc.chr, loaded at once.
  std::unique_ptr<CSkeletonModelEntity> Npc() {
    auto e = std::make_unique<CSkeletonModelEntity>(manager, "npc", "npc.chr", 0, false);
    e->BeginLoad(true, 0, 1, nullptr, 0);
    return e;
  }
  // Asks the engine's channel 0 what is really playing, where GetActionName gives the name kept by
  // the entity. No current action gives an empty string.
  static std::string Playing(CSkeletonModelEntity& e) {
    ZARO::IAction* action = e.GetSkeletonModel()->GetChannel(0)->GetCurrentAction();
    return action != nullptr ? action->GetName() : "";
  }
};

TEST_F(AccessorTest, PlayWithATimeMakesTheNextUpdateAdvanceByItOnce) {
  const struct {
    float time;
    bool pending;
    // A pending time replaces the step of the first update and is then used up: 40 gives 40, then
    // 40 + 16 = 56. With -0.5 nothing is pending, so both updates add their 16. The tiny negative
    // value still counts as a time.
    float after_first, after_second;  // media times after two updates of 16 ms
  } cases[] = {
      {-0.5f, false, 16, 32},
      {-0.00001f, true, -0.00001f, 15.99999f},
      {0.0f, true, 0, 16},
      {40.0f, true, 40, 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    CEffectEntity effect(manager, "effect", "", 0, false);
    ApplyEffectPlayTimed(&effect, true, c.time);
    EXPECT_EQ(effect.GetPlayState(), PlayState::kPlaying);
    EXPECT_EQ(effect.GetPendingTime().has_value(), c.pending);
    effect.Update(16);
    EXPECT_FLOAT_EQ(effect.GetTime(), c.after_first);
    EXPECT_FALSE(effect.GetPendingTime().has_value());
    effect.Update(16);
    EXPECT_FLOAT_EQ(effect.GetTime(), c.after_second);
    // Stopping ignores the time passed along: 40 is given, yet nothing is pending afterwards.
    ApplyEffectPlayTimed(&effect, false, 40);
    EXPECT_EQ(effect.GetPlayState(), PlayState::kStopped);
    EXPECT_FALSE(effect.GetPendingTime().has_value());
  }
}

TEST_F(AccessorTest, AnInactiveEntityKeepsItsPendingTimeForItsNextUpdate) {
  CEffectEntity effect(manager, "effect", "", 0, false);
  ApplyEffectPlay(&effect, true);
  effect.SetPendingTime(25);
  effect.SetActive(false);
  // An update while inactive neither moves the time nor uses up the pending 25. The next active
  // update then advances by 25 alone, not by 25 + 16.
  effect.Update(16);
  EXPECT_EQ(effect.GetTime(), 0.0f);
  effect.SetActive(true);
  effect.Update(16);
  EXPECT_EQ(effect.GetTime(), 25.0f);
}

// A text with n separators gives n + 1 pieces, so "a;b;" has three, the last one empty. The empty
// text is the exception and gives no piece at all, not one empty piece.
TEST(SplitActionListTest, EveryPieceStaysEvenAnEmptyLastOne) {
  using Names = std::vector<std::string>;
  const struct {
    const char* text;
    Names names;
  } cases[] = {
      {"", {}},          {"a", {"a"}},    {"a;b;c", {"a", "b", "c"}}, {"a;;b", {"a", "", "b"}}, {"a;", {"a", ""}},
      {";a", {"", "a"}}, {";", {"", ""}}, {"a;b;", {"a", "b", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitActionList(c.text), c.names) << '"' << c.text << '"';
}

TEST_F(AccessorTest, AnActionListPlaysItsFirstNameAndQueuesItsSecond) {
  const struct {
    const char* what;
    const char* stored;  // the action played before, looping false; "" for none
    const char* text;
    const char* action;
    bool loop;
    const char* next;
  } cases[] = {
      {"one name", "", "wave", "wave", true, ""},
      {"three names: the third is ignored", "", "wave;idle;far", "wave", true, "idle"},
      {"no names", "idle", "", "idle", false, ""},
      {"the stored action in other letters", "idle", "IDLE;wave", "idle", false, "wave"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto npc = Npc();
    // Playing and committing first makes the stored action the current one on the channel before
    // the list is applied.
    if (*c.stored != '\0') {
      npc->PlayAction(0, c.stored, false, true);
      npc->CommitOperations(true);
    }
    ApplyActionList(npc.get(), c.text);
    EXPECT_STREQ(npc->GetActionName(0), c.action);
    // With nothing stored before, the first name starts looping. If the list is empty or its first
    // name matches the stored action, the stored loop value of false stays. In the "IDLE;wave"
    // case the stored spelling "idle" stays as well.
    EXPECT_EQ(npc->GetActionLoop(0), c.loop);
    EXPECT_STREQ(npc->GetNextActionName(0), c.next);
    EXPECT_EQ(Playing(*npc), c.action);
    // A queued second name is always set to loop, even where the current action doesn't.
    if (*c.next != '\0') {
      EXPECT_TRUE(npc->GetNextActionLoop(0));
    }
  }
}

TEST_F(AccessorTest, ATimedActionAlreadyPlayingDoesNothingAndAnotherStartsItsTimeIn) {
  auto npc = Npc();
  npc->PlayAction(0, "idle", true, true);
  npc->CommitOperations(true);
  ASSERT_EQ(Playing(*npc), "idle");
  npc->Update(100);
  // The name matches the playing action without regard to case, so the 30 is dropped. The update
  // above took 100 ms, and the action time, which is in seconds, stays at 0.1.
  ApplyActionTimed(npc.get(), "IDLE", 30);
  EXPECT_FALSE(npc->GetPendingTime().has_value());
  EXPECT_FLOAT_EQ(npc->GetActionTime(0), 0.1f);  // not restarted
  ApplyActionTimed(npc.get(), "wave", 30);
  EXPECT_EQ(Playing(*npc), "wave");
  EXPECT_TRUE(npc->GetActionLoop(0));  // the stored loop
  // The first update moves wave by the pending 30 ms instead of 16, giving 0.03 s; the second adds
  // its 16 ms, giving 0.046 s.
  npc->Update(16);
  EXPECT_FLOAT_EQ(npc->GetActionTime(0), 0.03f);
  npc->Update(16);
  EXPECT_FLOAT_EQ(npc->GetActionTime(0), 0.046f);
  // The list's timed form sets the time too.
  ApplyActionListTimed(npc.get(), "idle", 5);
  EXPECT_EQ(npc->GetPendingTime(), std::optional<float>(5.0f));
}

TEST_F(AccessorTest, ActionAndActionLoopReplayWithTheStoredOrTheGivenLoop) {
  auto npc = Npc();
  npc->PlayAction(0, "idle", false, true);
  // Only the name changes; the loop value false comes from the PlayAction above.
  ApplyAction(npc.get(), "wave");
  EXPECT_STREQ(npc->GetActionName(0), "wave");
  EXPECT_FALSE(npc->GetActionLoop(0));
  // Replays the stored name with the new loop value, and also queues that same action as its own
  // successor, looping.
  ApplyActionLoop(npc.get(), true);
  EXPECT_STREQ(npc->GetActionName(0), "wave");
  EXPECT_TRUE(npc->GetActionLoop(0));
  EXPECT_STREQ(npc->GetNextActionName(0), "wave");
  EXPECT_TRUE(npc->GetNextActionLoop(0));
  EXPECT_EQ(Playing(*npc), "wave");
}

TEST_F(AccessorTest, AZRotationOf180DegreesIsPiAboutZ) {
  C3DEntity entity(manager, "e", "", 0, false);
  ApplyZRotationDegrees(&entity, 180);
  KOVVec3 angles;
  entity.GetRotation(angles);
  EXPECT_EQ(angles.x, 0.0f);
  EXPECT_EQ(angles.y, 0.0f);
  EXPECT_NEAR(angles.z, 3.14159f, 1e-5);
  const KOVMat4& m = *entity.GetLocation();
  // The first two diagonal elements are the cosine of the angle, -1 at 180 degrees. Pi has no
  // exact float value, hence the tolerance.
  EXPECT_NEAR(m.m[0], -1, 1e-5);  // x turned onto -x
  EXPECT_NEAR(m.m[5], -1, 1e-5);
}

TEST_F(AccessorTest, GlarePropertiesLeaveTheLightAsItWas) {
  ZARO::IPrePassLight* engine_light = renderer()->CreatePrePassLight(1);
  CPrePassLightEntity light(manager, "light", engine_light);
  const KOVColor colour = light.GetColor();
  engine.journal().Clear();
  ApplyLightGlareValue(&light, 12);
  ApplyLightGlareFlag(&light, true);
  ApplyLightGlareText(&light, "glare.dds");
  ApplyLightGlareColor(&light, {1, 0.5f, 0.25f, 0});
  // None of the four setters reached the engine light, as any call on it would have left an entry.
  EXPECT_TRUE(engine.journal().Entries().empty());
  EXPECT_EQ(light.GetColor().g, colour.g);
  // The getter gives opaque black whatever was set. The colour passed in had alpha 0, so an alpha
  // of 1 shows that it wasn't stored.
  const KOVColor glare = GetLightGlareColor(&light);
  EXPECT_EQ(glare.r, 0.0f);
  EXPECT_EQ(glare.g, 0.0f);
  EXPECT_EQ(glare.b, 0.0f);
  EXPECT_EQ(glare.a, 1.0f);
}

}  // namespace
}  // namespace scene_test
