// The skeleton model entity's per-frame path: 200 loaded skeletons, each
// playing a looping action on channel 0 with two model entities hung on
// its bones (their operation passes, the base update, the engine's channel
// advance and the hung objects following their bones' matrices, the action
// clock), beside a hand-written loop over plain structs doing the same
// clock arithmetic and matrix products. The engine's journal is off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/skeleton.h"
#include "engine/stand_in.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace {

constexpr const char* kNpc = "../resources/art/role/npc/palace_finance_001/palace_finance_001.chr";
constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr float kFrameMs = 16.0f;
constexpr int kBones[] = {1, 3};  // the spine and the head

struct Skeletons {
  Skeletons(int count, int attachments) {
    engine.journal().SetEnabled(false);
    factory = KOV_CLIENT::CEntityFactory::Instance(engine.renderer());
    manager = factory->GetGraphicsResMng();
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    for (int i = 0; i < count; ++i) {
      auto s = std::make_unique<KOV_CLIENT::CSkeletonModelEntity>(manager, "npc", kNpc, 0, false);
      s->BeginLoad(true, 0, 1, nullptr, 0);
      s->SetPosition({static_cast<float>(i), 0, 0});
      s->PlayAction(0, "idle", true, true);
      for (int a = 0; a < attachments; ++a) {
        auto* hat = new KOV_CLIENT::CModelEntity(manager, "hat", kModel, 0, false);
        hat->BeginLoad(true, 0, 1, nullptr, 0);
        ZARO::AttachRecord record;
        record.bone_key = kBones[a % 2];
        record.id = a;
        record.entity = hat;
        s->AttachToBone(&record);
      }
      s->CommitOperations(true);
      list.push_back(std::move(s));
    }
  }
  ~Skeletons() {
    list.clear();
    manager->GetRenderSystem()->SetRenderer(nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
  }
  void Frame() {
    for (auto& s : list) s->Update(kFrameMs);
  }
  headless_engine::Engine engine;
  KOV_CLIENT::CEntityFactory* factory = nullptr;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
  std::vector<std::unique_ptr<KOV_CLIENT::CSkeletonModelEntity>> list;
};

// The same state and arithmetic by hand.
struct Mat {
  float m[16];
};

Mat Multiply(const Mat& a, const Mat& b) {
  Mat out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[4 * r + k] * b.m[4 * k + c];
      out.m[4 * r + c] = sum;
    }
  return out;
}

struct PlainHung {
  int bone;
  Mat location;
  int queued = 0;  // the hung entity's operation pass: nothing queued
};

struct PlainSkeleton {
  float media_time = 0, media_length = 1000;
  double engine_seconds = 0;
  float channel_time[4] = {0, 0, 0, 0};
  bool channel_playing[4] = {true, false, false, false};
  float action_length = 2;
  float action_clock = 0;
  Mat location;
  Mat bind[4];
  Mat world[4];
  std::vector<PlainHung> hung;
};

struct PlainSkeletons {
  PlainSkeletons(int count, int attachments) : list(count) {
    for (PlainSkeleton& s : list) {
      s.location = Identity();
      for (int b = 0; b < 4; ++b) {
        s.bind[b] = Identity();
        s.bind[b].m[7] = 0.1f * static_cast<float>(b + 1);
      }
      for (int a = 0; a < attachments; ++a) s.hung.push_back({kBones[a % 2], Identity()});
    }
  }
  static Mat Identity() {
    Mat m{};
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
    return m;
  }
  [[gnu::noinline]] void Update(PlainSkeleton& s, float ms) {
    long work = 0;
    for (PlainHung& h : s.hung) work += h.queued;
    benchmark::DoNotOptimize(work);
    const float seconds = ms / 1000.0f;
    s.engine_seconds += seconds;
    for (int c = 0; c < 4; ++c) {
      if (!s.channel_playing[c]) continue;
      s.channel_time[c] += seconds;
      if (s.channel_time[c] >= s.action_length) s.channel_time[c] = std::fmod(s.channel_time[c], s.action_length);
    }
    for (PlainHung& h : s.hung) {
      s.world[h.bone] = Multiply(s.location, s.bind[h.bone]);
      h.location = s.world[h.bone];
    }
    s.media_time += ms;
    if (s.media_time >= s.media_length) s.media_time -= s.media_length;
    s.action_clock += ms;
  }
  void Frame() {
    for (PlainSkeleton& s : list) Update(s, kFrameMs);
  }
  std::vector<PlainSkeleton> list;
};

void BM_Goal_SkeletonFrame(benchmark::State& state) {
  Skeletons skeletons(200, 2);
  PlainSkeletons plain(200, 2);
  for (int i = 0; i < 10; ++i) skeletons.Frame();  // warm: the attach operations run
  constexpr int kCounted = 100;
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < kCounted; ++i) skeletons.Frame();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 3.0, [&] { skeletons.Frame(); }, [&] { plain.Frame(); });
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / kCounted;
  benchmark::DoNotOptimize(plain.list.data());
}
BENCHMARK(BM_Goal_SkeletonFrame);

// One frame over range(0) skeletons with range(1) attachments each: the
// cost grows with their product.
void BM_SkeletonFrame(benchmark::State& state) {
  Skeletons skeletons(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 10; ++i) skeletons.Frame();
  for (auto _ : state) skeletons.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0) * (1 + state.range(1)));
}
BENCHMARK(BM_SkeletonFrame)->Args({100, 2})->Args({200, 2})->Args({200, 4})->Args({400, 4});

}  // namespace
