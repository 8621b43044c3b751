// The entity factory, the graphics resource manager and the global hooks.
#include "scene/entity_factory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/renderer.h"
#include "host/headless_host.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/download_slots.h"
#include "scene/effect_entity.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CEntityFactory;
using KOV_CLIENT::CMediaEndEntity;

// The engine renderer of a headless host's window manager.
struct HostRenderer {
  HostRenderer() {
    // The call fills wm through its address, and the device is then reached through wm, so the two
    // lines can't change places.
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    device = wm->GetRenderer()->GetDevice();
  }
  // Held by value, so it goes with this struct. The two pointers below are only borrowed from it
  // and are not released here.
  headless_host::Host host;
  KOV_CLIENT::HostUI* wm = nullptr;
  ZARO::IRenderer* device = nullptr;
};

// An entity of a kind from 40 up that says when it goes.
class Registered : public CMediaEndEntity {
 public:
  // The counter belongs to the test and is written to by the destructor, so it must be declared
  // before the entity and outlive it.
  Registered(KOV_CLIENT::CGraphicsResMng* manager, int* deleted) : CMediaEndEntity(manager, "r"), deleted_(deleted) {}
  ~Registered() override { ++*deleted_; }
  // The tests register their releaser under this same number; the two have to agree.
  int GetKind() const override { return 41; }

 private:
  int* deleted_;
};

