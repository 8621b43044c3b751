// The action-period control's per-frame dispatch: 50 avatars, each with 8
// listeners of 4 periods over the standard forms, the action unchanged and
// its time moving on (the listeners apply and revert as it enters and
// leaves their periods), beside a hand-written loop over plain structs
// doing the same engine reads of the action and its time, name compares,
// period searches and handled flips. The engine's journal is off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_data.h"
#include "actor/action_period_listener.h"
#include "actor/human_actor_ex.h"
#include "bench/actor/bench_listener.h"
#include "bench/actor/bench_world.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/skeleton.h"
#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kNpc = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";
constexpr std::int32_t kFrameMs = 16;
constexpr std::int32_t kCycleMs = 1600;  // within idle's 4 s

using bench_actor::Periods;

struct Avatars : bench_actor::World {
  Avatars(int count, int listeners) {
    for (int i = 0; i < count; ++i) {
      auto actor = std::make_unique<CHumanActorEx>(owner.get(), "dancer");
      CSkeletonModelEntity* entity = Loaded("body", kNpc);
      actor->setEntity(entity);
      controls.push_back(bench_actor::PlayIdleWithListeners(*actor, *entity, listeners));
      entities.push_back(entity);
      actors.push_back(std::move(actor));
    }
  }
  // The actors go before the world.
  ~Avatars() { actors.clear(); }
  void Frame() {
    for (CActionPeriodControl* control : controls) control->update(static_cast<float>(kFrameMs));
  }
  // Untimed: the action runs on.
  void Advance() {
    clock = (clock + kFrameMs) % kCycleMs;
    for (CSkeletonModelEntity* entity : entities) entity->SetActionTime(static_cast<float>(clock) / 1000.0f);
  }
  std::vector<std::unique_ptr<CHumanActorEx>> actors;
  std::vector<CSkeletonModelEntity*> entities;  // the actors'
  std::vector<CActionPeriodControl*> controls;  // the actors'
  std::int32_t clock = 0;
};

// The same state and decisions by hand.
struct PlainListener {
  std::string action = "idle";
  std::vector<ActionControlPeriod> periods;
  bool enabled = true;
  bool handled = false;
  std::string lastAction;
  std::int32_t lastTime = -1;
};

struct PlainAvatar {
  ZARO::IActionChannel* channel = nullptr;  // the entity's main one
  std::string playing = "idle";             // the action the entity was told to play
  std::string current = "idle";
  std::vector<PlainListener> listeners;
};

struct PlainAvatars {
  PlainAvatars(const Avatars& avatars, int listeners) : list(avatars.entities.size()) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].channel = avatars.entities[i]->GetSkeletonModel()->GetChannel(0);
      for (int l = 0; l < listeners; ++l) list[i].listeners.emplace_back().periods = Periods(l);
    }
  }
  // Whether the channel plays the action named.
  static bool Plays(ZARO::IActionChannel* channel, const std::string& action) {
    ZARO::IAction* playing = channel->GetCurrentAction();
    return playing != nullptr && std::strcmp(action.c_str(), playing->GetName()) == 0;
  }
  static bool InPeriod(const std::vector<ActionControlPeriod>& periods, std::int32_t t) {
    for (const ActionControlPeriod& p : periods)
      if (p.begin <= t && t <= p.end) return true;
    return false;
  }
  // The action and its time as the control reads them from the engine:
  // the action the channel plays, and its time while that is the one the
  // entity was told to play.
  [[gnu::noinline]] static void Update(PlainAvatar& avatar) {
    ZARO::IAction* action = avatar.channel->GetCurrentAction();
    if (action == nullptr) return;
    if (std::strcmp(avatar.current.c_str(), action->GetName()) != 0) avatar.current = action->GetName();
    const float seconds = Plays(avatar.channel, avatar.playing) ? avatar.channel->GetTime() : 0.0f;
    const auto t = static_cast<std::int32_t>(std::trunc(static_cast<double>(seconds) * 1000.0));
    for (PlainListener& l : avatar.listeners) {
      const bool mine = l.enabled && l.action == avatar.current;
      if (mine && !l.handled && InPeriod(l.periods, t)) {
        l.handled = true;
      } else if (mine && l.handled && !InPeriod(l.periods, t)) {
        l.handled = false;
      }
      l.lastAction = avatar.current;
      l.lastTime = t;
    }
  }
  void Frame() {
    for (PlainAvatar& avatar : list) Update(avatar);
  }
  std::vector<PlainAvatar> list;
};

void BM_Goal_ActionPeriodDispatch(benchmark::State& state) {
  Avatars avatars(50, 8);
  PlainAvatars plain(avatars, 8);
  const double allocations = AllocationsPerRun(10, 100, [&] {
    avatars.Frame();
    avatars.Advance();
  });
  bench::CompareWithAnchor(
      state, 2.0, [&] { avatars.Frame(); }, [&] { plain.Frame(); }, [&] { avatars.Advance(); });
  state.counters["allocs_per_frame"] = allocations;
  benchmark::DoNotOptimize(plain.list.data());
}
BENCHMARK(BM_Goal_ActionPeriodDispatch);

// range(0) avatars with range(1) listeners of 4 periods: the cost grows
// with their product.
void BM_ActionPeriodDispatch(benchmark::State& state) {
  Avatars avatars(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    avatars.Frame();
    state.PauseTiming();
    avatars.Advance();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_ActionPeriodDispatch)->Args({25, 8})->Args({50, 8})->Args({50, 16})->Args({100, 16});

}  // namespace
