// The render system's gizmo shapes with the engine's journal off: the cone
// (364 segments, 728 vertices written into the dynamic geometry) beside a
// hand-written loop that computes the same vertices into a plain array,
// and the rates of the cone, the circle and the sphere.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "engine/renderer.h"
#include "engine/stand_in.h"
#include "scene/render_system.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRim = 360;
constexpr int kSegments = kRim + 4;
const KOVColor kWhite{1, 1, 1, 1};

KOVMat4 Placement() {
  KOVMat4 m;
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
  m.m[3] = 1;
  m.m[7] = 2;
  m.m[11] = 3;
  return m;
}

struct Gizmos {
  Gizmos() : system(nullptr) {
    engine.journal().SetEnabled(false);
    system.Init(engine.renderer());
  }
  ~Gizmos() { system.Shutdown(); }
  headless_engine::Engine engine;
  KOV_CLIENT::CRenderSystem system;
};

// The cone's vertices by hand: the rim under the transform, each segment's
// two ends, then the apex lines, every vertex position and colour.
struct PlainCone {
  [[gnu::noinline]] void Draw(const KOVVec3& apex, const KOVMat4& transform, float angle, float length) {
    const float r = length * std::tan(angle / 2.0f);
    const float* m = transform.m;
    for (int i = 0; i < kRim; ++i) {
      const float b = 2.0f * kPi * static_cast<float>(i) / kRim;
      const float x = r * std::cos(b), z = r * std::sin(b);
      rim[i] = {m[0] * x + m[1] * length + m[2] * z + m[3], m[4] * x + m[5] * length + m[6] * z + m[7],
                m[8] * x + m[9] * length + m[10] * z + m[11]};
    }
    auto put = [&](int at, const KOVVec3& p) {
      float* v = vertices + 7 * at;
      v[0] = p.x;
      v[1] = p.y;
      v[2] = p.z;
      v[3] = kWhite.r;
      v[4] = kWhite.g;
      v[5] = kWhite.b;
      v[6] = kWhite.a;
    };
    for (int i = 0; i < kRim; ++i) {
      put(2 * i, rim[i]);
      put(2 * i + 1, rim[(i + 1) % kRim]);
    }
    for (int k = 0; k < 4; ++k) {
      put(2 * (kRim + k), apex);
      put(2 * (kRim + k) + 1, rim[90 * k]);
    }
    benchmark::DoNotOptimize(vertices);
  }
  KOVVec3 rim[kRim];
  float vertices[2 * kSegments * 7];
};

void BM_Goal_DrawCone(benchmark::State& state) {
  Gizmos gizmos;
  PlainCone plain;
  const KOVMat4 placement = Placement();
  const KOVVec3 apex{1, 2, 3};
  gizmos.system.DrawCone(apex, kWhite, gizmos.engine.renderer(), placement, 0.8f, 10);
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < 100; ++i) gizmos.system.DrawCone(apex, kWhite, gizmos.engine.renderer(), placement, 0.8f, 10);
  const std::int64_t allocations = AllocationCount() - before;
  bench::CompareWithAnchor(
      state, 2.0, [&] { gizmos.system.DrawCone(apex, kWhite, gizmos.engine.renderer(), placement, 0.8f, 10); },
      [&] { plain.Draw(apex, placement, 0.8f, 10); }, [] {});
  state.counters["allocs_per_draw"] = before < 0 ? -1.0 : static_cast<double>(allocations) / 100;
}
BENCHMARK(BM_Goal_DrawCone);

// Segments a second of each shape: the cone's 364 and the circle's 360
// lines, the sphere's 90 over its fixed 32 vertices.
void BM_GizmoShape(benchmark::State& state) {
  Gizmos gizmos;
  const KOVMat4 placement = Placement();
  const KOVVec4 turn{0, 0, 0, 1};
  const int shape = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (shape == 0) gizmos.system.DrawCone({0, 0, 0}, kWhite, gizmos.engine.renderer(), placement, 0.8f, 10);
    if (shape == 1) gizmos.system.DrawCircle({0, 0, 0}, turn, 4, kWhite, gizmos.engine.renderer());
    if (shape == 2) gizmos.system.DrawSphere({0, 0, 0}, 4, kWhite);
  }
  const int segments[] = {kSegments, kRim, 90};
  state.SetItemsProcessed(state.iterations() * segments[shape]);
  state.SetLabel(shape == 0 ? "cone" : shape == 1 ? "circle" : "sphere");
}
BENCHMARK(BM_GizmoShape)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
