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
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/curve/curve_solver.h"

namespace {

using namespace KOV_CLIENT;

constexpr float kNodeSpacing = 10;
constexpr float kFrameStep = 0.75f;
constexpr float kLastFrame = 320;

// The curve text of one float curve: nodes every 10 frames with values of
// a small pseudo-random walk and, for Bezier curves, handles a third of the
// way towards the neighbours, off the chord.
std::string FloatCurveText(bool bezier, int nodes, unsigned seed) {
  std::string text = std::string("<PropertySequence InterpretationType=\"") + (bezier ? "BEZIER" : "LINE") + "\">";
  float value = 0;
  char line[256];
  for (int i = 0; i < nodes; ++i) {
    seed = seed * 1664525u + 1013904223u;
    value += static_cast<float>(seed >> 24) / 32 - 4;
    const float frame = kNodeSpacing * static_cast<float>(i);
    if (bezier) {
      std::snprintf(line, sizeof line,
                    "<PropertyNode Frame=\"%f\" Value=\"%f\"><PreNode Frame=\"%f\" Value=\"%f\"/>"
                    "<NextNode Frame=\"%f\" Value=\"%f\"/></PropertyNode>",
                    frame, value, frame - kNodeSpacing / 3, value - 1, frame + kNodeSpacing / 3, value + 1.5f);
    } else {
      std::snprintf(line, sizeof line, "<PropertyNode Frame=\"%f\" Value=\"%f\"/>", frame, value);
    }
    text += line;
  }
  return text + "</PropertySequence>";
}

std::string CompositeText(int components, unsigned seed) {
  std::string text = "<PropertySequence InterpretationType=\"BEZIER\">";
  for (int i = 0; i < components; ++i) text += FloatCurveText(i % 2 == 1, 8, seed + static_cast<unsigned>(i));
  return text + "</PropertySequence>";
}

// The anchor: one float curve as plain arrays, with the last segment kept.
struct PlainCurve {
  bool bezier = false;
  std::vector<float> frames, values, pre_frames, pre_values, next_frames, next_values;
  std::size_t cursor = 0;
  float cursor_frame = 0;
  bool cursor_valid = false;
  float last_value = 0, last_frame = 0;

  float Evaluate(float f) {
    const std::size_t n = frames.size();
    if (!FloatGreaterOrEqual(f, frames[0])) return values[0];
    std::size_t k = cursor_valid && f >= cursor_frame ? cursor : 0;
    while (k + 1 < n && FloatGreaterOrEqual(f, frames[k + 1])) ++k;
    cursor = k;
    cursor_frame = f;
    cursor_valid = true;
    if (k + 1 == n) return last_value = values[k];
    const float t_line = (f - frames[k]) / (frames[k + 1] - frames[k]);
    if (!bezier) return values[k] + (values[k + 1] - values[k]) * t_line;
    float t = 0;
    float at = f;
    bool found = false;
    for (int attempt = 0; attempt < 3 && !found; ++attempt) {
      found = SolveBezierParameter(at, frames[k], next_frames[k], pre_frames[k + 1], frames[k + 1], &t);
      if (!found && attempt < 2) {
        at -= 0.01f;
        if (!FloatGreaterOrEqual(at, frames[k])) t = 0, found = true;
      }
    }
    if (!found) return last_value;
    const float p0 = values[k], p1 = next_values[k], p2 = pre_values[k + 1], p3 = values[k + 1];
    const float c = 3 * (p1 - p0), b = 3 * (p2 - p1) - c, a = p3 - p0 - c - b;
    last_frame = at;
    return last_value = ((a * t + b) * t + c) * t + p0;
  }
};

PlainCurve PlainOf(const CurvDataT<float>& data) {
  PlainCurve plain;
  plain.bezier = data.Type == kCurvBezier;
  for (const auto& node : data.Nodes->Nodes) {
    plain.frames.push_back(node->Frame);
    plain.values.push_back(node->Value);
    if (const auto* bezier = dynamic_cast<const BezierCurvNode<float>*>(node.get())) {
      plain.pre_frames.push_back(bezier->PreNode.Frame);
      plain.pre_values.push_back(bezier->PreNode.Value);
      plain.next_frames.push_back(bezier->NextNode.Frame);
      plain.next_values.push_back(bezier->NextNode.Value);
    }
  }
  return plain;
}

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
