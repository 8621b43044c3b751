// The scene objects' resource passes. BM_Goal_ResourcePasses: one frame of
// the first and the second pass over 1000 queued models that are all still
// downloading or loading (a fifth in each state: resource downloading,
// loading, a mode-1 model whose own resource is downloading or whose new
// model is loading, a mode-2 resource downloading, a mode-2 resource
// loading), beside a loop written by hand over plain structs in the same
// queues that asks the same download manager about the same entities, each
// question one direct call (the same work), and beside the same loop
// looking in tables of its own (the limit); with the heap allocations per
// frame once warm. BM_ResourcePassesModels shows the frame growing with the
// queued models.
#include <benchmark/benchmark.h>

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/stand_in.h"
#include "scene/animation_control.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/scene_object_steps.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_download_requests.h"
#include "stage/tests/clip/test_stage.h"
#include "stage/tests/player/recording_downloads.h"

namespace {

using namespace KOV_CLIENT;

// A shipped file (not the stage's cone, which never loads), whose load tasks
// the engine holds.
constexpr const char* kResource = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";

// The player with its queues filled as the queued reader fills them.
class BenchPlayer final : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::RunResourcePass;
  using StageAnimationPlayer::RunSecondPass;
  using StageAnimationPlayer::StageAnimationPlayer;

  void Fill(ActorManager* objects, int n, scene_object_test::RecordingDownloads& downloads,
            std::vector<C3DEntity*>& models) {
    staticObject = new DynamicEffectObject(objects, kStaticObjectName, kStaticObjectName);
    ActorAnimationClip* clip = staticObject->GetAnimationControl()->GetClip(kStagePropertyClip);
    for (int i = 0; i < n; ++i) {
      const std::string name = "m" + std::to_string(i);
      auto* model = static_cast<C3DEntity*>(objects->CreateEntityByType("model", name.c_str(), 0));
      models.push_back(model);
      staticObject->AttachEntity(model);
      const auto bind = [&] {
        AddPropertyValue(objects->GetPropertyModifierFactory(), staticObject, clip, name.c_str(), "Resource",
                         kResource);
      };
      switch (i % 5) {
        case 0: resourcePending.push_back(model); break;
        case 1:
          bind();
          loadPending.push_back(model);
          break;
        case 2:
          bind();
          loadPending.push_back(model);
          lod1Pending.push_back(model);
          // Every other one has its own resource: its new model loads.
          if (i % 10 == 2) downloads.Finish(model, 1, kResource);
          break;
        case 3: lod2Pending.push_back(model); break;
        default: replacementNames.emplace(model, kResource); break;
      }
    }
  }
  // The models' operations start: their engine tasks are held.
  void StepModels() { staticObject->Update(16.0f); }
  int Queued() {
    int count = 0;
    GetLoadingProgress(&count);
    return count;
  }
};

// n models in the five states; the engine holds their load tasks, so
// nothing finishes loading and the queues stay as the warm frames leave
// them.
struct World {
  explicit World(int n) {
    engine.journal().SetEnabled(false);
    engine.SetViewport(800, 600);
    CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng()->GetRenderSystem()->SetRenderer(engine.renderer());
    objects.Init(engine.renderer(), nullptr, 0, false);
    player = std::make_unique<BenchPlayer>(&stage);
    player->immediateLoad = false;
    player->SetDownloadRequests(&downloads);
    engine.ScriptTasks(kResource, headless_engine::TaskOutcome::kHold);
    player->Fill(&objects, n, downloads, models);
    // The replacements and the present mode-2 resources are made here, and
    // every model's load starts.
    for (int warm = 0; warm < 4; ++warm) {
      player->StepModels();
      engine.Pass();
      Frame();
    }
  }
  ~World() { player.reset(); }
  void Frame() {
    player->RunResourcePass();
    player->RunSecondPass();
  }

  headless_engine::Engine engine;
  DynEffectObjectManager objects;
  clip_test::TestStage stage{&objects};
  scene_object_test::RecordingDownloads downloads;
  std::vector<C3DEntity*> models;  // as made, one a queued entry
  std::unique_ptr<BenchPlayer> player;
};

