// The entity layer's per-frame path: the Update of ready entities whose
// position changes every frame (media clock, transform composition, the
// engine object's advance and location), beside a hand-written loop over
// plain structs doing the same arithmetic. The headless engine's journal is
// off, so it only keeps what it is told.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/entity3d.h"

namespace {

constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr float kFrameMs = 16.0f;

struct Entities {
  explicit Entities(int count) {
    engine.journal().SetEnabled(false);
    for (int i = 0; i < count; ++i) {
      auto entity = std::make_unique<KOV_CLIENT::C3DEntity>(nullptr, "e", engine.renderer()->CreateModel(kModel, 1));
      entity->SetLength(1000);
      entity->SetLoop(true);
      entity->SetRotation({0.1f * static_cast<float>(i % 7), 0.2f, 0.3f});
      list.push_back(std::move(entity));
    }
  }
  void Frame() {
    step += 0.01f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i]->SetPosition({static_cast<float>(i), step, 1.0f});
      list[i]->Update(kFrameMs);
    }
  }
  headless_engine::Engine engine;
  std::vector<std::unique_ptr<KOV_CLIENT::C3DEntity>> list;
  float step = 0;
};

// The same state and arithmetic by hand: the entity's clock and transform
// and the engine object's location and time.
struct Plain {
  float time = 0, length = 1000, speed = 1;
  bool loop = true;
  int play_state = 1;
  float position[3] = {0, 0, 0};
  float rotation[4] = {0, 0, 0, 1};
  float scale[3] = {1, 1, 1};
  float local[16] = {};
  float engine_location[16] = {};
  double engine_seconds = 0;
};

struct PlainEntities {
  explicit PlainEntities(int count) : list(count) {
    for (Plain& p : list) p.rotation[0] = 0.1f;
  }
  [[gnu::noinline]] void SetPosition(Plain& p, float x, float y, float z) {
    if (p.position[0] == x && p.position[1] == y && p.position[2] == z) return;
    p.position[0] = x;
    p.position[1] = y;
    p.position[2] = z;
    const float* q = p.rotation;
    const float x2 = q[0] + q[0], y2 = q[1] + q[1], z2 = q[2] + q[2];
    const float r[9] = {1 - (q[1] * y2 + q[2] * z2), q[0] * y2 - q[3] * z2,       q[0] * z2 + q[3] * y2,
                        q[0] * y2 + q[3] * z2,       1 - (q[0] * x2 + q[2] * z2), q[1] * z2 - q[3] * x2,
                        q[0] * z2 - q[3] * y2,       q[1] * z2 + q[3] * x2,       1 - (q[0] * x2 + q[1] * y2)};
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 3; ++c) p.local[4 * row + c] = r[3 * row + c] * p.scale[c];
    p.local[3] = x;
    p.local[7] = y;
    p.local[11] = z;
    p.local[12] = p.local[13] = p.local[14] = 0;
    p.local[15] = 1;
    std::memcpy(p.engine_location, p.local, sizeof p.local);
  }
  [[gnu::noinline]] void Update(Plain& p, float ms) {
    const float e = ms * p.speed;
    p.engine_seconds += e / 1000.0f;
    if (p.play_state != 1) return;
    p.time += e;
    if (p.time >= p.length && p.loop) p.time -= p.length;
  }
  void Frame() {
    step += 0.01f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      SetPosition(list[i], static_cast<float>(i), step, 1.0f);
      Update(list[i], kFrameMs);
    }
  }
  std::vector<Plain> list;
  float step = 0;
};

void BM_Goal_EntityFrame(benchmark::State& state) {
  Entities entities(1000);
  PlainEntities plain(1000);
  for (int i = 0; i < 10; ++i) entities.Frame();  // warm
  constexpr int kCounted = 100;
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < kCounted; ++i) entities.Frame();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 2.5, [&] { entities.Frame(); }, [&] { plain.Frame(); });
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / kCounted;
  benchmark::DoNotOptimize(plain.list.data());
}
BENCHMARK(BM_Goal_EntityFrame);

// One frame over range(0) entities: the cost per entity stays the same.
void BM_EntityFrame(benchmark::State& state) {
  Entities entities(static_cast<int>(state.range(0)));
  for (auto _ : state) entities.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EntityFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
