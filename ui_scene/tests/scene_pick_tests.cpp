// The scene's picking: the hover record of the avatars and pets under the
// pointer, its signals byte for byte, the stage objects by name, and the
// pointer leaving the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "engine/renderer.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "scene/actor_manager.h"
#include "scene/interact_obb.h"
#include "scene/model_entity.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/scene_test_support.h"

namespace KOV_CLIENT {
namespace {

using Lines = std::vector<std::string>;
using scene_test::SignalBytes;

// The hover signals by number, as the other modules know them.
constexpr int kHoverActor = 536871144;
constexpr int kHoverStageObject = 536871145;
constexpr int kHoverPetMainBox = 536871146;
constexpr int kHoverPetBox = 536871150;

// The bytes of a signal's arguments, spelled out: a text as its 32-bit
// little-endian length, its bytes and a 0; a number in 4 little-endian bytes.
struct Payload {
  std::string bytes;
  Payload& text(const std::string& t) {
    number(static_cast<std::int32_t>(t.size()));
    bytes += t;
    bytes.push_back('\0');
    return *this;
  }
  Payload& number(std::int32_t n) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xff));
    return *this;
  }
};
std::string Hover(int signal, const std::string& name, std::int32_t state) {
  return std::to_string(signal) + ":" + Payload{}.text(name).number(state).bytes;
}
std::string HoverBox(const std::string& name, const std::string& box, std::int32_t state) {
  return std::to_string(kHoverPetBox) + ":" + Payload{}.text(name).text(box).number(state).bytes;
}

// An avatar whose own pick answers the distance it is given (a hit below
// kScenePickNone) and keeps what it was asked with.
class ScriptedAvatar final : public TUIAvatarActorEx {
 public:
  ScriptedAvatar(ActorManager* owner, const char* name, HostUI* host)
      : TUIAvatarActorEx(owner, name, AvatarActorDesc{}, host, nullptr, nullptr, false) {}
  bool pickAtScreenPoint(std::int32_t width, std::int32_t height, const std::int32_t* point, float* outDistance,
                         const float* view) override {
    asked = {width, height, point[0], point[1]};
    askedView = view != nullptr ? std::vector<float>{view[0], view[1], view[2]} : std::vector<float>{};
    *outDistance = distance;
    return distance < kScenePickNone;
  }
  float distance = kScenePickNone;
  std::vector<std::int32_t> asked;
  std::vector<float> askedView;
};

// A pet whose body answers the distance it is given; its head box is off
// unless a test wants it, and its named boxes are real boxes on the ray.
class ScriptedPet final : public TUIPetActorEx {
 public:
  ScriptedPet(ActorManager* owner, const char* name, HostUI* host) : TUIPetActorEx(owner, name, false, host, nullptr) {
    setHeadBoxEnabled(false);
  }
  bool PickByRay(int, int, int, int, float* outDistance, const float*) override {
    *outDistance = body;
    return body < kScenePickNone;
  }
  float body = kScenePickNone;
};

// A cube of edge 1 centred at z on the view's centre ray.
CInteract_OBB* CubeAt(float z) {
  auto* box = new CInteract_OBB();
  box->SetExtents(1, 1, 1);
  const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, z, 0, 0, 0, 1};
  box->SetWorldMatrix(world);
  return box;
}

class ScenePickTest : public scene_test::InitialisedScene {
 protected:
  void SetUp() override {
    scene_test::InitialisedScene::SetUp();
    // The view's centre pixel looks along +z from (0, 0, -10).
    engine().SetViewport(1024, 768);
    HostRendererOf(ui)->SetLookAt(KOVVec3{0, 0, -10}, KOVVec3{0, 0, 0}, KOVVec3{0, 1, 0});
    for (int signal : {kHoverActor, kHoverStageObject, kHoverPetMainBox, kHoverPetBox})
      scene->Connect(signal, new SignalBytes(&signals, std::to_string(signal) + ":"));
  }

  ScriptedAvatar* Avatar(const char* name) { return AddTo<ScriptedAvatar>(scene->GetAvatarManager(), name); }
  ScriptedPet* Pet(const char* name) { return AddTo<ScriptedPet>(scene->GetPetManager(), name); }
  // One frame's pick with the pointer at the view's centre.
  void Pick(const float* viewport = nullptr) {
    scene->m_mousePoints.assign(1, {512, 384});
    scene->PickAt(nullptr, viewport);
  }
  Lines Take() { return std::exchange(signals, {}); }

