// The change-reset control and its scale listener, the follow-effect
// holder and the controllers' base: what is recorded, when it comes back,
// and which actors bind.
#include "actor/change_reset_control.h"

#include <memory>

#include "actor/action_period_listener_factory.h"
#include "actor/avatar_controls.h"
#include "actor_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

class ResetTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    actor = std::make_unique<CHumanActorEx>(owner.get(), "dancer");
    control = new CActorChangeResetControl(actor.get());
    ASSERT_TRUE(actor->AddControl(control));
  }
  void TearDown() override {
    actor.reset();
    ActorTest::TearDown();
  }
  // As the avatar adds one: made by the factory, its id its kind.
  CActorChangeScaleResetListener* AddScaleListener() {
    IActorChangeResetListener* listener = CActorChangeResetListenerFactory().createListener(1);
    listener->setId(listener->getKind());
    control->addResetListener(listener);
    return static_cast<CActorChangeScaleResetListener*>(listener);
  }
  // The plain actor's setters: the avatar's own record into the listener.
  void Scale(float s, float offset) {
    const KOVVec3 scale{s, s, s};
    actor->Actor::SetScale(&scale);
    actor->Actor::SetZOffset(offset);
  }
  float ScaleX() {
    KOVVec3 out;
    actor->GetScale(&out);
    return out.x;
  }

  std::unique_ptr<CHumanActorEx> actor;
  CActorChangeResetControl* control = nullptr;  // the actor's
};

TEST_F(ResetTest, AnArmedListenerPutsBackWhatItRecorded) {
  Scale(2.0f, 0.5f);
  CActorChangeScaleResetListener* listener = AddScaleListener();
  EXPECT_EQ(listener->getHumanActor(), actor.get());
  EXPECT_EQ(listener->getId(), 1);
  EXPECT_FLOAT_EQ(listener->getSavedScale().y, 2.0f);
  EXPECT_FLOAT_EQ(listener->getSavedOffset(), 0.5f);

  // Disarmed: nothing comes back, and the listener stays.
  Scale(3.0f, 1.0f);
  listener->reset();
  EXPECT_FLOAT_EQ(ScaleX(), 3.0f);
  EXPECT_EQ(control->findListener(1), listener);

  control->setArmed(1, true);
  EXPECT_TRUE(listener->isArmed());
  control->setArmed(7, false);  // no listener of that id
  EXPECT_TRUE(listener->isArmed());
  control->resetAndRemove(7);
  EXPECT_EQ(control->findListener(1), listener);
  control->resetAndRemove(1);
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(actor->GetZOffset(), 0.5f);
  EXPECT_EQ(control->findListener(1), nullptr);
}

TEST_F(ResetTest, ASecondListenerFiresTheFirstBeforeItRecords) {
  Scale(2.0f, 0.5f);
  AddScaleListener();
  Scale(3.0f, 1.0f);
  control->setArmed(1, true);
  CActorChangeScaleResetListener* second = AddScaleListener();
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f) << "the first restored its state";
  EXPECT_FLOAT_EQ(second->getSavedScale().x, 2.0f);
  EXPECT_FLOAT_EQ(second->getSavedOffset(), 0.5f);
  EXPECT_FALSE(second->isArmed());
  EXPECT_EQ(control->findListener(1), second);
  control->addResetListener(nullptr);
  EXPECT_EQ(control->findListener(1), second);
}

TEST_F(ResetTest, WhichActorsBind) {
  // The control keeps its first actor; the scale listener binds humans only.
  CSkeletonActorEx pet(owner.get(), "pet");
  control->setActor(&pet);
  EXPECT_EQ(control->getActor(), actor.get());
  CActorChangeScaleResetListener listener;
  listener.setActor(&pet);
  EXPECT_EQ(listener.getHumanActor(), nullptr);
  listener.setArmed(true);
  listener.reset();  // without an actor: only disarmed
  EXPECT_FALSE(listener.isArmed());

  // The controllers' base always rebinds, and a pet binds null.
  struct Controller final : AvatarControlBaseEx {
    Controller() : AvatarControlBaseEx("controller") {}
    void update(float) override {}
  } controller;
  controller.setActor(actor.get());
  EXPECT_EQ(controller.getActor(), actor.get());
  controller.setActor(&pet);
  EXPECT_EQ(controller.getActor(), nullptr);
  EXPECT_FALSE(controller.isExclusive());

  // The follow-effect holder binds nothing and keeps its variant.
  CAvatarChangeFollowEffectControl follow(3);
  follow.setActor(actor.get());
  EXPECT_EQ(follow.getActor(), nullptr);
  EXPECT_STREQ(follow.getName(), "cavatarchangefolloweffectcontrolname");
  EXPECT_EQ(follow.getVariant(), 3);
}

}  // namespace
}  // namespace actor_test
