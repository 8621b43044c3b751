// The water line of wading avatars: the water-level control's frame over 20
// avatars of the headless engine wearing 4, 16 or 64 materials, and the heap
// allocations of a frame (none). The engine's journal is off.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actor/human_actor_ex.h"
#include "actor/water_level_display_control.h"
#include "bench/actor/bench_world.h"
#include "bench/alloc_count.h"
#include "engine/skeleton.h"
#include "scene/avatar_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr int kAvatars = 20;
constexpr const char* kPiece = "../resources/art/role/bodypart/hair_f_001.pce";  // one mesh

void BM_WaterLevel(benchmark::State& state) {
  bench_actor::World world;
  std::vector<std::unique_ptr<CHumanActorEx>> avatars;
  std::vector<std::unique_ptr<CAvatarWaterLevelDisplayControl>> controls;
  for (int i = 0; i < kAvatars; ++i) {
    auto avatar = std::make_unique<CHumanActorEx>(world.owner.get(), ("wader" + std::to_string(i)).c_str());
    auto* entity = new AvatarEntity(world.manager, "body" + std::to_string(i), true, 0);
    avatar->setEntity(entity);
    for (int m = 0; m < state.range(0); ++m) entity->GetAvatarModel()->SetBodyPartResource(kPiece);
    if (entity->GetAvatarModel()->GetShaderCount() != state.range(0)) state.SkipWithError("materials missing");
    controls.push_back(std::make_unique<CAvatarWaterLevelDisplayControl>(avatar.get(), 0.4f));
    avatars.push_back(std::move(avatar));
  }
  const auto frame = [&] {
    for (auto& control : controls) control->update(16);
  };
  const double allocations = AllocationsPerRun(10, 100, frame);
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = allocations;
  state.counters["materials"] = static_cast<double>(state.range(0) * kAvatars);
}
BENCHMARK(BM_WaterLevel)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