  Lines signals;
};

TEST_F(ScenePickTest, WithoutAPointNothingIsPickedOrSaid) {
  ScriptedAvatar* girl = Avatar("girl");
  girl->distance = 4;
  scene->PickAt(nullptr, nullptr);
  scene->HoverStageObject(0, nullptr);
  EXPECT_EQ(scene->m_hover.actor, nullptr);
  EXPECT_TRUE(girl->asked.empty());
  EXPECT_TRUE(signals.empty());
}

TEST_F(ScenePickTest, TheHoverMovesFromAvatarToPetWithTheLeftStateFirst) {
  ScriptedAvatar* girl = Avatar("girl");
  ScriptedPet* cat = Pet("cat");
  girl->distance = 4;
  Pick();
  EXPECT_EQ(Take(), (Lines{Hover(kHoverActor, "girl", 1)}));
  EXPECT_EQ(scene->m_hover.actor, girl);
  EXPECT_EQ(scene->m_hover.name, "girl");
  // The avatar's pick is told the render target and the point.
  EXPECT_EQ(girl->asked, (std::vector<std::int32_t>{1024, 768, 512, 384}));

  // The same avatar again: nothing to say.
  Pick();
  EXPECT_TRUE(Take().empty());

  girl->distance = kScenePickNone;
  cat->body = 9;
  Pick();
  EXPECT_EQ(Take(), (Lines{Hover(kHoverActor, "girl", 0), Hover(kHoverActor, "cat", 1)}));
  EXPECT_EQ(scene->m_hover.actor, cat);
  EXPECT_EQ(scene->m_lastPetHitKind, 0);

  // Nothing under the pointer: the pet leaves, and the record is empty.
  cat->body = kScenePickNone;
  Pick();
  EXPECT_EQ(Take(), (Lines{Hover(kHoverActor, "cat", 0)}));
  EXPECT_EQ(scene->m_hover.actor, nullptr);
  EXPECT_EQ(scene->m_hover.name, "");
}

TEST_F(ScenePickTest, TheNearerWinsATieGoesToThePetAndHiddenPetsAreNeverPicked) {
  ScriptedAvatar* girl = Avatar("girl");
  ScriptedPet* near = Pet("near");
  ScriptedPet* far = Pet("far");
  struct Case {
    const char* what;
    float avatar, nearPet, farPet;
    bool nearHidden;
    Actor* picked;
  };
  const Case cases[] = {
      {"the avatar nearer", 3, 5, 7, false, girl},    {"a tie", 5, 5, 7, false, near},
      {"the later pet nearer", 9, 8, 6, false, far},  {"equal pets: the first", 9, 6, 6, false, near},
      {"the nearest pet hidden", 9, 1, 6, true, far},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    girl->distance = c.avatar;
    near->body = c.nearPet;
    far->body = c.farPet;
    near->SetVisible(!c.nearHidden);
    Pick();
    EXPECT_EQ(scene->m_hover.actor, c.picked);
  }
  // A hidden pet is not picked even alone under the pointer.
  girl->distance = far->body = kScenePickNone;
  Pick();
  EXPECT_EQ(scene->m_hover.actor, nullptr);
}

TEST_F(ScenePickTest, APetsNamedBoxIsAnnouncedWithItsNameAfterTheBodyLeft) {
  ScriptedPet* cat = Pet("cat");
  cat->body = 50;
  Pick();
  EXPECT_EQ(Take(), (Lines{Hover(kHoverActor, "cat", 1)}));

  cat->body = kScenePickNone;
  cat->addClickBox("ear", CubeAt(0));
  Pick();
  EXPECT_EQ(Take(), (Lines{Hover(kHoverActor, "cat", 0), HoverBox("cat", "ear", 1)}));
  EXPECT_EQ(scene->m_hover.boxName, "ear");
  EXPECT_FALSE(scene->m_hover.mainBox);

  // While the box is hit the record names it, whatever the body does.
  for (float body : {200.0f, 1.0f}) {
    cat->body = body;
    Pick();
    EXPECT_TRUE(Take().empty()) << body;
  }
}

TEST_F(ScenePickTest, TheRectangleReachesThePicksAsLeftTopAndHeight) {
  ScriptedAvatar* girl = Avatar("girl");
  girl->distance = 4;
  const float rect[4] = {100, 50, 640, 480};
  Pick(rect);
  EXPECT_EQ(girl->askedView, (std::vector<float>{100, 50, 480}));
  Pick(nullptr);
  EXPECT_TRUE(girl->askedView.empty());
}

