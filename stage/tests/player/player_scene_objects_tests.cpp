// The player's operations over the static object and every actor of the
// object manager: the frame, the colour parameters, the notify pass and the
// show switch, and the loading progress of a player that loads directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/actor_control.h"
#include "scene/entity_factory.h"
#include "scene/prepass_light_entity.h"
#include "scene/render_system.h"
#include "stage/object/camera_effect_object.h"
#include "stage/tests/player/scene_object_test_support.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

// Keeps every frame time it is updated with.
class RecordingControl final : public IActorControl {
 public:
  void setActor(Actor* actor) override { m_actor = actor; }
  Actor* getActor() override { return m_actor; }
  // The vector keeps how often the control was updated as well as with what time, so comparing it
  // with a one-element vector proves exactly one call.
  void update(float elapsedMs) override { updates.push_back(elapsedMs); }
  const char* getName() override { return "recording"; }
  void setName(const std::string&) override {}
  bool isExclusive() override { return false; }
  std::vector<float> updates;

 private:
  Actor* m_actor = nullptr;
};

// Keeps every value its actor notifies it of.
class NotifiedEntity final : public CMediaEndEntity {
 public:
  explicit NotifiedEntity(CGraphicsResMng* resMng) : CMediaEndEntity(resMng, "notified") {}
  void OnNotify(std::intptr_t value) override { values.push_back(value); }
  std::vector<std::intptr_t> values;
};

class SceneObjectsTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    // The flag selects immediate loading, the same one LoadingProgressByLoadMode varies from row
    // to row.
    MakePlayer(true);
  }
  template <class T = DynamicEffectObject>
  T* AddObject(const char* name, const char* definedType) {
    auto* object = new T(objects.get(), name, definedType);
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and does not
    // compile in a function that returns a pointer. A refused actor marks the test as failed, but
    // its pointer still comes back to the caller.
    EXPECT_TRUE(objects->AddActor(object)) << name;
    return object;
  }
  CPrePassLightEntity* AddLight(Actor* actor, const char* name, int affect) {
    // Both casts are unchecked, so the type name given here must be the one that yields a prepass
    // light; with another name the pointer would be of the wrong class.
    auto* light = static_cast<CPrePassLightEntity*>(
        static_cast<C3DEntity*>(objects->CreateEntityByType("point_prepass_light", name, 0)));
    light->SetAffectParam(affect);
    EXPECT_TRUE(actor->AttachEntity(light));
    return light;
  }
};

// Two rules meet here. Objects go by their defined type whatever its case, so "ZK2_MODEL" and
// "zk2_Effect" both hide; lights go by their affect value, 1 hidden and 2 kept. That is why the
// light object stays shown while one of its two lights disappears.
TEST_F(SceneObjectsTest, ShowSwitchHidesModelsEffectsAndAffectOneLightsOnly) {
  DynamicEffectObject* own = GiveStaticObject({"model", "effect"});
  CPrePassLightEntity* ownLamp = AddLight(own, "ownLamp", 2);
  CPrePassLightEntity* ownAffectOne = AddLight(own, "ownAffectOne", 1);
  auto* model = AddObject("model", "ZK2_MODEL");
  auto* effect = AddObject("effect", "zk2_Effect");
  auto* camera = AddObject<CameraEffectObject>("camera", "zk2_Camera");
  auto* light = AddObject("light", "zk2_light");
  CPrePassLightEntity* affectOne = AddLight(light, "affectOne", 1);
  CPrePassLightEntity* affectTwo = AddLight(light, "affectTwo", 2);

  player->ShowSceneObjects(false);
  EXPECT_FALSE(model->IsShown());
  EXPECT_FALSE(effect->IsShown());
  EXPECT_TRUE(camera->IsShown());
  EXPECT_TRUE(light->IsShown());
  EXPECT_FALSE(affectOne->IsShown());
  EXPECT_TRUE(affectTwo->IsShown());
  // On the static object the switch is checked entity by entity, since it works on the model and
  // effect inside it.
  EXPECT_FALSE(static_cast<C3DEntity*>(own->FindEntity("model"))->IsShown());
  EXPECT_FALSE(static_cast<C3DEntity*>(own->FindEntity("effect"))->IsShown());
  // The static object's lights follow only through their marks.
  EXPECT_TRUE(ownLamp->IsShown());
  EXPECT_FALSE(ownAffectOne->IsShown());

  player->ShowSceneObjects(true);
  EXPECT_TRUE(model->IsShown());
  EXPECT_TRUE(affectOne->IsShown());
  EXPECT_TRUE(static_cast<C3DEntity*>(own->FindEntity("model"))->IsShown());
}

TEST_F(SceneObjectsTest, UpdateObjectsReachesTheStaticObjectAndEveryActorWhateverItsFlag) {
  auto* own = new RecordingControl();
  GiveStaticObject({"model"})->AddControl(own);
  auto* updated = AddObject("updated", "zk2_light");
  updated->SetUpdated(true);
  auto* updatedControl = new RecordingControl();
  updated->AddControl(updatedControl);
  auto* plain = new Actor(objects.get(), "plain");
  auto* plainControl = new RecordingControl();
  plain->AddControl(plainControl);
  ASSERT_TRUE(objects->AddActor(plain));

  // The whole number 16 reaches each control as 16.0f. One object has its updated flag set
  // beforehand, which must not make this pass skip it.
  player->UpdateObjects(16);
  for (const RecordingControl* control : {own, updatedControl, plainControl})
    EXPECT_EQ(control->updates, std::vector<float>{16.0f});
}

