// The UI avatars' two hot paths over the sample avatar resources and the
// headless engine (its journal off). The pick: a mouse point tried on 50
// avatars standing in rows before the camera, beside a hand-written loop over
// plain structs that does the same pixel conversion and keeps the same
// smallest squared distance over the same hit records, asked of the same
// renderer and model faces. The actions' step: stepActions of every avatar's
// controller once a frame, over looping actions and over short ones that end
// (back to idle with both signals, observed), with the heap allocations of
// the warm frames counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actor/ui_actor_controller.h"
#include "actor/ui_avatar_actor.h"
#include "bench/actor/bench_world.h"
#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/signal/signal_dispatcher.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "vfs/download.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kWidth = 800, kHeight = 600;
constexpr int kMaxHits = 10;

// Reads nothing of its emission: the cost of a connected scene.
class Quiet : public ISignalObserver {
 public:
  void OnSignal(CIStream&) override { ++count; }
  void Release() override {}
  int count = 0;
};

struct Crowd : bench_actor::World {
  explicit Crowd(int count) {
    engine.SetViewport(kWidth, kHeight);
    engine.renderer()->SetPerspective(60, static_cast<float>(kWidth) / kHeight, 1, 1000, 0);
    engine.renderer()->SetLookAt({0, 1, -2}, {0, 1, 10}, {0, 1, 0});
    for (int i = 0; i < count; ++i) {
      AvatarActorDesc desc;
      desc.sex = static_cast<std::uint8_t>(i & 1);
      const std::string name = "dancer" + std::to_string(i);
      avatars.push_back(
          std::make_unique<TUIAvatarActorEx>(owner.get(), name.c_str(), desc, nullptr, nullptr, nullptr, false));
      TUIAvatarActorEx& avatar = *avatars.back();
      // Ten to a row, each row a metre further away.
      const KOVVec3 at{static_cast<float>(i % 10) - 4.5f, 0, 6.0f + static_cast<float>(i / 10)};
      avatar.SetPosition(&at);
      avatar.getEntity()->PlayAction(0, "idle", true, true);
      avatar.getEntity()->CommitOperations(true);
      TUIActorControllerEx* controller = avatar.getActorController(name.c_str());
      controller->idleAction = "idle";
      controller->Connect(kActionStartedSignal, &observer);
      controller->Connect(kBackToIdleSignal, &observer);
      controllers.push_back(controller);
    }
    for (int frame = 0; frame < 10; ++frame) {
      VFS::Update(0, 0);
      engine.Pass();
      for (auto& avatar : avatars) avatar->getEntity()->Update(16);
    }
    for (auto& avatar : avatars) {
      auto* model = dynamic_cast<ZARO::IModel*>(avatar->getEntity()->GetEngineObject());
      plain.push_back({model});
      if (model == nullptr) loaded = false;
    }
  }
  // The avatars go before the world.
  ~Crowd() { avatars.clear(); }

  // The scene's pick: the avatar of the smallest distance.
  [[gnu::noinline]] int Pick(const std::int32_t* point) {
    int best = -1;
    float nearest = 0;
    for (std::size_t i = 0; i < avatars.size(); ++i) {
      float distance = 0;
      if (avatars[i]->pickAtScreenPoint(kWidth, kHeight, point, &distance, nullptr) &&
          (best < 0 || distance < nearest)) {
        best = static_cast<int>(i);
        nearest = distance;
      }
    }
    return best;
  }

  // The same over plain structs, straight to the engine's faces.
  struct PlainAvatar {
    ZARO::IModel* model;
  };
  [[gnu::noinline]] int PlainPick(const std::int32_t* point) {
    ZARO::IRenderer* renderer = engine.renderer();
    int best = -1;
    float nearest = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      KOVVec3 origin{0, 0, 0}, direction{0, 0, 0};
      renderer->ScreenPointToRay(point[0], kHeight - point[1], &origin, &direction);
      ZARO::RayHit hits[kMaxHits];
      const int count = plain[i].model->RayHitTest(&origin, &direction, hits, kMaxHits);
      float distance = 100000000.0f;
      for (int h = 0; h < count; ++h) {
        const float dx = hits[h].point[0] - origin.x, dy = hits[h].point[1] - origin.y,
                    dz = hits[h].point[2] - origin.z;
        const float squared = dx * dx + dy * dy + dz * dz;
        if (h == 0 || squared < distance) distance = squared;
      }
      if (count > 0 && (best < 0 || distance < nearest)) {
        best = static_cast<int>(i);
        nearest = distance;
      }
    }
    return best;
  }

  // Every controller's step.
  void Frame(float ms) {
    for (TUIActorControllerEx* controller : controllers) controller->stepActions(ms);
  }

  std::vector<std::unique_ptr<TUIAvatarActorEx>> avatars;
  std::vector<TUIActorControllerEx*> controllers;
  std::vector<PlainAvatar> plain;
  Quiet observer;
  bool loaded = true;
};

// Mouse points over the crowd and beside it.
constexpr std::int32_t kPoints[][2] = {{400, 300}, {100, 350}, {700, 320}, {400, 50}, {250, 400}, {560, 290}};

void BM_Goal_AvatarPick(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (!crowd.loaded) {
    state.SkipWithError("the sample avatars did not load");
    return;
  }
  int agree = 0;
  for (const auto& point : kPoints) agree += crowd.Pick(point) == crowd.PlainPick(point) ? 1 : 0;
  if (agree != static_cast<int>(std::size(kPoints))) {
    state.SkipWithError("the pick and the plain pick disagree");
    return;
  }
  int sink = 0;
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        for (const auto& point : kPoints) sink += crowd.Pick(point);
      },
      [&] {
        for (const auto& point : kPoints) sink += crowd.PlainPick(point);
      });
  benchmark::DoNotOptimize(sink);
  const std::int64_t before = AllocationCount();
  for (const auto& point : kPoints) sink += crowd.Pick(point);
  const std::int64_t allocations = AllocationCount() - before;
  state.counters["allocs_per_pick"] =
      before < 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(std::size(kPoints));
}
BENCHMARK(BM_Goal_AvatarPick)->Arg(50)->Arg(100);

// range(1): 0 the avatars loop their idle action; 1 each runs a repeated
// loop-action list of its blink (0.2 s) and its idle (4 s) played once, so
// that actions end and start, with their signal, inside the steps.
void BM_UIAvatarStepActions(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  if (state.range(1) != 0) {
    for (TUIActorControllerEx* controller : crowd.controllers) {
      controller->loopActions = {{"blink", 0, {}, {}, "", "", "", 0, 0, 0}, {"idle", 0, {}, {}, "", "", "", 0, 0, 0}};
      controller->currentItem = controller->loopActions.begin();
      controller->listMode = true;
      controller->repeatList = true;
      controller->playCurrentLoopItem();
    }
  }
  for (int i = 0; i < 600; ++i) crowd.Frame(16);  // warm: every item ended at least once
  const int signalsBefore = crowd.observer.count;
  for (auto _ : state) crowd.Frame(16);
  state.counters["signals_per_frame"] =
      static_cast<double>(crowd.observer.count - signalsBefore) / static_cast<double>(state.iterations());
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 600; ++i) crowd.Frame(16);
  const std::int64_t allocations = AllocationCount() - before;
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 600;
}
BENCHMARK(BM_UIAvatarStepActions)->Args({50, 0})->Args({50, 1})->Args({100, 0});

}  // namespace
