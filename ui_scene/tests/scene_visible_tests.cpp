// The scene's visibility: requests held back by locks until their actors
// have loaded, pet locks behind avatar locks, pending avatars, the avatar
// that its own periods hold hidden, and the timed show/hide cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "corekit/stand_in.h"
#include "os/tick.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "ui_scene/tests/scene_test_support.h"

namespace KOV_CLIENT {
namespace {

using Lines = std::vector<std::string>;

// Actors whose entities count as loaded when the test says so.
class LoadingAvatar final : public TUIAvatarActorEx {
 public:
  LoadingAvatar(ActorManager* owner, const char* name, HostUI* host)
      : TUIAvatarActorEx(owner, name, AvatarActorDesc{}, host, nullptr, nullptr, false) {}
  // The flag alone decides, so a test can hold a lock open or let it end without loading an
  // entity. The int pointer is left unwritten.
  bool IsAllEntitiesLoaded(int*) override { return loaded; }
  bool loaded = false;
};

class LoadingPet final : public TUIPetActorEx {
 public:
  LoadingPet(ActorManager* owner, const char* name, HostUI* host) : TUIPetActorEx(owner, name, false, host, nullptr) {}
  bool IsAllEntitiesLoaded(int*) override { return loaded; }
  bool loaded = false;
};

// A kind-0 listener that holds its avatar hidden and hears the play state.
class HoldingListener final : public ActionPeriodSkeBaseListener {
 public:
  // Both fields are set here because no action period runs in these tests. The listener counts as
  // handled from the moment it is added and stays so until the avatar goes.
  explicit HoldingListener(Lines* heard) : m_heard(heard) {
    m_kind = action_period_kind::kVisible;
    m_handled = true;
  }
  void onPlayStateChanged(bool playing) override { m_heard->push_back(playing ? "playing" : "stopped"); }

