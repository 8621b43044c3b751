// The scene's actors: adding them, their actions and idle actions, the seat
// actions and their timer, turning and tilting, the chair's removal and the
// controller signals the scene passes on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/action_script_helper.h"
#include "actor/chair_actor.h"
#include "actor/chr_actor.h"
#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "actor/ui_pet_controller.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "core/stream/stream_buf.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/scene_test_support.h"

namespace KOV_CLIENT {
namespace {

using Lines = std::vector<std::string>;
using scene_test::SignalBytes;

// A seat's character: the actions it is told to play and what its effect
// manager is asked.
class RecordingEffects final : public DancerEffectsMng {
 public:
  // Only the target is passed to the base. The two overrides record their calls without forwarding
  // them, so no effect is created.
  RecordingEffects(CModelEntity* target, Lines* calls)
      : DancerEffectsMng(nullptr, nullptr, target, nullptr, 0, nullptr), m_calls(calls) {}
  // Writes the file, the group or "-" for null, the lifetime cut to a whole number, and four flags
  // as digits. "add glow.spe seat_effect_seat -1 0011" has inScene and allowRaise off,
  // excludeFromPass and creationFlag on. The unnamed floats are not recorded, so no test here
  // checks them.
  void addEffect(const char* file, const char* group, float lifetime, float, float, float, const char*, bool inScene,
                 bool allowRaise, bool excludeFromPass, bool creationFlag, float, float, float) override {
    m_calls->push_back(std::string("add ") + file + " " + (group != nullptr ? group : "-") + " " +
                       std::to_string(static_cast<int>(lifetime)) + " " + std::to_string(inScene) +
                       std::to_string(allowRaise) + std::to_string(excludeFromPass) + std::to_string(creationFlag));
  }
  // Unlike in addEffect, the group must not be null here: it is appended to a string directly.
  void removeEffectGroup(const char* group) override { m_calls->push_back(std::string("remove ") + group); }

 private:
  // Borrowed from the fixture and shared with the character, so plays and effects stand in one
  // list in the order they were made.
  Lines* m_calls;
};

// Plays nothing: it records each action and puts the recording effect manager in the place where
// the base class looks for its own.
class SeatCharacter final : public CChrActor {
 public:
  SeatCharacter(ActorManager* owner, const char* name, Lines* calls)
      : CChrActor(owner, name), m_calls(calls), m_target(nullptr, "seat_model", "", 0, false) {
    m_dancerEffects = new RecordingEffects(&m_target, calls);
  }
  // The effects hold a pointer to m_target, so they go before the members do. The null keeps the
  // base destructor, which runs later, from meeting a deleted manager.
  ~SeatCharacter() override {
    delete m_dancerEffects;
    m_dancerEffects = nullptr;
  }
  // The digits are loop, allowSync and apply: "play 0 sit 011" is channel 0, not looping, with the
  // other two on.
  void playAction(int channel, const char* name, bool loop, bool allowSync, bool apply) override {
    m_calls->push_back("play " + std::to_string(channel) + " " + name + " " + std::to_string(loop) +
                       std::to_string(allowSync) + std::to_string(apply));
  }

