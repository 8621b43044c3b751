// The entity cache pool's per-frame step over pooled entities that are all
// loaded but ten (effects whose engine tasks are held), with the catalogue's
// eight actions pending, beside a hand-written loop over a plain array of
// the same entities doing the same loaded checks and steps. The headless
// engine's journal is off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"

namespace {

constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr const char* kEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";
constexpr int kLoading = 10;

struct Pooled {
  explicit Pooled(int count) {
    engine.journal().SetEnabled(false);
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    system = factory->GetGraphicsResMng()->GetRenderSystem();
    system->SetRenderer(engine.renderer());
    pool = std::make_unique<KOV_CLIENT::CEntityCachePool>(factory);
    pool->PreloadModels(kModel, 0, count - kLoading);
    engine.ScriptTasks(kEffect, headless_engine::TaskOutcome::kHold);
    pool->SetPreloadMode(1);
    pool->PreloadEffects(kEffect, 0, kLoading);
    for (const char* action : {"idle", "blink", "pet_blink"})
      engine.ScriptTasks(action, headless_engine::TaskOutcome::kHold);
    for (int kind = 0; kind < 2; ++kind)
      for (bool male : {false, true})
        for (const char* action : {"idle", kind == 0 ? "blink" : "pet_blink"})
          pool->LoadAction(action, kind, male, false);
    for (const auto& [key, entities] : pool->GetFreeEntities())
      plain.insert(plain.end(), entities.begin(), entities.end());
  }
  // The process's render system keeps no load of this engine.
  ~Pooled() {
    pool.reset();
    system->Shutdown();
  }
  // The same entities and action loads by hand: a flat array, the same
  // loaded check, the same step of the ones still loading.
  [[gnu::noinline]] void PlainStep() {
    for (KOV_CLIENT::C3DEntity* e : plain)
      if (!e->IsLoaded()) e->Update(0);
    for (const auto& load : system->GetActionLoads()) benchmark::DoNotOptimize(load->Step());
  }

  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CRenderSystem* system = nullptr;
  std::unique_ptr<KOV_CLIENT::CEntityCachePool> pool;
  std::vector<KOV_CLIENT::C3DEntity*> plain;
};

void BM_Goal_PoolUpdate(benchmark::State& state) {
  Pooled pooled(1000);
  pooled.pool->Update();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) pooled.pool->Update();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 2.0, [&] { pooled.pool->Update(); }, [&] { pooled.PlainStep(); }, [] {});
  state.counters["allocs_per_update"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
  state.counters["entities"] = static_cast<double>(pooled.plain.size());
  state.counters["action_loads"] = static_cast<double>(pooled.system->GetActionLoads().size());
}
BENCHMARK(BM_Goal_PoolUpdate);

// The step's cost by the number of pooled entities (ten of them loading).
void BM_PoolUpdate(benchmark::State& state) {
  Pooled pooled(static_cast<int>(state.range(0)));
  for (auto _ : state) pooled.pool->Update();
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolUpdate)->Arg(250)->Arg(1000)->Arg(4000)->Complexity(benchmark::oN);

}  // namespace
