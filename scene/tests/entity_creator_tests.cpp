// The entity factory's creators: what each makes, how it starts, and what
// the host hears of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/light_stand_in.h"
#include "host/host_ui.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/camera_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity_kinds.h"
#include "scene/lightmap_adjust_entity.h"
#include "scene/model_entity.h"
#include "scene/prepass_lights.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"
#include "scene/system_entity.h"
#include "scene/wimble_light_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::C3DEntity;
using KOV_CLIENT::CMediaEndEntity;

// The host's side: each report as "<operation> <entity name>".
class Reports final : public KOV_CLIENT::IEngineRelease {
 public:
  int GetEngineOwner() override { return 0; }
  void AddAvatar(KOV_CLIENT::AvatarEntity* e) override { Add("AddAvatar", e); }
  void RemoveAvatar(KOV_CLIENT::AvatarEntity* e) override { Add("RemoveAvatar", e); }
  void AddModel(KOV_CLIENT::CModelEntity* e) override { Add("AddModel", e); }
  void RemoveModel(KOV_CLIENT::CModelEntity* e) override { Add("RemoveModel", e); }
  void AddSkeletonModel(KOV_CLIENT::CSkeletonModelEntity* e) override { Add("AddSkeletonModel", e); }
  void RemoveSkeletonModel(KOV_CLIENT::CSkeletonModelEntity* e) override { Add("RemoveSkeletonModel", e); }
  void AddAvatarSkeletonModel(KOV_CLIENT::CAvatarSkeletonModelEntity* e) override { Add("AddAvatarSkeletonModel", e); }
  void RemoveAvatarSkeletonModel(KOV_CLIENT::CAvatarSkeletonModelEntity* e) override {
    Add("RemoveAvatarSkeletonModel", e);
  }
  void AddEffect(KOV_CLIENT::CEffectEntity* e) override { Add("AddEffect", e); }
  void RemoveEffect(KOV_CLIENT::CEffectEntity* e) override { Add("RemoveEffect", e); }
  void AddStage(KOV_CLIENT::IStage*) override {}
  void RemoveStage(KOV_CLIENT::IStage*) override {}

  Lines lines;

 private:
  // The name is copied into a new string at the time of the call, so a line can still be read
  // after its entity has been released.
  void Add(const char* operation, CMediaEndEntity* e) { lines.push_back(std::string(operation) + " " + e->GetName()); }
};

// The base fixture supplies the factory, the manager and the engine; this one adds a listener and
// a list of what a test made. Both are members, so each test starts with no reports and nothing to
// release.
class CreatorTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    KOV_CLIENT::SetEngineReleaseInterface(&reports);
  }
  void TearDown() override {
    // Entities go in the reverse of the order they were made. This has to come before the base
    // TearDown, because the loop still needs the factory, and the removals it causes may still be
    // reported to reports.
    for (auto it = made.rbegin(); it != made.rend(); ++it) factory->ReleaseEntity(*it);
    SceneTest::TearDown();
  }
  // Hands back the same pointer with its own type, so a test can call methods of the exact class.
  // A null is passed through but not recorded, which makes made.size() the number of entities that
  // were really created.
  template <class Entity>
  Entity* Keep(Entity* entity) {
    if (entity != nullptr) made.push_back(entity);
    return entity;
  }
  // True only for an entity that has an engine object with the hidden flag set. An entity without
  // an engine object counts as not hidden, and the null check must stay first because the flags
  // are read through that object.
  bool Hidden(const C3DEntity* entity) {
    return entity->GetEngineObject() != nullptr &&
           (State(entity->GetEngineObject()).render_flags & KOV_CLIENT::render_flag::kHidden) != 0;
  }

  Reports reports;
  std::vector<CMediaEndEntity*> made;
};