// The factory is the process's one, and an earlier test of this program
// may have made it: the first call is checked in a process of its own.
TEST(EntityFactory, MadeOnTheFirstCallWithARendererAndKeptAfter) {
  // In this style the child process runs the test binary afresh up to this test, instead of
  // continuing a fork of the current state. That gives a process in which no factory has been made
  // yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Failed expectations inside the child don't count in the parent. The block therefore turns them
  // into its exit code, 1 if any failed and 0 otherwise, and only 0 passes here.
  EXPECT_EXIT(
      {
        EXPECT_EQ(CEntityFactory::Instance(nullptr), nullptr);
        EXPECT_EQ(KOV_CLIENT::g_GetRenderer(), nullptr);
        // (No commas outside brackets: this is a macro argument.)
        HostRenderer renderer;
        HostRenderer other;
        CEntityFactory* factory = CEntityFactory::Instance(renderer.device);
        EXPECT_NE(factory, nullptr);
        KOV_CLIENT::CGraphicsResMng* manager = factory != nullptr ? factory->GetGraphicsResMng() : nullptr;
        if (manager != nullptr) {
          // These checks close the circle: factory to manager and back, then manager to render
          // system and back, with both ways to the render system giving the same object.
          EXPECT_EQ(manager->GetEntityFactory(), factory);
          EXPECT_EQ(factory->GetRenderSystem(), manager->GetRenderSystem());
          EXPECT_EQ(manager->GetRenderSystem()->GetRenderer(), renderer.device);
          EXPECT_EQ(manager->GetRenderSystem()->GetGraphicsResMng(), manager);
          EXPECT_EQ(KOV_CLIENT::g_GetRenderer(), renderer.device);
          EXPECT_EQ(KOV_CLIENT::CGraphicsResMng::Instance(nullptr), manager);
          // Once the factory exists the argument no longer matters: another renderer or a null
          // both give the same factory.
          EXPECT_EQ(CEntityFactory::Instance(other.device), factory);
          EXPECT_EQ(CEntityFactory::Instance(nullptr), factory);
          int a = 0;
          int b = 0;
          // SetUserData returns the value it replaces, so the first call gives null and the second
          // gives &a. The last call puts null back because a and b are locals.
          EXPECT_EQ(manager->GetRenderSystem()->SetUserData(&a), nullptr);
          EXPECT_EQ(manager->GetRenderSystem()->SetUserData(&b), &a);
          manager->GetRenderSystem()->SetUserData(nullptr);
        } else {
          // Marks the child as failed, so that a missing manager leads to exit code 1 and not to a
          // pass with its checks skipped.
          ADD_FAILURE() << "no graphics resource manager";
        }
        std::exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

TEST(EntityFactory, ReleasingAModelReportsItBeforeItGoesAndALightIsNotReported) {
  HostRenderer host;
  CEntityFactory* factory = CEntityFactory::Instance(host.device);
  // The factory may date from an earlier test and then ignores the renderer passed to Instance, so
  // this test's device is set explicitly. The end of the test sets it back to null, as the device
  // goes with the local host.
  factory->GetRenderSystem()->SetRenderer(host.device);
  KOV_CLIENT::SetEngineReleaseInterface(host.wm->GetEngineRelease());
  headless_host::UIControl* control = headless_host::ControlOf(host.wm);
  auto* model = new KOV_CLIENT::CModelEntity(factory->GetGraphicsResMng(), "m", "", 0, false);
  // The engine object is attached by hand, so the release has something to free without any
  // resource being loaded.
  model->SetEngineObject(host.device->CreateModel(kModel, 1));
  auto* light =
      new KOV_CLIENT::CPrePassLightEntity(factory->GetGraphicsResMng(), "l", host.device->CreatePrePassLight(1));
  headless_host::Journal& journal = host.host.journal();
  // Creating the model and the light is kept out of the journal, which leaves only the traces of
  // the releases.
  journal.Clear();
  factory->ReleaseEntity(model);
  factory->ReleaseEntity(light);
  factory->ReleaseEntity(nullptr);
  // The order is the point: the host is told while the model still has its engine object, and that
  // object goes afterwards. The light frees its object without a report, and the null adds no
  // entry at all.
  EXPECT_EQ(journal.Entries(), (Lines{"release.RemoveModel", "model1.Release", "light1.Release"}));
  ASSERT_EQ(control->ReleaseReports().size(), 1u);
  // The model is gone by now, so only its address is compared.
  EXPECT_EQ(control->ReleaseReports()[0].entity, static_cast<const void*>(model));
  EXPECT_EQ(control->EngineControl().LiveObjects(), 0);
  KOV_CLIENT::SetEngineReleaseInterface(nullptr);
  factory->GetRenderSystem()->SetRenderer(nullptr);
}

TEST_F(SceneTest, AKindFromFortyUpGoesToItsReleaserOrSurvives) {
  int deleted = 0;
  // This one lives on the stack. With no releaser registered for kind 41, the factory must leave
  // it alone, and the counter stays at 0 until the test ends.
  Registered survivor(manager, &deleted);
  factory->ReleaseEntity(&survivor);
  EXPECT_EQ(deleted, 0);
  struct Releaser final : KOV_CLIENT::IEntityReleaser {
    void Release(CMediaEndEntity* entity) override { delete entity; }
  } releaser;
  factory->RegisterReleaser(41, &releaser);
  factory->ReleaseEntity(new Registered(manager, &deleted));
  EXPECT_EQ(deleted, 1);
  // The releaser is a local while the factory outlives the test, so its registration is taken back
  // before it goes out of scope.
  factory->RegisterReleaser(41, nullptr);
}

TEST_F(SceneTest, OnlyARegisteredNameMakesAnEntity) {
  EXPECT_EQ(factory->CreateRegisteredEntity("nothing", 1, 2), nullptr);
  EXPECT_EQ(factory->CreateRegisteredEntity(nullptr, 1, 2), nullptr);
  struct Creator final : KOV_CLIENT::IEntityCreator {
    CMediaEndEntity* Create(KOV_CLIENT::CGraphicsResMng* resMng, int a, int b) override {
      // Puts both arguments into the name: 1 and 2 become "1/2", which shows that they arrive and
      // in which order.
      return new CMediaEndEntity(resMng, std::to_string(a) + "/" + std::to_string(b));
    }
  } creator;
  factory->RegisterCreator("marker", &creator);
  CMediaEndEntity* made = factory->CreateRegisteredEntity("marker", 1, 2);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetName(), "1/2");
  EXPECT_EQ(made->GetGraphicsResMng(), manager);
  factory->ReleaseEntity(made);
  factory->RegisterCreator("marker", nullptr);
}

TEST_F(SceneTest, LevelsAreNamedAfterTheCounterAndOwnOnlyTheScenesTheFactoryMade) {
  // Earlier tests in the same process may already have raised the counter, so only the difference
  // is checked. All three levels count, including the one made over a given scene.
  const int counter = CEntityFactory::LevelCounter();
  KOV_CLIENT::CLevelEntity* first = factory->CreateLevelEntity(nullptr, 1);
  ZARO::IScene* given = renderer()->CreateScene("given");
  KOV_CLIENT::CLevelEntity* over_given = factory->CreateLevelEntity(given, 0);
  KOV_CLIENT::CLevelEntity* second = factory->CreateLevelEntity(nullptr, 0);
  EXPECT_EQ(CEntityFactory::LevelCounter(), counter + 3);
  ASSERT_NE(first->GetEngineScene(), nullptr);
  EXPECT_EQ(first->GetLevelObject(), first->GetEngineScene());
  EXPECT_EQ(first->GetLodLevel(), 1);
  // The exact names hold only if the counter started at 0. The level over the given scene uses up
  // number 1 without naming a scene, so the second scene made by the factory carries 2.
  if (AloneInProcess()) {
    EXPECT_STREQ(first->GetEngineScene()->GetName(), "middle_layer_level_  0");
    EXPECT_STREQ(second->GetEngineScene()->GetName(), "middle_layer_level_  2");
  }
  // Two scenes made by the factory and the given one. Releasing over_given keeps its scene and
  // releasing first removes one, which leaves 2; releasing second leaves the given scene alone.
  EXPECT_EQ(engine.LiveScenes(), 3);
  factory->ReleaseLevelEntity(over_given);  // the given scene stays
  factory->ReleaseLevelEntity(first);       // its own goes
  factory->ReleaseLevelEntity(first);       // no longer the factory's: ignored
  factory->ReleaseLevelEntity(nullptr);
  EXPECT_EQ(engine.LiveScenes(), 2);
  EXPECT_NE(headless_engine::StateOf(given), nullptr);
  factory->ReleaseLevelEntity(second);
  EXPECT_EQ(engine.LiveScenes(), 1);
  // The test created this scene itself, and no level took it over, so the test has to release it.
  given->Release();
}

TEST_F(SceneTest, TheDownloadSlotsKeepWhatTheStageHandsOver) {
  struct Switch final : KOV_CLIENT::I_BTypeResourceDownloadSwitch {
    bool IsEnabled() override { return false; }
  } download_switch;
  KOV_CLIENT::SetTypeResourceDownloadSwitch(&download_switch);
  EXPECT_FALSE(KOV_CLIENT::GetTypeResourceDownloadSwitch()->IsEnabled());
  factory->GraphicsNoOp();
  // The slot holds a pointer to a local object, so it is emptied before that object goes away.
  KOV_CLIENT::SetTypeResourceDownloadSwitch(nullptr);
  KOV_CLIENT::SetDownloadInfoNotifier(nullptr);
  EXPECT_EQ(KOV_CLIENT::GetTypeResourceDownloadSwitch(), nullptr);
  EXPECT_EQ(KOV_CLIENT::GetDownloadInfoNotifier(), nullptr);
}

}  // namespace
}  // namespace scene_test
