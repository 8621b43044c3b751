// Keyframe curves evaluated as the stage's property modifiers evaluate
// them: 10,000 curves (Line and Bezier float curves of 8 and 32 nodes,
// KOVVec3 and KOVColor composites of 8-node float curves) read from their
// curve texts, each evaluated once per frame at advancing frames; beside a
// hand-written evaluator over plain arrays of frames, values and handles
// doing the same search (from the last segment on), the same solve
// (SolveBezierParameter) and the same interpolation. And the heap
// allocations per frame once warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "bench/stage/plain_curve.h"
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/curve/curve_solver.h"

namespace {

using namespace KOV_CLIENT;
using namespace bench_curve;

constexpr float kFrameStep = 0.75f;
constexpr float kLastFrame = 320;

// 10,000 curves as the project holds them, and the same as plain arrays.
struct Curves {
  std::vector<std::unique_ptr<CalculatorT<float>>> floats;
  std::vector<std::unique_ptr<CalculatorT<KOVVec3>>> vectors;
  std::vector<std::unique_ptr<CalculatorT<KOVColor>>> colours;
  std::vector<PlainCurve> plain_floats;
  std::vector<std::vector<PlainCurve>> plain_vectors, plain_colours;

  // float_nodes 0: the mix; otherwise float curves of that many nodes alone.
  explicit Curves(int count, int float_nodes = 0) {
    const NormalCurvSerializer<float> float_serializer;
    const int float_count = float_nodes != 0 ? count : count * 8 / 10;
    for (int i = 0; i < float_count; ++i) {
      const int nodes = float_nodes != 0 ? float_nodes : i % 4 < 2 ? 8 : 32;
      const std::string text = FloatCurveText(i % 2 == 1, nodes, static_cast<unsigned>(i));
      floats.push_back(float_serializer.ReadText(text.c_str()));
      plain_floats.push_back(PlainOf(*float_serializer.ReadText(text.c_str())->CreateCurvData()));
    }
    AddComposites(vectors, plain_vectors, 3, (count - float_count) / 2, 100000);
    AddComposites(colours, plain_colours, 4, count - float_count - (count - float_count) / 2, 200000);
  }

  template <class T>
  static void AddComposites(std::vector<std::unique_ptr<CalculatorT<T>>>& curves,
                            std::vector<std::vector<PlainCurve>>& plain, int components, int count, unsigned seed) {
    const CompositeCurvSerializer<T> serializer;
    for (int i = 0; i < count; ++i) {
      const std::string text = CompositeText(components, seed + static_cast<unsigned>(i) * 8);
      curves.push_back(serializer.ReadText(text.c_str()));
      std::vector<PlainCurve> parts;
      const auto data = serializer.ReadText(text.c_str())->CreateCurvData();
      for (const auto& child : data->Children) parts.push_back(PlainOf(static_cast<const CurvDataT<float>&>(*child)));
      plain.push_back(std::move(parts));
    }
  }

  float Project(float frame) {
    float sum = 0;
    float value = 0;
    for (auto& curve : floats) {
      curve->Calculate(frame, &value, nullptr);
      sum += value;
    }
    KOVVec3 vector;
    for (auto& curve : vectors) {
      curve->Calculate(frame, &vector, nullptr);
      sum += vector.z;
    }
    KOVColor colour;
    for (auto& curve : colours) {
      curve->Calculate(frame, &colour, nullptr);
      sum += colour.a;
    }
    return sum;
  }

  float Anchor(float frame) {
    float sum = 0;
    for (auto& curve : plain_floats) sum += curve.Evaluate(frame);
    for (auto& parts : plain_vectors) {
      float v[3];
      for (std::size_t i = 0; i < 3; ++i) v[i] = parts[i].Evaluate(frame);
      sum += v[2];
    }
    for (auto& parts : plain_colours) {
      float c[4];
      for (std::size_t i = 0; i < 4; ++i) c[i] = parts[i].Evaluate(frame);
      sum += c[3];
    }
    return sum;
  }
};

float Advance(float frame) { return frame + kFrameStep > kLastFrame ? 0 : frame + kFrameStep; }

void BM_Goal_CurveEvaluate(benchmark::State& state) {
  Curves curves(10000);
  float project_frame = 0, anchor_frame = 0;
  // Warm: every curve has walked once.
  benchmark::DoNotOptimize(curves.Project(0));
  std::int64_t allocations = 0, frames = 0;
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        const std::int64_t before = AllocationCount();
        benchmark::DoNotOptimize(curves.Project(project_frame));
        allocations += AllocationCount() - before;
        project_frame = Advance(project_frame);
        ++frames;
      },
      [&] {
        benchmark::DoNotOptimize(curves.Anchor(anchor_frame));
        anchor_frame = Advance(anchor_frame);
      });
  state.counters["allocs_per_frame"] =
      AllocationCount() < 0 || frames == 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_Goal_CurveEvaluate)->Unit(benchmark::kMicrosecond);

// The walk's cost: every frame starts again from the curve's beginning, so
// a curve walks all its nodes to reach the end; 1,000 float curves.
void BM_CurveEvaluateFromTheStart(benchmark::State& state) {
  Curves curves(1000, static_cast<int>(state.range(0)));
  const float end = kNodeSpacing * static_cast<float>(state.range(0) - 1) - 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curves.Project(0));
    benchmark::DoNotOptimize(curves.Project(end));
  }
  state.counters["nodes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CurveEvaluateFromTheStart)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
