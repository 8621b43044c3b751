// Eye-blink controls: the drawn intervals, when a blink starts and stops
// on channel 1, the switchable teaching control and the pet's action.
#include "scene/eye_blink_control.h"

#include <memory>

#include "engine/skeleton.h"
#include "operation_test_support.h"
#include "os/random.h"
#include "scene/actor.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/skeleton_model_entity.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;

// A seed whose first draw (the interval) is first and whose second (the
// start) makes the control start blinking or not.
unsigned SeedFor(int first, bool startBlinking) {
  // Tries seeds from 0 until both draws fit, so first must be a value that Rand15 can return, 0 to
  // 32767. The search leaves the generator advanced, and callers must seed again with the result.
  for (unsigned seed = 0;; ++seed) {
    os::SeedRand15(seed);
    // The order of the two draws matters: the left one is the interval, the right one the start.
    // 16384 is the middle of the 15-bit range.
    if (os::Rand15() == first && (os::Rand15() >= 16384) == startBlinking) return seed;
  }
}

class EyeBlinkTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    InStore("face.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction blink blink.ani\naction pet_blink blink.ani\n");
    InStore("blink.ani", "action 1\nlength 0.25\nframes 8\n");
    InStore("face.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton face.skl\n");
  }
  std::unique_ptr<CSkeletonModelEntity> Face() {
    auto e = std::make_unique<CSkeletonModelEntity>(manager, "face", "face.chr", 0, false);
    e->BeginLoad(true, 0, 1, nullptr, 0);
    return e;
  }
  // What channel 1 of the entity's model was told, after the last clear.
  Lines Channel1(CSkeletonModelEntity& e) {
    // Filters the journal by the model's name, so calls on other models or other channels are left
    // out.
    return engine.journal().With(State(e.GetSkeletonModel()).name + ".channel1.PlayAction");
  }
  // Builds the line to compare with. An empty action name gives "PlayAction(,0)", which is how the
  // end of a blink shows up in the journal.
  std::string Play(CSkeletonModelEntity& e, const char* action) {
    return State(e.GetSkeletonModel()).name + ".channel1.PlayAction(" + action + ",0)";
  }
};

TEST_F(EyeBlinkTest, TheIntervalLiesFromTheLowBoundUpToJustBelowTheHighOne) {
  const struct {
    int draw;
    float interval;
  } cases[] = {{0, 4000.5f}, {32767, 4000.5f + 32767.0f / 32768.0f * 2000.0f}};
  // A draw of 0 gives 4000.5 exactly. The highest draw, 32767, adds about 1999.94 and gives about
  // 6000.44, so the upper bound of 6000.5 is never reached.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    // The constructor draws from the generator, so the seeding has to come directly before it.
    os::SeedRand15(SeedFor(c.draw, false));
    AvatarEyeBlinkControl control(nullptr, nullptr);
    EXPECT_FLOAT_EQ(control.GetInterval(), c.interval);
    EXPECT_LT(control.GetInterval(), 6000.5f);
    ASSERT_FALSE(control.IsBlinking());
    control.update(c.interval - 0.25f);
    // An update of no length shows that the control is still a quarter short of its interval, and
    // not merely one update late. The next 0.25 completes it, and the elapsed time starts again at
    // 0.
    control.update(0);
    EXPECT_FALSE(control.IsBlinking());
    control.update(0.25f);
    EXPECT_TRUE(control.IsBlinking());
    EXPECT_EQ(control.GetElapsed(), 0);
    // Without a skeleton model the blink has played its length at once.
    control.update(0);
    EXPECT_FALSE(control.IsBlinking());
  }
}

