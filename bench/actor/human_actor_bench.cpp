// The human actor's frame: 50 avatars over avatar entities of the headless
// engine, each with six action-period listeners of four periods on its
// "ActionPeriodController", the lift rising and falling and a custom-text
// manager set, beside the plain Actor::Update of the same actors (their
// controls, listeners and entities, without the human actor's part). The
// engine's journal is off.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/custom_text_manager.h"
#include "actor/human_actor_ex.h"
#include "bench/actor/bench_listener.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"

namespace {

using namespace KOV_CLIENT;

constexpr float kFrameMs = 16;
constexpr std::int32_t kCycleMs = 1600;  // within idle's length

using bench_actor::BenchListener;
using bench_actor::Periods;

// Refuses every text, so that pending texts stay pending.
class RefusingTextManager final : public ICustomTextManager {
 public:
  bool ShowActorText(const std::string&, std::int32_t, CustomTextInfo*) override { return false; }
  void RemoveActorWnd(const std::string&, std::int32_t) override {}
  void RemoveActorText(const std::string&, std::int32_t) override {}
  void Update(std::uint32_t) override {}
  void RefreshAll() override {}
};

// Lifts while the lift is asked for: the progress rises and falls.
class LiftingHuman final : public CHumanActorEx {
 public:
  using CHumanActorEx::CHumanActorEx;
  void setLift(bool on) { m_liftWanted = on; }
};

struct Avatars {
  Avatars(int count, int listeners, int pendingTexts) {
    engine.journal().SetEnabled(false);
    manager = CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng();
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    owner = std::make_unique<ActorManager>(manager, nullptr);
    for (int i = 0; i < count; ++i) {
      const std::string name = "dancer" + std::to_string(i);
      auto actor = std::make_unique<LiftingHuman>(owner.get(), name.c_str());
      auto* entity = new AvatarEntity(manager, name + "_body", true, 0);
      actor->setEntity(entity);
      entity->PlayAction(0, "idle", true, true);
      entity->CommitOperations(true);
      entity->Update(0);
      auto* control = new CActionPeriodControl(nullptr, kActionPeriodControlName);
      actor->AddControl(control);
      for (int l = 0; l < listeners; ++l) control->addListener(new BenchListener(l, Periods(l)));
      actor->setCustomTextManager(&texts);
      for (int t = 0; t < pendingTexts; ++t) actor->setCustomText(t, nullptr);
      actor->setLift(i % 2 == 0);
      entities.push_back(entity);
      actors.push_back(std::move(actor));
    }
  }
  ~Avatars() {
    actors.clear();
    owner.reset();
    manager->GetRenderSystem()->SetRenderer(nullptr);
    SetEngineReleaseInterface(nullptr);
  }
  void Frame() {
    for (auto& actor : actors) actor->Update(kFrameMs);
  }
  void PlainFrame() {
    for (auto& actor : actors) actor->Actor::Update(kFrameMs);
  }
  // Untimed: the action runs on from the same place for both, and the lift
  // turns every cycle.
  void Advance() {
    clock = (clock + static_cast<std::int32_t>(kFrameMs)) % kCycleMs;
    const bool turn = clock == 0;
    for (std::size_t i = 0; i < actors.size(); ++i) {
      entities[i]->SetActionTime(static_cast<float>(clock) / 1000.0f);
      if (turn) actors[i]->setLift(!actors[i]->isLiftWanted());
    }
  }

  headless_engine::Engine engine;
  CGraphicsResMng* manager = nullptr;
  RefusingTextManager texts;
  std::unique_ptr<ActorManager> owner;
  std::vector<std::unique_ptr<LiftingHuman>> actors;
  std::vector<AvatarEntity*> entities;  // the actors'
  std::int32_t clock = 0;
};

void BM_Goal_HumanUpdate(benchmark::State& state) {
  Avatars avatars(50, 6, 0);
  for (int i = 0; i < 10; ++i) {
    avatars.Frame();
    avatars.Advance();
  }
  constexpr int kCounted = 100;
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < kCounted; ++i) {
    avatars.Frame();
    avatars.Advance();
  }
  const std::int64_t allocations = AllocationCount() - before;
  // Advance runs untimed after each human frame.
  bench::CompareWithAnchor(
      state, 2.0, [&] { avatars.Frame(); }, [&] { avatars.PlainFrame(); }, [&] { avatars.Advance(); });
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / kCounted;
}
BENCHMARK(BM_Goal_HumanUpdate);

// range(0) avatars with range(1) listeners and range(2) custom texts the
// manager refuses: the cost grows with the avatars times the other two.
void BM_HumanUpdate(benchmark::State& state) {
  Avatars avatars(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  for (auto _ : state) {
    avatars.Frame();
    state.PauseTiming();
    avatars.Advance();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HumanUpdate)->Args({50, 6, 0})->Args({100, 6, 0})->Args({50, 12, 0})->Args({50, 6, 8});

}  // namespace
