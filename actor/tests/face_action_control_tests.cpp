// The face-action control: when a face action plays and stops, on which
// channel, with which effects, and the counters' whole units.
#include "actor/face_action_control.h"

#include <memory>

#include "actor_test_support.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/effect_entity.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

constexpr const char* kFaceEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";

// An avatar with its dancer effects, as the UI avatar makes them.
class Dancer final : public CHumanActorEx {
 public:
  using CHumanActorEx::CHumanActorEx;
  void GiveEffects(DancerEffectsMng* effects) { m_dancerEffects = effects; }
};

class FaceTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    actor = std::make_unique<Dancer>(owner.get(), "dancer");
    entity = GiveEntity(*actor);
    actor->GiveEffects(new DancerEffectsMng(nullptr, resMng, entity, nullptr, 0, nullptr));
    control = new CAvatarFaceActionControl(entity, actor.get());
    ASSERT_TRUE(actor->AddControl(control));
  }
  void TearDown() override {
    actor.reset();
    resMng->GetRenderSystem()->Shutdown();
    ActorTest::TearDown();
  }
  void Configure(const char* action, std::int32_t duration, std::int32_t interval) {
    control->setConfig({action, {kFaceEffect, "", kFaceEffect}, duration});
    control->setInterval(interval);
  }
  std::string Channel1() {
    const char* name = entity->GetActionName(kFaceActionChannel);
    return name != nullptr ? name : "";
  }

  std::unique_ptr<Dancer> actor;
  CSkeletonModelEntity* entity = nullptr;
  CAvatarFaceActionControl* control = nullptr;  // the actor's
};

TEST_F(FaceTest, AConfigurationThatCannotPlayNeverStarts) {
  const struct {
    const char* what;
    const char* action;
    std::int32_t duration;
  } cases[] = {{"duration 0", "wave", 0}, {"negative duration", "wave", -5}, {"no face action", "", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Configure(c.action, c.duration, 0);
    for (int i = 0; i < 5; ++i) control->update(50.0f);
    EXPECT_FALSE(control->isPlaying());
    EXPECT_EQ(control->getElapsed(), 0);
  }
  // Without an actor bound nothing moves either.
  CAvatarFaceActionControl loose(entity, nullptr);
  loose.setConfig({"wave", {}, 100});
  loose.update(50.0f);
  EXPECT_FALSE(loose.isPlaying());
}

TEST_F(FaceTest, TheFaceActionAlternatesWithItsWait) {
  Configure("wave", 100, 30);
  control->update(30.0f);
  EXPECT_FALSE(control->isPlaying()) << "the wait must exceed the interval";
  control->update(1.0f);
  ASSERT_TRUE(control->isPlaying());
  EXPECT_EQ(Channel1(), "wave");
  EXPECT_EQ(control->getRemaining(), 100);
  EXPECT_EQ(control->getElapsed(), 0);
  control->update(99.9f);
  EXPECT_EQ(control->getRemaining(), 0) << "100 - 99.9 truncates to 0";
  EXPECT_FALSE(control->isPlaying());
  EXPECT_EQ(Channel1(), "");

  // Frame times below 1 never advance the wait.
  for (int i = 0; i < 100; ++i) control->update(0.9f);
  EXPECT_EQ(control->getElapsed(), 0);

  // Interval 0: the next face action starts on the first whole unit.
  control->setInterval(0);
  control->update(1.0f);
  EXPECT_TRUE(control->isPlaying());
  // Counting down, a truncated 99.5 is 99: every short frame takes a unit.
  for (int i = 0; i < 10; ++i) control->update(0.5f);
  EXPECT_EQ(control->getRemaining(), 90);

  // Stopped from outside: the action ends, the counters are zeroed.
  control->stopFaceAction();
  EXPECT_FALSE(control->isPlaying());
  EXPECT_EQ(Channel1(), "");
}

TEST_F(FaceTest, TheEffectsShowInTheirGroupWhileTheFaceActionPlays) {
  DancerEffectsMng* effects = actor->getDancerEffects();
  ASSERT_NE(effects, nullptr);
  Configure("wave", 100, 0);
  control->update(1.0f);
  ASSERT_TRUE(control->isPlaying());
  // The empty name is skipped; the same name twice keeps one effect.
  ASSERT_EQ(effects->getEffects().size(), 1u);
  EXPECT_EQ(effects->getGroups().at(kFaceEffect), kFaceActionGroup);
  const DancerEffectRecord& record = effects->getEffects().begin()->second;
  EXPECT_LT(record.lifetime, 0.0f);
  EXPECT_EQ(record.excludeFromPass, 1);
  control->update(100.0f);
  EXPECT_TRUE(effects->getEffects().empty());
}

}  // namespace
}  // namespace actor_test
