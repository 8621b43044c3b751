// A UI scene's step: StepScene (16, 1) of a scene on the sample stage with
// 10 avatars and 10 pets under the headless host, both journals off, beside
// a hand-written loop making the same calls directly: the stage's update
// and every actor's Update. The cost grows with the actors and the scene
// effects stepped: the run with 2 of each shows the slope. Also the heap
// allocations of one step once warm (goal 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/stand_in.h"
#include "host/headless_host.h"
#include "host/headless_ui.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kSampleStage = "../resources/stage/sample_stage.xml";
constexpr const char* kSampleScript = "../resources/stage/sample/level.xml";
constexpr const char* kSampleCamera = "stage_camera";

void SceneStep(benchmark::State& state, int actors) {
  headless_host::Host host;
  HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  host.journal().SetEnabled(false);
  headless_host::ControlOf(ui)->EngineControl().journal().SetEnabled(false);
  CRenderSystem* renderSystem = CEntityFactory::Instance(HostRendererOf(ui))->GetGraphicsResMng()->GetRenderSystem();
  renderSystem->SetRenderer(HostRendererOf(ui));
  {
    TUIWindow parent;
    parent.CreateTopLevel(ui);
    TUIScene scene;
    scene.CreateChild(&parent);
    scene.SetStageFile(kSampleStage);
    scene.SetStageScriptFile(kSampleScript);
    // The camera each step places: the sample stage's own.
    scene.m_cameraName = kSampleCamera;
    scene.LoadStage(true);
    scene.InitScene();
    std::vector<Actor*> stepped;
    for (int i = 0; i < actors; ++i) {
      const std::string n = std::to_string(i);
      stepped.push_back(scene.AddAvatarActor(("avatar" + n).c_str(), i % 2 == 0, {0.5f * i, 0, 0}));
    }
    for (int i = 0; i < actors; ++i) {
      const std::string n = std::to_string(i);
      stepped.push_back(scene.AddPetActor(("pet" + n).c_str(), i % 2 == 0, {0.5f * i, 1, 0}));
    }
    LoopScene* stage = scene.GetStage();
    if (stage == nullptr || stage->GetAnimationPlayer() == nullptr) {
      state.SkipWithError("the sample stage did not load");
    } else {
      for (int i = 0; i < 20; ++i) scene.StepScene(16, 1);  // loads settle, the first frames pass
      // Warm past the stage's one-time growth (once, about 23 s of play in).
      state.counters["allocations"] = AllocationsPerRun(2000, 1000, [&] { scene.StepScene(16, 1); });
      bench::CompareWithAnchor(
          state, 1.2, [&] { scene.StepScene(16, 1); },
          [&] {
            stage->Update(16);
            for (Actor* actor : stepped) actor->Update(16.0f);
          },
          [] {});
    }
  }
  renderSystem->Shutdown();
  renderSystem->SetRenderer(nullptr);
  SetEngineReleaseInterface(nullptr);
}

void BM_Goal_SceneStep(benchmark::State& state) { SceneStep(state, 10); }
BENCHMARK(BM_Goal_SceneStep);

void BM_SceneStepTwoActors(benchmark::State& state) { SceneStep(state, 2); }
BENCHMARK(BM_SceneStepTwoActors);

}  // namespace