TEST_F(CreatorTest, EveryKindTheHostHearsOfIsReportedOnceInTheOrderMade) {
  Keep(factory->CreateCameraEntity("camera"));
  Keep(factory->CreateModelEntity("", "model", 0, true, 0));
  Keep(factory->CreateSkeletonModelEntity("", "skeleton", 0, true, 0, 1, nullptr, 0));
  Keep(factory->CreateAvatarEntity(true, "avatar", 0));
  Keep(factory->CreateAvatarSkeletonModelEntity(false, "pet", 0));
  Keep(factory->CreateEffectEntity("", "effect", 0, true, 0));
  Keep(factory->CreatePointLightEntity("point"));
  Keep(factory->CreateWimbleLightEntity("spot"));
  Keep(factory->CreateDirectionLightEntity("direction"));
  Keep(factory->CreateAreaLightEntity("area"));
  Keep(factory->CreateSystemEntity(nullptr, "system"));
  Keep(factory->CreateLightmapAdjustEntity(nullptr, "lightmap"));
  // Keep drops nulls, so twelve entries prove that each creator returned an entity. It also has to
  // be an ASSERT: the loop below indexes kinds, which has twelve elements, by position in made.
  ASSERT_EQ(made.size(), 12u);
  // The whole list is compared, so this also proves silence: the camera, the four lights, the
  // system entity and the lightmap entity leave no line. Nothing has been released yet, so no
  // removal can appear either.
  EXPECT_EQ(reports.lines, (Lines{"AddModel model", "AddSkeletonModel skeleton", "AddAvatar avatar",
                                  "AddAvatarSkeletonModel pet", "AddEffect effect"}));
  namespace kind = KOV_CLIENT::entity_kind;
  // The order here must follow the order of the calls above, since made[i] is checked against
  // kinds[i]. A creator added or moved there needs the same change here.
  const int kinds[] = {
      kind::kCamera, kind::kModel,         kind::kSkeletonModel, kind::kAvatar,         kind::kAvatarSkeletonModel,
      kind::kEffect, kind::kPointLight,    kind::kWimbleLight,   kind::kDirectionLight, kind::kAreaLight,
      kind::kSystem, kind::kLightmapAdjust};
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->GetKind(), kinds[i]) << made[i]->GetName();
  for (CMediaEndEntity* e : made) EXPECT_EQ(e->GetGraphicsResMng(), manager) << e->GetName();
}

TEST_F(CreatorTest, AnEmptyResourceLoadsNothingButTheEntityIsActiveAndVisible) {
  auto* model = Keep(factory->CreateModelEntity("", "model", 0, true, 0));
  // The model asks for a synchronous load and the effect for a queued one. Both end up not loaded,
  // so with an empty resource that choice makes no difference.
  auto* effect = Keep(factory->CreateEffectEntity("", "effect", 0, false, 0));
  for (C3DEntity* e : {static_cast<C3DEntity*>(model), static_cast<C3DEntity*>(effect)}) {
    EXPECT_EQ(e->GetState(), KOV_CLIENT::EntityState::kNotLoaded) << e->GetName();
    EXPECT_EQ(e->GetEngineObject(), nullptr);
    EXPECT_TRUE(e->IsActive());
    EXPECT_TRUE(e->IsVisible());
  }
  EXPECT_TRUE(Journal("renderer.Create").empty());
}

TEST_F(CreatorTest, AResourceLoadsAtOnceWhenSyncAndThroughTheQueueOtherwise) {
  auto* now = Keep(factory->CreateModelEntity(kModel, "now", 1, true, 0));
  // No update runs between the creation and this check: a synchronous load is complete when the
  // creator returns.
  EXPECT_EQ(now->GetState(), KOV_CLIENT::EntityState::kReady);
  ASSERT_NE(now->GetEngineObject(), nullptr);
  EXPECT_EQ(State(now->GetEngineObject()).resource, kModel);
  // The last argument picks the load queue. With 1, the entity reports index 1 and becomes the
  // single entry of pending queue 1, and it stays in the loading state because nothing here works
  // the queue off.
  auto* later = Keep(factory->CreateEffectEntity(kEffect, "later", 0, false, 1));
  EXPECT_EQ(later->GetState(), KOV_CLIENT::EntityState::kLoading);
  EXPECT_EQ(later->GetLoadQueueIndex(), 1);
  EXPECT_EQ(later->GetPendingQueue(1).size(), 1u);
  auto* npc = Keep(factory->CreateSkeletonModelEntity(kNpc, "npc", 0, true, 0, 1, nullptr, 0));
  EXPECT_EQ(npc->GetState(), KOV_CLIENT::EntityState::kReady);
  EXPECT_NE(npc->GetSkeletonModel(), nullptr);
}