TEST_F(ScenePickTest, EachRecordKindHasItsSignalAndAnEmptyNameHasNone) {
  Actor* some = Avatar("girl");
  struct Case {
    SceneHoverRecord record;
    Lines said;
  };
  const Case cases[] = {
      {{some, "cat", "", true}, {Hover(kHoverPetMainBox, "cat", 4)}},
      {{some, "cat", "ear", true}, {Hover(kHoverPetMainBox, "cat", 4)}},
      {{some, "cat", "ear", false}, {HoverBox("cat", "ear", 4)}},
      {{some, "girl", "", false}, {Hover(kHoverActor, "girl", 4)}},
      {{some, "", "ear", true}, {}},
  };
  for (const Case& c : cases) {
    scene->EmitHover(c.record, 4);
    EXPECT_EQ(Take(), c.said) << c.record.name << "/" << c.record.boxName;
  }
}

TEST_F(ScenePickTest, ThePointerLeavingForgetsTheHoverSilentlySoItIsAnnouncedAgain) {
  ScriptedAvatar* girl = Avatar("girl");
  girl->distance = 4;
  Lines left;
  scene->Connect(wnd_signal::kMouseLeave, new SignalBytes(&left));
  Pick();
  Take();
  scene->NotifyMouseLeave();
  EXPECT_EQ(scene->m_hover.actor, nullptr);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(left.size(), 1u);  // the kit's own leave still runs
  Pick();
  EXPECT_EQ(Take(), (Lines{Hover(kHoverActor, "girl", 1)}));
}

// The shipped stage, whose scene objects get a test entity "door" with a
// pick box on the view's centre ray.
class SceneStageObjectPickTest : public scene_test::InitialisedShippedScene {
 protected:
  void SetUp() override {
    scene_test::InitialisedShippedScene::SetUp();
    StageAnimationPlayer* player = scene->GetStage()->GetAnimationPlayer();
    ASSERT_NE(player, nullptr);
    // The shipped stage has no scene objects file: an empty read makes their holder.
    EXPECT_FALSE(player->LoadSceneObjectsNow("no_scene_objects.xml", 0, nullptr));
    objects = player->GetStaticObject();
    ASSERT_NE(objects, nullptr);
    engine().SetViewport(1024, 768);
    HostRendererOf(ui)->SetLookAt(KOVVec3{0, 0, -10}, KOVVec3{0, 0, 0}, KOVVec3{0, 1, 0});
    door.SetPickBox(box.get());
    ASSERT_TRUE(objects->AttachEntity(&door));
    scene->Connect(kHoverStageObject, new SignalBytes(&signals, std::to_string(kHoverStageObject) + ":"));
    scene->m_mousePoints.assign(1, {512, 384});
  }
  void TearDown() override {
    if (objects != nullptr) objects->DetachEntity(&door);
    scene_test::InitialisedShippedScene::TearDown();
  }

  DynamicEffectObject* objects = nullptr;
  std::unique_ptr<CInteract_OBB> box{CubeAt(0)};
  CModelEntity door{nullptr, "door", "", 0, false};
  Lines signals;
};

TEST_F(SceneStageObjectPickTest, OnlyListedObjectsAreHoveredAndLeavingIsSaidOnce) {
  // Unlisted, the door is never reported.
  scene->HoverStageObject(0, nullptr);
  EXPECT_TRUE(signals.empty());

  scene->SetPickableStageObjects({"no_such_object", "door"});
  float distance = 0;
  EXPECT_EQ(scene->PickStageObject(512, 384, distance, nullptr), &door);
  EXPECT_FLOAT_EQ(distance, 9.5f * 9.5f);
  scene->HoverStageObject(0, nullptr);
  scene->HoverStageObject(0, nullptr);  // still the door: nothing more
  EXPECT_EQ(signals, (Lines{Hover(kHoverStageObject, "door", 1)}));
  EXPECT_EQ(scene->m_hoverStageObject, "door");

  signals.clear();
  door.SetPickBox(nullptr);
  scene->HoverStageObject(0, nullptr);
  scene->HoverStageObject(0, nullptr);
  EXPECT_EQ(signals, (Lines{Hover(kHoverStageObject, "door", 0)}));
  EXPECT_EQ(scene->m_hoverStageObject, "");
}

}  // namespace
}  // namespace KOV_CLIENT