 private:
  Lines* m_calls;
  CModelEntity m_target;
};

// The bytes the scene's stream writer makes of these texts.
template <class... Texts>
std::string Written(const Texts&... texts) {
  CDynamicStreamBuf buffer;
  {
    // The inner block ends the stream before the buffer is read, so whatever it writes on closing
    // is included.
    COStream out(buffer);
    (out << ... << texts);
  }
  // Built with an explicit size, since the written bytes may contain zeros that would cut a plain
  // C string short.
  return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

KOVVec3 TranslationOf(const KOVMat4& m) { return m.GetTranslation(); }

class SceneActorsTest : public scene_test::InitialisedScene {
 protected:
  // A failed EXPECT does not stop the test, so null can come back; tests that depend on the actor
  // assert it themselves.
  TUIAvatarActorEx* Avatar(const char* name = "girl", KOVVec3 at = {0, 0, 0}) {
    TUIAvatarActorEx* avatar = scene->AddAvatarActor(name, false, at);
    EXPECT_NE(avatar, nullptr) << name;
    return avatar;
  }
  // Goes into the avatar manager directly, because the scene's own AddAvatarActor makes avatars
  // and not this recording type. The manager holds it from then on and the test does not delete
  // it.
  SeatCharacter* Seat(const char* name = "seat") {
    auto* seat = new SeatCharacter(scene->GetAvatarManager(), name, &calls);
    EXPECT_TRUE(scene->GetAvatarManager()->AddActor(seat));
    return seat;
  }
  // Reads the actor's world matrix, so it shows what reached the actor and not merely what the
  // scene stored.
  KOVVec3 EulerOf(Actor* actor) { return QuatToEulerDegrees(actor->GetWorldMatrix()->GetRotation()); }

  Lines calls;
};

TEST_F(SceneActorsTest, AddingNeedsTheManagersAndPlacesTheActor) {
  // Never initialised, so it has no managers: adding and finding must both answer null.
  TUIScene bare;
  EXPECT_EQ(bare.AddAvatarActor("girl", false, {0, 0, 0}), nullptr);
  EXPECT_EQ(bare.AddPetActor("cat", false, {0, 0, 0}), nullptr);
  EXPECT_EQ(bare.FindAvatarActor("girl"), nullptr);
  EXPECT_EQ(bare.FindChairActor(), nullptr);

  TUIAvatarActorEx* girl = Avatar("girl", {1, 2, 3});
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(scene->FindAvatarActor("girl"), girl);
  EXPECT_EQ(girl->getOwnerScene(), scene.get());
  EXPECT_EQ(girl->getCustomTextManager(), scene->m_pCustomTextMgr);
  EXPECT_EQ(girl->getHostUI(), ui);
  // The one position is kept in the actor, in m_avatarPos and in two matrices. 1, 2 and 3 differ,
  // so a mixed-up axis would show.
  EXPECT_EQ(girl->getBasePosition().y, 2.0f);
  EXPECT_EQ(scene->m_avatarPos.z, 3.0f);
  EXPECT_EQ(TranslationOf(scene->m_avatarMatrix).x, 1.0f);
  EXPECT_EQ(TranslationOf(scene->m_avatarOriginMatrix).y, 2.0f);
  // A taken name adds nothing (and leaks nothing).
  EXPECT_EQ(scene->AddAvatarActor("girl", true, {0, 0, 0}), nullptr);
  EXPECT_EQ(scene->FindAvatarActor("girl"), girl);

  TUIPetActorEx* cat = scene->AddPetActor("cat", false, {4, 5, 6});
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(scene->FindPetActor("cat"), cat);
  EXPECT_TRUE(cat->isFemale());  // the flag's negation
  EXPECT_EQ(cat->getLevelEntity(), scene->GetPetManager()->GetSharedValue());
  EXPECT_EQ(scene->m_petPos.x, 4.0f);
  EXPECT_EQ(scene->AddPetActor("cat", false, {0, 0, 0}), nullptr);
}

TEST_F(SceneActorsTest, AnActionPlaysWithTheFlagsSwappedAndGuardsTheNextLongFrames) {
  TUIAvatarActorEx* girl = Avatar();
  TUIActorControllerEx* controller = girl->getActorController("girl");
  ASSERT_NE(controller, nullptr);
  // An unknown avatar must leave the guard at 0; only an action that is really passed on raises it
  // to 2.
  scene->PlayAvatarAction("nobody", "wave", true, true);
  EXPECT_EQ(scene->m_longFrameGuard, 0);

  // b is the loop flag: unswapped, the action would end at once (no entity gives it a length).
  scene->PlayAvatarAction("girl", "wave", false, true);
  EXPECT_EQ(controller->getCurrentAction(), "wave");
  EXPECT_TRUE(controller->isCurrentLoop());
  EXPECT_EQ(scene->m_longFrameGuard, 2);

  scene->AddAvatarEffects("girl", {"../resources/art/eff/a.spe", "../resources/art/eff/b.spe"});
  const DancerEffectRecords& effects = girl->getDancerEffects()->getEffects();
  EXPECT_EQ(effects.size(), 2u);
  EXPECT_NE(effects.find("../resources/art/eff/b.spe"), effects.end());

  scene->SetAvatarIdleAction("girl", "stand");
  // An avatar's idle action is only stored in its controller here, while the plain character below
  // is told to play it at once.
  EXPECT_EQ(controller->idleAction, "stand");
  SeatCharacter* seat = Seat();
  scene->SetAvatarIdleAction("seat", "sit_idle");
  EXPECT_EQ(calls, (Lines{"play 0 sit_idle 011"}));
  (void)seat;

  TUIPetActorEx* cat = scene->AddPetActor("cat", false, {0, 0, 0});
  ASSERT_NE(cat, nullptr);
  scene->SetPetIdleAction("cat", "pet_idle");
  EXPECT_EQ(cat->getController()->idleAction, "pet_idle");
}

TEST_F(SceneActorsTest, TheFollowUpSeatActionRepeatsOncePerItsPeriod) {
  Avatar();
  Seat();
  scene->PlaySeatAction("girl", "sit", 3000, {"ring.spe"});  // no character: nothing
  // A period of 0 and a null action name are each refused before the seat is told anything.
  scene->PlaySeatAction("seat", "sit", 0, {});
  scene->PlaySeatAction("seat", nullptr, 3000, {});
  EXPECT_TRUE(calls.empty());

  // An empty effect list only clears the seat group.
  scene->PlaySeatAction("seat", "sit", 3000, {});
  // The effect group is named after the actor, "seat_effect_" and then "seat", so clearing it
  // leaves other seats' effects alone.
  EXPECT_EQ(calls, (Lines{"play 0 sit 011", "remove seat_effect_seat"}));
  scene->SetNextSeatAction("seat", "sit_loop", 3000, {"glow.spe", "unused.spe"});
  calls.clear();
  Lines plays;
  // Nine steps of 1000 against a period of 3000: the follow-up is due at steps 3, 6 and 9. The
  // step number in front of each call shows when it came, not just how often.
  for (int step = 1; step <= 9; ++step) {
    scene->StepScene(1000, 1);
    for (const std::string& call : calls) plays.push_back(std::to_string(step) + ": " + call);
    calls.clear();
  }
  // Each round plays the action, clears the group and only then adds the effect; added earlier, it
  // would be removed again. Only the first file of the list is used, so unused.spe never appears.
  const Lines followUp = {"play 0 sit_loop 011", "remove seat_effect_seat", "add glow.spe seat_effect_seat -1 0011"};
  Lines expected;
  for (int step : {3, 6, 9})
    for (const std::string& call : followUp) expected.push_back(std::to_string(step) + ": " + call);
  EXPECT_EQ(plays, expected);
  EXPECT_EQ(scene->m_curSeatAction, "sit_loop");
}

// The rows build on each other. From 20, a tilt of 30 would give 50 and is refused; 20 gives 40;
// 10 more would again be 50; -60 gives -20; -10 would be -30 and is refused. A refused tilt is
// dropped whole, not cut to the bound.
TEST_F(SceneActorsTest, ATiltBeyondItsBoundsIsIgnored) {
  TUIAvatarActorEx* girl = Avatar();
  const KOVMat4 leaning = KOVMat4::Compose({1, 1, 1}, EulerDegreesToQuat({0, 0, 20}), {0, 0, 0});
  girl->UpdateTransform(&leaning);
  ASSERT_NEAR(EulerOf(girl).z, 20.0f, 0.01f);
  const struct {
    float tilt;
    float after;  // the third Euler angle
  } cases[] = {{30, 20}, {20, 40}, {10, 40}, {-60, -20}, {-10, -20}};
  for (const auto& c : cases) {
    scene->TiltAvatar("girl", c.tilt);
    EXPECT_NEAR(EulerOf(girl).z, c.after, 0.01f) << c.tilt;
  }
  scene->m_lockTilt = true;
  // -20 and 10 make -10, well inside the bounds, so only the lock can have stopped it.
  scene->TiltAvatar("girl", 10);
  EXPECT_NEAR(EulerOf(girl).z, -20.0f, 0.01f);
}

// In the second row the avatar at (1, 0, 0) lies (0.5, -0.9, 0) from the pivot. A quarter turn
// makes that (-0.9, -0.5, 0), and adding the pivot gives (-0.4, 0.4, 0). An offset as small as
// 0.0005 counts as none.
TEST_F(SceneActorsTest, AFixedSeatAvatarTurnsAboutItsOwnFrameOrAboutTheSidePivot) {
  scene->m_fixSeatMode = true;
  TUIAvatarActorEx* girl = Avatar("girl", {1, 0, 0});
  const struct {
    float sideOffset;
    KOVVec3 after;
  } cases[] = {
      {0.0005f, {1, 0, 0}},      // own frame: the place stays
      {0.5f, {-0.4f, 0.4f, 0}},  // about (0.5, 0.9, 0)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sideOffset);
    // The turn is kept in this matrix, so without the reset the second row would start from the
    // first row's 90 degrees.
    scene->m_avatarMatrix = KOVMat4::Compose({1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0});
    scene->m_fixSeatSideOffset = c.sideOffset;
    scene->UpdateActorPlacement("girl", 90);
    const KOVVec3 at = TranslationOf(scene->m_avatarMatrix);
    EXPECT_NEAR(at.x, c.after.x, 1e-5f);
    EXPECT_NEAR(at.y, c.after.y, 1e-5f);
    EXPECT_NEAR(EulerOf(girl).y, 90.0f, 0.01f);
    // The scene's matrix and the actor's own must agree after the turn.
    EXPECT_NEAR(TranslationOf(*girl->GetWorldMatrix()).x, c.after.x, 1e-5f);
  }

  // Locked: a log line and no turn.
  corekit::LogCapture log;
  scene->LockActorZRotate = true;
  const KOVMat4 before = scene->m_avatarMatrix;
  scene->UpdateActorPlacement("girl", 45);
  EXPECT_TRUE(log.Contains("[FIXSEAT]绕Z轴旋转LockActorZRotate, name = girl")) << testing::PrintToString(log.Texts());
  EXPECT_EQ(TranslationOf(scene->m_avatarMatrix).x, TranslationOf(before).x);
}

TEST_F(SceneActorsTest, ApplyActorScaleKeepsTheTurnAndPlaceAndTakesTheActorsScale) {
  TUIAvatarActorEx* girl = Avatar();
  const KOVVec3 big{2, 2, 2};
  girl->SetScale(&big);
  // Starts at scale 1, so the 2 found afterwards can only be the actor's. The translation must
  // still read 3, not 6: the scale is not applied to the place.
  KOVMat4 m = KOVMat4::Compose({1, 1, 1}, EulerDegreesToQuat({30, 0, 0}), {1, 2, 3});
  scene->ApplyActorScale(m, girl);
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  m.Decompose(scale, rotation, translation);
  EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
  EXPECT_NEAR(translation.z, 3.0f, 1e-5f);
  EXPECT_NEAR(QuatToEulerDegrees(rotation).x, 30.0f, 0.01f);
}

TEST_F(SceneActorsTest, RemoveChairDeletesTheChairAndItsSittersOnly) {
  ActorManager* avatars = scene->GetAvatarManager();
  ASSERT_TRUE(avatars->AddActor(new CTUIDmlActor(avatars, "chair")));
  Avatar("s1");
  Avatar("s2");
  Avatar("other");
  EXPECT_EQ(scene->FindChairActor(), scene->FindAvatarActor("chair"));
  // "gone" names no actor; the removal has to pass over it and still clear the whole list.
  scene->m_chairSitters = {"s1", "s2", "gone"};
  scene->m_curSeatAction = "sit";
  scene->RemoveChair();
  for (const char* name : {"chair", "s1", "s2"}) EXPECT_EQ(scene->FindAvatarActor(name), nullptr) << name;
  EXPECT_NE(scene->FindAvatarActor("other"), nullptr);
  EXPECT_TRUE(scene->m_chairSitters.empty());
  EXPECT_TRUE(scene->m_curSeatAction.empty());
  // The helper must not run on, or a follow-up action could come due for a sitter that has been
  // deleted.
  EXPECT_FALSE(scene->m_pActionScriptHelper->isRunning());
}

TEST_F(SceneActorsTest, TheControllersSignalsArePassedOnByteForByte) {
  TUIAvatarActorEx* girl = Avatar();
  TUIActorControllerEx* controller = girl->getActorController("girl");
  ASSERT_NE(controller, nullptr);
  Lines started, idle;
  scene->Connect(kActionStartedSignal, new SignalBytes(&started));
  scene->Connect(kBackToIdleSignal, new SignalBytes(&idle));

  // The signal is passed on only when the previous action, the name and the action are all
  // non-empty; each later row empties one of them.
  const struct {
    const char *previous, *name, *action;
    bool passed;
  } cases[] = {{"idle", "girl", "wave", true},
               {"", "girl", "wave", false},
               {"idle", "", "wave", false},
               {"idle", "girl", "", false}};
  Lines expected;
  for (const auto& c : cases) {
    controller->Emit(kActionStartedSignal, std::string(c.previous), std::string(c.name), c.action);
    if (c.passed) expected.push_back(Written(c.previous, c.name, c.action));
  }
  // Both lists grow over the rows, so comparing them whole each time also shows that a refused row
  // added nothing.
  EXPECT_EQ(started, expected);
  controller->Emit(kBackToIdleSignal, std::string("girl"));
  EXPECT_EQ(idle, (Lines{Written("girl")}));
}

}  // namespace
}  // namespace KOV_CLIENT