TEST_F(SceneObjectsTest, RenderObjectsHandsTheRenderSystemToEveryActor) {
  auto* plain = new Actor(objects.get(), "plain");
  ASSERT_TRUE(objects->AddActor(plain));
  auto* object = AddObject("object", "zk2_model");
  // These entities live on the stack and end with the test body, while the actors stay with the
  // fixture's object manager. Each must be detached before the body ends, or an actor would keep a
  // pointer to a destroyed entity.
  NotifiedEntity first(objects->GetGraphicsResMng()), second(objects->GetGraphicsResMng());
  plain->AttachEntity(&first);
  object->AttachEntity(&second);
  // The notify value is a plain integer, so the render system travels as its address and is
  // compared in that form.
  const auto system = reinterpret_cast<std::intptr_t>(objects->GetGraphicsResMng()->GetRenderSystem());

  player->RenderObjects();  // no static object yet
  EXPECT_EQ(first.values, std::vector<std::intptr_t>{system});
  EXPECT_EQ(second.values, std::vector<std::intptr_t>{system});

  NotifiedEntity own(objects->GetGraphicsResMng());
  GiveStaticObject({})->AttachEntity(&own);
  // The static object's entity joined after the first pass and so holds one value, while the
  // actors' entities now hold two.
  player->RenderObjects();
  EXPECT_EQ(own.values, std::vector<std::intptr_t>{system});
  EXPECT_EQ(first.values.size(), 2u);
  // The entities are the test's.
  StaticObject()->DetachEntity(&own);
  plain->DetachEntity(&first);
  object->DetachEntity(&second);
}

TEST_F(SceneObjectsTest, FramesGoToTheStaticObjectOrToTheDynamicEffectObjectsAlone) {
  DynamicEffectObject* own = GiveStaticObject({"model"});
  auto attach = [&](Actor* actor, const char* name) {
    auto* entity = static_cast<C3DEntity*>(objects->CreateEntityByType("model", name, 0));
    actor->AttachEntity(entity);
    return entity;
  };
  C3DEntity* dynamic = attach(AddObject("object", "zk2_model"), "dynamicModel");
  auto* plain = new Actor(objects.get(), "plain");
  ASSERT_TRUE(objects->AddActor(plain));
  C3DEntity* plainModel = attach(plain, "plainModel");
  C3DEntity* ownModel = static_cast<C3DEntity*>(own->FindEntity("model"));
  const float values[4] = {1, 2, 3, 4};

  // Only 3 of the 4 values are announced, so the stored count shows that the argument is passed on
  // and not the size of the array.
  player->ForwardStaticObjectFrame(values, 3);
  EXPECT_EQ(State(ownModel->GetEngineObject()).param_count, 3);
  EXPECT_FALSE(State(dynamic->GetEngineObject()).params_set);

  // A different count tells the two calls apart: the static object's model still holds 3
  // afterwards, so this pass left it alone. The plain actor's model stays unset because its actor
  // is not a DynamicEffectObject.
  player->ForwardDynamicObjectsFrame(values, 4);
  EXPECT_EQ(State(dynamic->GetEngineObject()).param_count, 4);
  EXPECT_FALSE(State(plainModel->GetEngineObject()).params_set);
  EXPECT_EQ(State(ownModel->GetEngineObject()).param_count, 3);
}

TEST_F(SceneObjectsTest, LoadingProgressByLoadMode) {
  using State = ScenePlayer::LoadingState;
  // queued: resourcePending, loadPending, lod1Pending, lod2Pending, replacements, lod2Loading
  const struct {
    // When this is true the rest of the state does not matter: the first row has pending stages
    // and queued entries, yet answers -1 and adds nothing.
    bool immediate;
    State state;
    int answer, added;
  } cases[] = {
      {true, {0, true, true, false, false, {1, 1, 0, 0, 0, 0}}, -1, 0},
      // Mode 0 waits for the first stage only.
      {false, {0, true, false, false, false, {0, 0, 1, 1, 1, 1}}, 0, 0},
      {false, {0, false, false, false, false, {2, 1, 1, 5, 0, 0}}, 1, 3},
      {false, {0, true, false, true, false, {0, 0, 0, 0, 0, 0}}, -1, 0},
      {false, {0, false, false, true, false, {1, 0, 0, 0, 0, 0}}, -1, 1},
      {false, {0, true, false, false, true, {0, 0, 0, 1, 0, 0}}, 0, 0},
      // Mode 1 waits for both and counts every queue.
      {false, {1, true, false, false, false, {0, 0, 1, 2, 3, 4}}, 1, 10},
      {false, {1, true, true, false, false, {0, 0, 0, 0, 0, 0}}, 0, 0},
      {false, {1, true, true, false, true, {0, 0, 0, 1, 0, 0}}, -1, 1},
      {false, {1, false, false, true, false, {1, 2, 0, 0, 0, 0}}, -1, 3},
      // Any other mode is loading and counts nothing.
      {false, {2, true, true, false, false, {1, 1, 1, 1, 1, 1}}, 1, 0},
  };
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(i++);
    // A new player for each row, so that no state carries over from the row before.
    MakePlayer(c.immediate);
    player->SetLoadingState(c.state);
    // Starting from 5 shows that the count is added to and not overwritten. In mode 0 the queues
    // {2, 1, 1, 5, 0, 0} add only the first two, 2 + 1, giving 8; in mode 1 {0, 0, 1, 2, 3, 4} add
    // all six, giving 15.
    int count = 5;
    EXPECT_EQ(player->GetLoadingProgress(&count), c.answer);
    EXPECT_EQ(count, 5 + c.added);
    // The count is optional, and the equal answer on this second call shows that asking does not
    // use up the state.
    EXPECT_EQ(player->GetLoadingProgress(nullptr), c.answer);
  }
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
