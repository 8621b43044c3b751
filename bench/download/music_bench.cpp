// The music code's per-frame paths. BM_Goal_MusicFade: one volume fade
// stepping 64 attached music objects per frame, as the engine steps them,
// beside the same work by hand (the loop over plain structs below, each
// volume handed to its music object through the engine's SetVolume) and
// beside the limit, a hand-written loop over plain structs doing the same
// square root and multiply-add into an array. Then how the fade grows with the objects
// per frame, the hub's Update between two steps (constant, no allocation)
// and the play list's duplicate check (linear in the list).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "music/music_fade.h"
#include "music/music_manager.h"
#include "music/trans_center.h"
#include "os/tick.h"

namespace {

using KOV_CLIENT::CMusicControlFadeInOut;

constexpr std::uint32_t kFrameMs = 16;
constexpr float kFadeSeconds = 3600;
// Frames before every fade starts again (well within the fade's duration).
constexpr int kRestartFrames = 100000;

// The engine's music object: it keeps its volume and steps its control.
class Entity final : public KOV_CLIENT::IMusicEntity {
 public:
  void SetVolume(float v) override { volume = v; }
  void SetControl(KOV_CLIENT::I_MusicEntityControl* c) override { control = c; }
  void SetFlag(bool) override {}
  void Start() override {}
  void Stop() override {}
  void Release() override {}
  void Step(std::uint32_t ms) { control->Update(this, ms); }
  float volume = 0;
  KOV_CLIENT::I_MusicEntityControl* control = nullptr;
};

// The anchors: the same fade over plain structs, with the volumes given to
// music objects (entities) or kept in the array.
struct PlainFade {
  explicit PlainFade(int n, bool toEntities = false)
      : elapsed(static_cast<std::size_t>(n), 0),
        volumes(static_cast<std::size_t>(n), 0),
        entities(toEntities ? static_cast<std::size_t>(n) : 0) {
    for (Entity& e : entities) targets.push_back(&e);
  }
  void Frame() {
    for (std::size_t i = 0; i < elapsed.size(); ++i) {
      const float t = static_cast<float>(std::clamp(elapsed[i], 0, duration));
      volumes[i] = step * std::sqrt(t) + base;
      elapsed[i] += static_cast<std::int32_t>(kFrameMs);
      if (elapsed[i] >= duration) volumes[i] = end;
      if (!targets.empty()) targets[i]->SetVolume(volumes[i]);
    }
    benchmark::DoNotOptimize(volumes.data());
    benchmark::ClobberMemory();
  }
  std::vector<std::int32_t> elapsed;
  std::vector<float> volumes;
  std::vector<Entity> entities;
  std::vector<KOV_CLIENT::IMusicEntity*> targets;
  std::int32_t duration = static_cast<std::int32_t>(kFadeSeconds * 1000);
  float step = 1.0f / std::sqrt(kFadeSeconds * 1000), base = 0, end = 1;
};

struct ProjectFade {
  explicit ProjectFade(int n) : entities(static_cast<std::size_t>(n)), fade(kFadeSeconds, 0, 1, false) {
    for (Entity& e : entities) fade.Attach(&e);
  }
  void Frame() {
    for (Entity& e : entities) e.Step(kFrameMs);
    benchmark::ClobberMemory();
  }
  std::vector<Entity> entities;  // outlive the fade, which lets them go
  CMusicControlFadeInOut fade;
};

void BM_Goal_MusicFade(benchmark::State& state) {
  ProjectFade project(64);
  PlainFade anchor(64), by_hand(64, true);
  int frames = 0;
  std::int64_t allocations = 0;
  project.Frame();  // warm: the entries follow the stepping order
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        const std::int64_t before = AllocationCount();
        project.Frame();
        allocations += AllocationCount() - before;
      },
      [&] { by_hand.Frame(); }, [&] { anchor.Frame(); },
      [&] {
        if (++frames % kRestartFrames != 0) return;
        project.fade.RestartAll();
        std::fill(anchor.elapsed.begin(), anchor.elapsed.end(), 0);
        std::fill(by_hand.elapsed.begin(), by_hand.elapsed.end(), 0);
      });
  state.counters["allocs_per_frame"] =
      AllocationCount() < 0 || frames == 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_Goal_MusicFade)->Unit(benchmark::kNanosecond);

void BM_MusicFadeEntities(benchmark::State& state) {
  ProjectFade project(static_cast<int>(state.range(0)));
  int frames = 0;
  for (auto _ : state) {
    project.Frame();
    if (++frames % kRestartFrames == 0) project.fade.RestartAll();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MusicFadeEntities)->RangeMultiplier(4)->Range(1, 1024)->Complexity(benchmark::oN);

// The hub between two steps: the tick is read and nothing else happens.
void BM_HubUpdateBetweenSteps(benchmark::State& state) {
  os::UseManualClock(1000);
  KOV_CLIENT::CTransCenter* hub = KOV_CLIENT::CTransCenter::Instance();
  hub->InitMusicManager(nullptr);
  std::vector<KvSongMusic> list(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < list.size(); ++i) list[i].song_id = static_cast<long long>(i + 1);
  hub->GetMusicManager()->SetMusicList(list, 0, false);
  hub->Update();
  std::int64_t allocations = 0, updates = 0;
  for (auto _ : state) {
    const std::int64_t before = AllocationCount();
    hub->Update();
    allocations += AllocationCount() - before;
    ++updates;
  }
  state.counters["allocs_per_update"] =
      AllocationCount() < 0 || updates == 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(updates);
  os::UseRealClock();
}
BENCHMARK(BM_HubUpdateBetweenSteps)->Arg(1)->Arg(64)->Arg(4096);

// A duplicate add scans the whole list (and changes nothing).
void BM_AddMusicToListDuplicate(benchmark::State& state) {
  KOV_CLIENT::MusicManager manager;
  std::vector<KvSongMusic> list(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < list.size(); ++i) list[i].song_id = static_cast<long long>(i + 1);
  manager.SetMusicList(list, 0, false);
  const KvSongMusic last = list.back();
  for (auto _ : state) benchmark::DoNotOptimize(manager.AddMusicToList(last));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddMusicToListDuplicate)->RangeMultiplier(8)->Range(8, 32768)->Complexity(benchmark::oN);

}  // namespace
