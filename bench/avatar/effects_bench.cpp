// The dancer effects managers' per-frame update: dancers with list effects,
// half in long fade-ins and half with long lifetimes (none ends while
// measured), and fixed effects, beside a hand-written loop over a flat
// array of the same records doing the same alpha and lifetime arithmetic
// and the same entity updates. The headless engine's journal is off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/stand_in.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"

namespace {

using KOV_CLIENT::CEffectEntity;
using KOV_CLIENT::DancerEffectsMng;

constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr const char* kEffect = "../resources/art/eff/ui/common/ui_jiemian_jindutou.spe";
constexpr int kDancers = 20;
constexpr int kFixed = 16;
constexpr float kFrameMs = 16.0f;

// What the anchor keeps of a list effect: the fields the update reads.
struct PlainRecord {
  CEffectEntity* entity;
  bool fadeIn;
  std::int32_t fadeDuration;
  std::int32_t fadeElapsed;
  float lifetime;
};

struct Dancers {
  explicit Dancers(int effectsPerDancer) {
    engine.journal().SetEnabled(false);
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    system = factory->GetGraphicsResMng()->GetRenderSystem();
    system->SetRenderer(engine.renderer());
    for (int d = 0; d < kDancers; ++d) {
      KOV_CLIENT::CModelEntity* model = factory->CreateModelEntity(kModel, "dancer", 0, true, 0);
      models.push_back(model);
      auto mng = std::make_unique<DancerEffectsMng>(nullptr, factory->GetGraphicsResMng(), model, nullptr, 1, nullptr);
      for (int e = 0; e < effectsPerDancer; ++e) {
        const std::string key = "effect" + std::to_string(e);
        const bool fading = e % 2 == 0;
        mng->addEffect(kEffect, "bench", fading ? -1.0f : 1.0e9f, 0, 0, 0, key.c_str(), false, true, true, true, 1, 1,
                       1);
        if (fading) mng->fadeEffect(key.c_str(), true, 2000000000);
      }
      for (int f = 0; f < kFixed; ++f) mng->setFixedEffect(f, kEffect, true);
      for (const auto& [key, record] : mng->getEffects())
        plain.push_back({record.entity, record.fadeIn != 0, record.fadeDuration, record.fadeElapsed, record.lifetime});
      for (int f = 0; f < kFixed; ++f) plainFixed.push_back(mng->getFixedEffect(f));
      managers.push_back(std::move(mng));
    }
  }
  ~Dancers() {
    managers.clear();
    for (KOV_CLIENT::CModelEntity* model : models) factory->ReleaseEntity(model);
    system->Shutdown();
  }
  void Update() {
    for (auto& mng : managers) mng->update(kFrameMs);
  }
  // The same arithmetic by hand over one flat array.
  [[gnu::noinline]] void PlainUpdate() {
    for (PlainRecord& r : plain) {
      if (r.fadeIn && r.fadeElapsed < r.fadeDuration) {
        r.entity->SetTransparence(static_cast<float>(r.fadeElapsed) / static_cast<float>(r.fadeDuration));
        r.fadeElapsed = static_cast<std::int32_t>(static_cast<float>(r.fadeElapsed) + kFrameMs);
      }
      r.entity->Update(kFrameMs);
      if (r.lifetime >= 0) r.lifetime -= kFrameMs;
    }
    for (CEffectEntity* entity : plainFixed) entity->Update(kFrameMs);
  }

  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CRenderSystem* system = nullptr;
  std::vector<KOV_CLIENT::CModelEntity*> models;
  std::vector<std::unique_ptr<DancerEffectsMng>> managers;
  std::vector<PlainRecord> plain;
  std::vector<CEffectEntity*> plainFixed;
};

void BM_Goal_DancerEffectsUpdate(benchmark::State& state) {
  Dancers dancers(64);
  dancers.Update();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) dancers.Update();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 1.5, [&] { dancers.Update(); }, [&] { dancers.PlainUpdate(); }, [] {});
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
  state.counters["effects"] = static_cast<double>(dancers.plain.size() + dancers.plainFixed.size());
}
BENCHMARK(BM_Goal_DancerEffectsUpdate);

// The frame's cost by the list effects per dancer (20 dancers, 16 fixed each).
void BM_DancerEffectsUpdate(benchmark::State& state) {
  Dancers dancers(static_cast<int>(state.range(0)));
  for (auto _ : state) dancers.Update();
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * kDancers * state.range(0));
}
BENCHMARK(BM_DancerEffectsUpdate)->Arg(16)->Arg(64)->Arg(256)->Complexity(benchmark::oN);

}  // namespace