TEST_F(CreatorTest, AvatarAndPetWaitHiddenInStateTwoForTheirFirstBatch) {
  auto* avatar = Keep(factory->CreateAvatarEntity(true, "avatar", 0));
  auto* pet = Keep(factory->CreateAvatarSkeletonModelEntity(false, "pet", 1));
  for (C3DEntity* e : {static_cast<C3DEntity*>(avatar), static_cast<C3DEntity*>(pet)}) {
    EXPECT_EQ(e->GetState(), KOV_CLIENT::EntityState::kBatchLoading) << e->GetName();
    // Two different notions of visibility meet here. The engine object carries the hidden flag
    // while the entity itself still says it is visible, so the wish to be shown is kept apart from
    // the temporary hiding.
    EXPECT_TRUE(Hidden(e)) << e->GetName();
    EXPECT_TRUE(e->IsActive());
    EXPECT_TRUE(e->IsVisible());
  }
  // The model objects exist from the start, even though the state is still batch loading.
  EXPECT_NE(avatar->GetAvatarModel(), nullptr);
  EXPECT_NE(pet->GetPetModel(), nullptr);
}

TEST_F(CreatorTest, LightsAreOfTheirEngineKindAndOnlyTheAreaLightKeepsItsFakeSpot) {
  struct Case {
    CMediaEndEntity* entity;
    int engine_kind;
    bool fake_spot_switched_off;
  };
  // Cleared before the lights are made, so the journal holds only what the four creators below
  // cause.
  engine.journal().Clear();
  // Elements of a braced list are evaluated from left to right, so the lights are made in the
  // order written. The spot light has to stay at index 1, where it is picked out again at the end.
  const Case cases[] = {
      {Keep(factory->CreatePointLightEntity("point")), 1, true},
      {Keep(factory->CreateWimbleLightEntity("spot")), 2, true},
      {Keep(factory->CreateDirectionLightEntity("direction")), 0, true},
      {Keep(factory->CreateAreaLightEntity("area")), 3, false},
  };
  const Lines journal = Journal("light");
  for (const Case& c : cases) {
    ASSERT_NE(c.entity, nullptr);
    // The stored pointer is of the base type, and static_cast checks nothing at run time. The step
    // down is valid only while every entry of cases is a prepass light.
    const auto* light = static_cast<C3DEntity*>(static_cast<KOV_CLIENT::CPrePassLightEntity*>(c.entity));
    ASSERT_NE(headless_engine::LightStateOf(light->GetEngineObject()), nullptr) << c.entity->GetName();
    EXPECT_EQ(State(light->GetEngineObject()).light_kind, c.engine_kind) << c.entity->GetName();
    // The light's own name is part of the line searched for, so a call on one light can't count
    // for another. The point, spot and direction lights need exactly one such call and the area
    // light none.
    const std::string off = State(light->GetEngineObject()).name + ".SetFakeLightSpot(0)";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), off), c.fake_spot_switched_off ? 1 : 0) << c.entity->GetName();
    EXPECT_TRUE(c.entity->IsKindOf(KOV_CLIENT::entity_kind::kPrePassLight));
  }
  auto* spot = static_cast<KOV_CLIENT::CWimblePrePassLightEntity*>(cases[1].entity);
  EXPECT_FLOAT_EQ(spot->GetInnerAngle(), 30.0f);
  EXPECT_FLOAT_EQ(spot->GetOuterAngle(), 50.0f);
  EXPECT_TRUE(reports.lines.empty());
}

TEST_F(CreatorTest, WithoutARendererNoCameraOrLightIsMadeAndNothingIsReported) {
  // Only the render system's renderer is taken away; the factory and the manager stay as they
  // were. The results below aren't passed to Keep, as each is expected to be null.
  manager->GetRenderSystem()->SetRenderer(nullptr);
  EXPECT_EQ(factory->CreateCameraEntity("camera"), nullptr);
  EXPECT_EQ(factory->CreatePointLightEntity("point"), nullptr);
  EXPECT_EQ(factory->CreateWimbleLightEntity("spot"), nullptr);
  EXPECT_EQ(factory->CreateDirectionLightEntity("direction"), nullptr);
  EXPECT_EQ(factory->CreateAreaLightEntity("area"), nullptr);
  // A null result alone would not show that nothing was left behind in the engine, so the live
  // objects are counted too.
  EXPECT_EQ(engine.LiveObjects(), 0);
  EXPECT_TRUE(reports.lines.empty());
}

}  // namespace
}  // namespace scene_test
