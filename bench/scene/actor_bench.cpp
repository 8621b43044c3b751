// The actor's per-frame path: 500 actors moved every frame, each with two
// entities, a child actor and an animation control playing a clip of four
// time modifiers, beside a hand-written loop over plain structs doing the
// same matrix products and clip-time advance.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/actor.h"
#include "scene/animation_control.h"
#include "scene/entity3d.h"

namespace {

constexpr const char* kModel = "../resources/art/stage/common_object/zk2_zhui_a.dml";
constexpr float kFrameMs = 16.0f;

// A time modifier that keeps the last time it was given.
class TimeModifier final : public KOV_CLIENT::IPropertyModifier {
 public:
  void Apply(bool, int) override {}
  void Update(float time) override { last = time; }
  int GetPropertyType() override { return 1; }
  void SetFrameLength(float) override {}
  float last = 0;
};

struct Actors {
  explicit Actors(int count) {
    engine.journal().SetEnabled(false);
    for (int i = 0; i < count; ++i) {
      auto actor = std::make_unique<KOV_CLIENT::Actor>(nullptr, "a");
      for (const char* name : {"e0", "e1"}) {
        entities.push_back(
            std::make_unique<KOV_CLIENT::C3DEntity>(nullptr, name, engine.renderer()->CreateModel(kModel, 1)));
        actor->AttachEntity(entities.back().get());
      }
      actor->AddChildActor(new KOV_CLIENT::Actor(nullptr, "child"));
      auto* control = new KOV_CLIENT::ActorAnimationControl("main");
      auto* clip = new KOV_CLIENT::ActorAnimationClip();
      for (const char* key : {"Position", "Rotation", "Scale", "Visible"}) {
        KOV_CLIENT::StageClipRecord record;
        record.key = key;
        record.curve = true;
        clip->AddModifier(record, new TimeModifier());
      }
      control->AddClip("clip", clip);
      actor->AddControl(control);
      control->SetClipFrame(true, 0, clip);
      list.push_back(std::move(actor));
    }
  }
  ~Actors() {
    for (auto& actor : list)
      for (auto& e : entities) actor->DetachEntity(e.get());
  }
  void Frame() {
    step += 0.01f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const KOVVec3 p{static_cast<float>(i), step, 0};
      list[i]->SetPosition(&p);
      list[i]->Update(kFrameMs);
    }
  }
  headless_engine::Engine engine;
  std::vector<std::unique_ptr<KOV_CLIENT::C3DEntity>> entities;
  std::vector<std::unique_ptr<KOV_CLIENT::Actor>> list;
  float step = 0;
};

// The same by hand: an actor's matrix, its entities' world matrices into
// their engine locations, the child's combined matrix, the clip's time.
// Each function of it starts on a 64-byte boundary: left where the code
// linked before it ends, the same instructions took 105 or 130 us a frame
// as that code grew or shrank, and the ratio moved with them.
struct PlainEntity {
  float local[16];
  float scale[3], rotation[4], position[3];  // what re-applying the local matrix splits it into
  float world[16];
  float engine_location[16];
  double engine_seconds = 0;
  float media_time = 0;
};
struct PlainActor {
  float position[3] = {0, 0, 0};
  float own[16];
  float child_own[16];
  float child_scale[3], child_rotation[4], child_position[3];
  float child_combined[16];
  PlainEntity entities[2];
  float clip_time = 0;
  float modifier_times[4] = {0, 0, 0, 0};
};

void Identity(float* m) {
  std::memset(m, 0, 16 * sizeof(float));
  m[0] = m[5] = m[10] = m[15] = 1;
}

// Scale (column lengths), rotation (the quaternion of the normalised
// columns, trace branch) and translation, as a transform splits.
[[gnu::noinline, gnu::aligned(64)]] void Split(const float* m, float* scale, float* q, float* t) {
  float r[9];
  for (int c = 0; c < 3; ++c) {
    scale[c] = std::sqrt(m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c]);
    for (int row = 0; row < 3; ++row) r[3 * row + c] = m[4 * row + c] / scale[c];
  }
  const float u = r[0] + r[4] + r[8] + 1;
  const float s = 0.5f / std::sqrt(u);
  q[0] = (r[7] - r[5]) * s;
  q[1] = (r[2] - r[6]) * s;
  q[2] = (r[3] - r[1]) * s;
  q[3] = s * u;
  t[0] = m[3];
  t[1] = m[7];
  t[2] = m[11];
}