// The same queues and tables over plain structs.
struct PlainEntity {
  bool loaded = false;
  bool model = true;
  C3DEntity* asked = nullptr;  // what the download manager is asked about
};
struct PlainRecord {
  PlainEntity* entity = nullptr;
  std::string resource;
};
struct PlainPasses {
  // With downloads, the questions go to the manager, about the models.
  explicit PlainPasses(int n, scene_object_test::RecordingDownloads* manager = nullptr,
                       const std::vector<C3DEntity*>& models = {})
      : entities(static_cast<std::size_t>(n)), downloads(manager) {
    for (int i = 0; i < n; ++i) {
      PlainEntity* e = &entities[static_cast<std::size_t>(i)];
      if (manager != nullptr) e->asked = models[static_cast<std::size_t>(i)];
      switch (i % 5) {
        case 0: resourcePending.push_back(e); break;
        case 1: loadPending.push_back(e); break;
        case 2:
          loadPending.push_back(e);
          if (i % 10 == 2) {
            replacements.emplace(&fresh.emplace_back(), e);
          } else {
            lod1Pending.push_back(e);
          }
          break;
        case 3: lod2Pending.push_back(e); break;
        default: lod2Loading.push_back(e); break;
      }
    }
  }
  bool Take(PlainEntity* e, int category) {
    if (downloads != nullptr) {
      if (!downloads->getResult(e->asked, category, &asked)) return false;
      downloads->removeResult(e->asked, category);
      return true;
    }
    const auto found = finished[category].find(e);
    if (found == finished[category].end()) return false;
    record = found->second;
    finished[category].erase(found);
    return true;
  }
  // The module's walk: in order by index, the entries kept closing up.
  template <class Leaves>
  static void Walk(std::vector<PlainEntity*>& queue, Leaves leaves) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      PlainEntity* e = queue[i];
      if (!leaves(e)) queue[kept++] = e;
    }
    queue.resize(kept);
  }
  void Frame() {
    Walk(resourcePending, [this](PlainEntity* e) {
      if (e == nullptr || !Take(e, 0)) return false;
      loadPending.push_back(e);
      return true;
    });
    Walk(loadPending, [this](PlainEntity* e) {
      if (!e->loaded) return false;
      loaded.push_back(e);
      return true;
    });
    if (resourcePending.empty() && loadPending.empty()) firstDone = true;
    Walk(lod1Pending, [this](PlainEntity* e) { return e->model && Take(e, 1); });
    for (auto it = replacements.begin(); it != replacements.end();)
      it = it->first->loaded ? replacements.erase(it) : ++it;
    Walk(lod2Pending, [this](PlainEntity* e) {
      if (!e->model || !Take(e, 2)) return false;
      lod2Loading.push_back(e);
      return true;
    });
    Walk(lod2Loading, [](PlainEntity* e) { return e->loaded; });
    if (lod1Pending.empty() && replacements.empty() && lod2Pending.empty() && lod2Loading.empty()) secondDone = true;
  }

  std::vector<PlainEntity> entities;
  std::list<PlainEntity> fresh;
  std::vector<PlainEntity*> resourcePending, loadPending, loaded, lod1Pending, lod2Pending, lod2Loading;
  std::map<PlainEntity*, PlainEntity*> replacements;
  std::array<std::map<PlainEntity*, PlainRecord>, 3> finished;
  PlainRecord record;
  scene_object_test::RecordingDownloads* downloads;
  PendingDownload asked;
  bool firstDone = false, secondDone = false;
};

void BM_Goal_ResourcePasses(benchmark::State& state) {
  World world(1000);
  PlainPasses plain(1000), asking(1000, &world.downloads, world.models);
  std::int64_t allocations = 0, frames = 0;
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        const std::int64_t before = AllocationCount();
        world.Frame();
        allocations += AllocationCount() - before;
        ++frames;
      },
      [&] {
        asking.Frame();
        benchmark::DoNotOptimize(asking.firstDone);
      },
      [&] {
        plain.Frame();
        benchmark::DoNotOptimize(plain.firstDone);
      });
  state.counters["allocs_per_frame"] =
      AllocationCount() >= 0 && frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : -1.0;
  state.counters["queued"] = world.player->Queued();
}
BENCHMARK(BM_Goal_ResourcePasses)->Unit(benchmark::kMicrosecond);

void BM_ResourcePassesModels(benchmark::State& state) {
  World world(static_cast<int>(state.range(0)));
  for (auto _ : state) world.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResourcePassesModels)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