 private:
  Lines* m_heard;
};

// Only records the pointers it is handed and frees nothing, so a test can pass the address of a
// local variable as a handle.
class Handles final : public IPendingHandleOwner {
 public:
  void ReleaseHandle(void* handle) override { released.push_back(handle); }
  std::vector<void*> released;
};

class SceneVisibleTest : public scene_test::InitialisedScene {
 protected:
  // The scene goes first, while the manual clock of a cycle test is still in force. The real clock
  // then comes back for later tests, since the choice of clock outlives the fixture.
  void TearDown() override {
    scene_test::InitialisedScene::TearDown();
    os::UseRealClock();
  }
  LoadingAvatar* Avatar(const char* name) { return AddTo<LoadingAvatar>(scene->GetAvatarManager(), name); }
  LoadingPet* Pet(const char* name) { return AddTo<LoadingPet>(scene->GetPetManager(), name); }
};

TEST_F(SceneVisibleTest, AShowWaitsForTheLockAndAHideIsAppliedAtOnceAndStays) {
  corekit::LogCapture log;
  LoadingAvatar* shown = Avatar("shown");
  LoadingAvatar* hidden = Avatar("hidden");
  // Hidden before the lock exists, so a show that slipped past the lock would be noticed below.
  scene->SetAvatarVisible("shown", false);
  // The second argument picks the list: 0 puts the lock in m_avatarLockers, 1 in m_petLockers.
  scene->AddVisibleLocker({"shown", "hidden"}, 0);
  EXPECT_TRUE(scene->FindVisibleLockerByName("shown"));
  EXPECT_FALSE(scene->FindVisibleLockerByName("other"));

  scene->SetAvatarVisible("shown", true);
  EXPECT_FALSE(shown->IsVisible());
  EXPECT_EQ(log.Texts(), (Lines{"$HI_CYAN$[TUIScene] ApplyAvatarVisible FindVisibleLockerByName shown"}));
  // Unlike the show above, a hide takes effect under the lock. It is also remembered: when the
  // lock ends, this avatar stays hidden, while one without a request would be shown.
  scene->SetAvatarVisible("hidden", false);
  EXPECT_FALSE(hidden->IsVisible());

  // Half loaded, the lock stays.
  shown->loaded = true;
  scene->UpdateVisibleLockers();
  EXPECT_FALSE(shown->IsVisible());
  ASSERT_EQ(scene->m_avatarLockers.size(), 1u);

  hidden->loaded = true;
  scene->UpdateVisibleLockers();
  EXPECT_TRUE(scene->m_avatarLockers.empty());
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_FALSE(hidden->IsVisible());
}

TEST_F(SceneVisibleTest, ALockWithoutRequestsShowsItsActorsAndPetLocksWaitForEveryAvatarLock) {
  LoadingAvatar* girl = Avatar("girl");
  LoadingPet* cat = Pet("cat");
  scene->ApplyAvatarVisible("girl", false);
  scene->ApplyPetVisible("cat", false);
  // The pet's lock is added before the avatar's, so the wait checked below does not come from the
  // order of adding.
  scene->AddVisibleLocker({"cat"}, 1);
  scene->AddVisibleLocker({"girl"}, 0);
  cat->loaded = true;
  scene->UpdateVisibleLockers();
  EXPECT_FALSE(cat->IsVisible());
  EXPECT_EQ(scene->m_petLockers.size(), 1u);

  // The avatar's lock ends first; the pet's then ends in the same pass.
  girl->loaded = true;
  // Avatar locks must be worked through before pet locks within one call. In the reverse order the
  // cat would need a second pass.
  scene->UpdateVisibleLockers();
  EXPECT_TRUE(girl->IsVisible());
  EXPECT_TRUE(cat->IsVisible());
  EXPECT_TRUE(scene->m_petLockers.empty());

  // A lock over names no actor has, or over none, ends at once.
  scene->AddVisibleLocker({"nobody"}, 0);
  scene->AddVisibleLocker({}, 1);
  scene->UpdateVisibleLockers();
  EXPECT_TRUE(scene->m_avatarLockers.empty());
  EXPECT_TRUE(scene->m_petLockers.empty());
}

TEST_F(SceneVisibleTest, APendingAvatarKeepsItsLockAndItsHandleGoesBackToItsOwner) {
  LoadingAvatar* girl = Avatar("girl");
  // Loaded from the start, so being pending is the one thing that keeps the lock in the list
  // below.
  girl->loaded = true;
  Handles owner;
  int handle = 0;
  scene->SetAvatarPending("girl", true, &handle, &owner);
  EXPECT_TRUE(scene->IsAvatarPending("girl"));
  EXPECT_FALSE(scene->IsAvatarPending("other"));
  scene->ApplyAvatarVisible("girl", false);
  scene->AddVisibleLocker({"girl"}, 0);
  scene->UpdateVisibleLockers();
  EXPECT_EQ(scene->m_avatarLockers.size(), 1u);

  scene->ClearPendingAvatars();
  // Equality with a list of one also proves that the handle is given back once, not twice.
  EXPECT_EQ(owner.released, (std::vector<void*>{&handle}));
  EXPECT_TRUE(scene->m_pendingAvatars.empty());
  scene->UpdateVisibleLockers();
  EXPECT_TRUE(scene->m_avatarLockers.empty());
  EXPECT_TRUE(girl->IsVisible());
}

TEST_F(SceneVisibleTest, AnAvatarItsPeriodsHoldHiddenStaysHiddenAndThePeriodsHearTheRequests) {
  LoadingAvatar* girl = Avatar("girl");
  Lines heard;
  girl->addActionPeriodListener(new HoldingListener(&heard));
  scene->SetAvatarVisible("girl", false);
  EXPECT_FALSE(girl->IsVisible());
  scene->SetAvatarVisible("girl", true);
  EXPECT_FALSE(girl->IsVisible());
  // One entry for two requests: the refused show must not tell the listener "playing".
  EXPECT_EQ(heard, (Lines{"stopped"}));

  // Without a handled kind-0 listener the show goes through and is heard.
  Avatar("boy");
  scene->ApplyAvatarVisible("boy", false);
  // The request for all avatars obeys the same hold as one by name: the boy appears, the girl does
  // not.
  scene->SetAllAvatarsVisible(true);
  EXPECT_TRUE(scene->FindAvatarActor("boy")->IsVisible());
  EXPECT_FALSE(girl->IsVisible());
}

TEST_F(SceneVisibleTest, APetRequestIsLoggedAndAPetLockHoldsItsShowSilently) {
  LoadingPet* cat = Pet("cat");
  corekit::LogCapture log;
  scene->SetPetVisible("cat", false);
  scene->AddVisibleLocker({"cat"}, 1);
  scene->SetPetVisible("cat", true);
  scene->SetPetVisible("nobody", true);
  EXPECT_FALSE(cat->IsVisible());
  // The request is logged before its outcome is known, so a held show and a name without an actor
  // leave a line too. The list is compared whole, so an extra line about the lock would fail here.
  EXPECT_EQ(log.Texts(), (Lines{"SetPetVisble : petname = cat false", "SetPetVisble : petname = cat true",
                                "SetPetVisble : petname = nobody true"}));
}

class SceneCycleTest : public SceneVisibleTest {
 protected:
  // Frames of 10 ms through the scene's update until end, the times at
  // which the avatar's visibility changed.
  Lines Run(std::uint32_t end) {
    Lines changes;
    Actor* girl = scene->FindAvatarActor("girl");
    bool visible = girl->IsVisible();
    // The end is included: Run(5600) makes 561 frames and moves the clock 5610 ms. Times in the
    // result start again from 0 on each call, while the cycle carries on from where the last call
    // left it.
    for (std::uint32_t t = 0; t <= end; t += 10) {
      scene->Update(10);
      // Compared after the update and before the clock moves, so a change bears the time of the
      // frame that made it.
      if (girl->IsVisible() != visible) {
        visible = girl->IsVisible();
        changes.push_back((visible ? "shown " : "hidden ") + std::to_string(t));
      }
      os::AdvanceManualClock(10);
    }
    return changes;
  }
  // Returns void because the ASSERT macros leave the function with a plain return.
  void Start(std::vector<std::string> effectsB) {
    scene->ShowWindow(true);
    ASSERT_NE(scene->AddAvatarActor("girl", false, {0, 0, 0}), nullptr);
    // Set before the cycle is configured, so no tick of the real clock can enter the entry. The
    // start is not 0, which keeps clock values apart from the times that Run reports.
    os::UseManualClock(5000);
    AvatarShowHideCycle values;
    values.actorName = "girl";
    values.showDelay = 1000;
    values.fadeTime = 500;
    values.effectsA = {"../resources/art/eff/away.spe"};
    values.effectsB = std::move(effectsB);
    ASSERT_TRUE(scene->ConfigureShowHideCycle(1, values, true));
  }
  bool Wears(const char* effect) {
    auto* girl = dynamic_cast<TUIAvatarActorEx*>(scene->FindAvatarActor("girl"));
    return girl->getDancerEffects()->hasEffect(effect);
  }
};

TEST_F(SceneCycleTest, TheAvatarHidesOneShowDelayAfterTheStartAndReturnsEveryCycle) {
  Start({"../resources/art/eff/flash.spe"});
  // The first hide comes one 10 ms frame after the 1000 ms delay. From then on the avatar is away
  // for 1520 ms and present for 1500 ms, so each change repeats after 3020 ms: 1010 + 3020 = 4030
  // and 2530 + 3020 = 5550.
  const Lines expected{"hidden 1010", "shown 2530", "hidden 4030", "shown 5550"};
  EXPECT_EQ(Run(5600), expected);
  EXPECT_TRUE(Wears("../resources/art/eff/flash.spe"));
  // Read 50 ms after the return at 5550, well inside the 500 ms fade.
  EXPECT_EQ(scene->m_showHideCycles[1].state, 3u);

  // Away, the avatar wears effect A; once back past the fade it is gone.
  EXPECT_EQ(Run(1000 - 10), (Lines{}));
  EXPECT_FALSE(Wears("../resources/art/eff/away.spe"));
  // The two earlier runs took 5610 and 1000 ms, so 440 here is 7050 on the first run's scale,
  // which is 4030 + 3020.
  EXPECT_EQ(Run(450), (Lines{"hidden 440"}));
  EXPECT_TRUE(Wears("../resources/art/eff/away.spe"));
}

TEST_F(SceneCycleTest, WithoutBEffectsTheTimesStayAndAStoppedEntryNeverMoves) {
  Start({});
  // The same times as with a B effect, so an empty list must not shorten or skip a step.
  EXPECT_EQ(Run(5600), (Lines{"hidden 1010", "shown 2530", "hidden 4030", "shown 5550"}));
  EXPECT_FALSE(Wears("../resources/art/eff/flash.spe"));

  // Entry 0 configured but not running, entry 1 stopped halfway.
  scene->m_showHideCycles[1].running = false;
  // Copied after the stop, with the progress that entry 1 has made. Entry 0 is configured from
  // this copy, and the zeros expected below show that configuring drops the progress it is given.
  const AvatarShowHideCycle values = scene->m_showHideCycles[1];
  ASSERT_TRUE(scene->ConfigureShowHideCycle(0, values, false));
  EXPECT_EQ(Run(10000), (Lines{}));
  for (const AvatarShowHideCycle& entry : scene->m_showHideCycles) {
    // Told apart by address, since both entries hold the same actor, times and effects.
    const bool second = &entry == &scene->m_showHideCycles[1];
    EXPECT_EQ(entry.state, second ? values.state : 0u);
    EXPECT_EQ(entry.elapsed, second ? values.elapsed : 0u);
    EXPECT_EQ(entry.lastTick, second ? values.lastTick : 0u);
  }
  // The index is checked: 0 and 1 are accepted above, 2 is refused.
  EXPECT_FALSE(scene->ConfigureShowHideCycle(2, values, true));
}

}  // namespace
}  // namespace KOV_CLIENT