// Rotation, scale and translation back into a matrix.
[[gnu::noinline, gnu::aligned(64)]] void Join(const float* scale, const float* q, const float* t, float* m) {
  const float x2 = q[0] + q[0], y2 = q[1] + q[1], z2 = q[2] + q[2];
  const float r[9] = {1 - (q[1] * y2 + q[2] * z2), q[0] * y2 - q[3] * z2,       q[0] * z2 + q[3] * y2,
                      q[0] * y2 + q[3] * z2,       1 - (q[0] * x2 + q[2] * z2), q[1] * z2 - q[3] * x2,
                      q[0] * z2 - q[3] * y2,       q[1] * z2 + q[3] * x2,       1 - (q[0] * x2 + q[1] * y2)};
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 3; ++c) m[4 * row + c] = r[3 * row + c] * scale[c];
  m[3] = t[0];
  m[7] = t[1];
  m[11] = t[2];
  m[12] = m[13] = m[14] = 0;
  m[15] = 1;
}

[[gnu::noinline, gnu::aligned(64)]] void Multiply(const float* a, const float* b, float* out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a[4 * r + k] * b[4 * k + c];
      out[4 * r + c] = sum;
    }
}

struct PlainActors {
  explicit PlainActors(int count) : list(count) {
    for (PlainActor& a : list) {
      Identity(a.own);
      Identity(a.child_own);
      for (PlainEntity& e : a.entities) Identity(e.local);
    }
  }
  [[gnu::noinline, gnu::aligned(64)]] void Move(PlainActor& a, float x, float y) {
    if (a.position[0] == x && a.position[1] == y && a.position[2] == 0) return;
    a.position[0] = x;
    a.position[1] = y;
    const float unit[3] = {1, 1, 1}, turn[4] = {0, 0, 0, 1};
    Join(unit, turn, a.position, a.own);
    for (PlainEntity& e : a.entities) {
      Multiply(a.own, e.local, e.world);
      std::memcpy(e.engine_location, e.world, sizeof e.world);
      Split(e.local, e.scale, e.rotation, e.position);
    }
    // The child re-applies its own transform under the new parent matrix.
    Split(a.child_own, a.child_scale, a.child_rotation, a.child_position);
    Join(a.child_scale, a.child_rotation, a.child_position, a.child_own);
    Multiply(a.own, a.child_own, a.child_combined);
  }
  [[gnu::noinline, gnu::aligned(64)]] void Update(PlainActor& a, float ms) {
    a.clip_time += ms;
    for (float& t : a.modifier_times) t = a.clip_time;
    for (PlainEntity& e : a.entities) {
      e.engine_seconds += ms / 1000.0f;
      e.media_time += ms;
    }
  }
  void Frame() {
    step += 0.01f;
    for (std::size_t i = 0; i < list.size(); ++i) {
      Move(list[i], static_cast<float>(i), step);
      Update(list[i], kFrameMs);
    }
  }
  std::vector<PlainActor> list;
  float step = 0;
};

void BM_Goal_ActorFrame(benchmark::State& state) {
  Actors actors(500);
  PlainActors plain(500);
  for (int i = 0; i < 10; ++i) actors.Frame();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) actors.Frame();
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 3.0, [&] { actors.Frame(); }, [&] { plain.Frame(); });
  state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
  benchmark::DoNotOptimize(plain.list.data());
}
BENCHMARK(BM_Goal_ActorFrame);

void BM_ActorFrame(benchmark::State& state) {
  Actors actors(static_cast<int>(state.range(0)));
  for (auto _ : state) actors.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActorFrame)->Arg(50)->Arg(500)->Arg(5000);

}  // namespace