TEST_F(EyeBlinkTest, ABlinkPlaysOnChannelOneUntilItHasPlayedItsLength) {
  auto face = Face();
  ASSERT_NE(face->GetSkeletonModel(), nullptr);
  ZARO::IActionChannel* channel = face->GetSkeletonModel()->GetChannel(1);
  for (const bool startBlinking : {false, true}) {
    SCOPED_TRACE(startBlinking ? "starting with a blink" : "starting open");
    engine.journal().Clear();
    os::SeedRand15(SeedFor(100, startBlinking));
    AvatarEyeBlinkControl control(nullptr, face.get());
    // The constructor already speaks to the channel: it plays the blink at once or, when starting
    // open, the empty action.
    EXPECT_EQ(Channel1(*face), Lines{Play(*face, startBlinking ? "blink" : "")});
    if (!startBlinking) {
      control.update(control.GetInterval());
      EXPECT_EQ(Channel1(*face).back(), Play(*face, "blink"));
    }
    ASSERT_TRUE(control.IsBlinking());
    engine.journal().Clear();
    const float first = control.GetInterval();
    control.update(16);  // the channel stands at 0 of 0.25 s
    EXPECT_TRUE(control.IsBlinking());
    // The end of a blink depends on where the channel stands, not on the time passed to update.
    // Nothing advances the channel here, so the test moves it to its end itself.
    channel->SetTime(channel->GetLength());
    // Ending a blink draws the next interval, so the seed is set just before that update. Draw 0
    // gives 4000.5, where the first interval, from draw 100, was about 4006.6.
    os::SeedRand15(SeedFor(0, false));
    control.update(16);
    EXPECT_FALSE(control.IsBlinking());
    EXPECT_EQ(Channel1(*face), Lines{Play(*face, "")});
    EXPECT_FLOAT_EQ(control.GetInterval(), 4000.5f);
    EXPECT_NE(control.GetInterval(), first);
  }
}

TEST_F(EyeBlinkTest, ATeachingControlStandsStillWhileDisabledAndGoesOnFromItsTime) {
  auto face = Face();
  os::SeedRand15(SeedFor(0, false));
  TeachAvatarEyeBlinkControl control(nullptr, face.get());
  EXPECT_EQ(control.getName(), std::string("TUIAvatarEyeActionControl"));
  EXPECT_TRUE(control.IsEnabled());
  control.update(1000);
  control.SetEnabled(false);
  engine.journal().Clear();
  // Far longer than the interval of 4000.5, yet the elapsed time stays at 1000. After enabling,
  // 1000 + 3000 is still 0.5 short, and the last update of 0.5 starts the blink.
  control.update(10000);
  EXPECT_TRUE(Channel1(*face).empty());
  EXPECT_FALSE(control.IsBlinking());
  EXPECT_EQ(control.GetElapsed(), 1000);
  control.SetEnabled(true);
  control.update(3000);
  EXPECT_FALSE(control.IsBlinking());
  control.update(0.5f);
  EXPECT_TRUE(control.IsBlinking());
  EXPECT_EQ(Channel1(*face), Lines{Play(*face, "blink")});
}

TEST_F(EyeBlinkTest, APetBlinksByItsEntitysKindAndKeepsItsFirstActor) {
  auto face = Face();
  CAvatarSkeletonModelEntity pet(manager, "pet", false, 0);
  Actor first(nullptr, "first");
  Actor second(nullptr, "second");

  os::SeedRand15(SeedFor(0, false));
  SkeletonModelEyeBlinkActionControl control(&first, &pet);
  EXPECT_EQ(control.getName(), std::string("eye_blink_control"));
  EXPECT_EQ(control.getActionName(), std::string("pet_blink"));
  // Each SetEntity chooses the action name anew from the kind of entity: "pet_blink" for the pet,
  // "blink" for the plain skeleton entity. A name set by hand, such as "wink", lasts only until
  // the next SetEntity.
  control.SetEntity(face.get());
  EXPECT_EQ(control.getActionName(), std::string("blink"));
  engine.journal().Clear();
  // The interval drawn in the constructor still holds after the change of entity, and the blink
  // goes to the new entity's model.
  control.update(4000.5f);
  EXPECT_EQ(Channel1(*face), Lines{Play(*face, "blink")});
  control.setActionName("wink");
  EXPECT_EQ(control.getActionName(), std::string("wink"));
  control.SetEntity(&pet);
  EXPECT_EQ(control.getActionName(), std::string("pet_blink"));

  AvatarEyeBlinkControl avatar(&first, face.get());
  for (IActorControl* c : {static_cast<IActorControl*>(&control), static_cast<IActorControl*>(&avatar)}) {
    // The actor given to the constructor stays; a later setActor with another one has no effect on
    // either control.
    c->setActor(&second);
    EXPECT_EQ(c->getActor(), &first);
    EXPECT_FALSE(c->isExclusive());
  }
}

}  // namespace
}  // namespace scene_test
