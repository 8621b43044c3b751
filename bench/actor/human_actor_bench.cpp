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
#include "bench/actor/bench_world.h"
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

struct Avatars : bench_actor::World {
  Avatars(int count, int listeners, int pendingTexts) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "dancer" + std::to_string(i);
      auto actor = std::make_unique<LiftingHuman>(owner.get(), name.c_str());
      auto* entity = new AvatarEntity(manager, name + "_body", true, 0);
      actor->setEntity(entity);
      bench_actor::PlayIdleWithListeners(*actor, *entity, listeners);
      actor->setCustomTextManager(&texts);
      for (int t = 0; t < pendingTexts; ++t) actor->setCustomText(t, nullptr);
      actor->setLift(i % 2 == 0);
      entities.push_back(entity);
      actors.push_back(std::move(actor));
    }
  }
  // The actors go before the world.
  ~Avatars() { actors.clear(); }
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

  RefusingTextManager texts;
  std::vector<std::unique_ptr<LiftingHuman>> actors;
  std::vector<AvatarEntity*> entities;  // the actors'
  std::int32_t clock = 0;
};

void BM_Goal_HumanUpdate(benchmark::State& state) {
  Avatars avatars(50, 6, 0);
  const double allocations = AllocationsPerRun(10, 100, [&] {
    avatars.Frame();
    avatars.Advance();
  });
  // Advance runs untimed after each human frame.
  bench::CompareWithAnchor(
      state, 2.0, [&] { avatars.Frame(); }, [&] { avatars.PlainFrame(); }, [&] { avatars.Advance(); });
  state.counters["allocs_per_frame"] = allocations;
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
