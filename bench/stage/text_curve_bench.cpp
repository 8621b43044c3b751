// Text curves as the follow lights' links evaluate them: GetValueText of a
// 64-node Line curve of texts at 1000 advancing frames, beside a
// hand-written scan from the first node over a plain vector of (frame,
// text) pairs that builds the same joined texts into one reused string.
// And the heap allocations per pass once warm, and the cost of a walk from
// the first node as the nodes grow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "stage/curve/curve_serializer.h"

namespace {

using namespace KOV_CLIENT;

constexpr float kNodeSpacing = 4;
constexpr int kFrames = 1000;

// Texts past the short-string buffer, so that a copy would allocate.
std::string NodeText(int i) {
  char text[48];
  std::snprintf(text, sizeof text, "follow_target_actor_%03d", i);
  return text;
}

std::string LineCurveText(int nodes) {
  std::string text = "<PropertySequence InterpretationType=\"LINE\">";
  for (int i = 0; i < nodes; ++i) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "%f", static_cast<double>(kNodeSpacing * static_cast<float>(i)));
    text += std::string("<PropertyNode Frame=\"") + frame + "\" Value=\"" + NodeText(i) + "\" />";
  }
  return text + "</PropertySequence>";
}

// The anchor: a plain scan from the first node, the later text first.
class PlainTextCurve {
 public:
  explicit PlainTextCurve(int nodes) {
    for (int i = 0; i < nodes; ++i) nodes_.emplace_back(kNodeSpacing * static_cast<float>(i), NodeText(i));
  }
  const char* At(float frame) {
    std::size_t n = 0;
    if (frame - nodes_[0].first >= -1e-5f) {
      while (n + 1 < nodes_.size() && frame - nodes_[n + 1].first >= -1e-5f) ++n;
      if (n + 1 < nodes_.size()) {
        text_.assign(nodes_[n + 1].second).append(nodes_[n].second);
        return text_.c_str();
      }
    }
    text_.assign(nodes_[n].second);
    return text_.c_str();
  }

 private:
  std::vector<std::pair<float, std::string>> nodes_;
  std::string text_;
};

float FrameOf(int i, int nodes) {
  return kNodeSpacing * static_cast<float>(nodes - 1) * static_cast<float>(i) / static_cast<float>(kFrames);
}

void BM_Goal_TextCurveValueText(benchmark::State& state) {
  constexpr int kNodes = 64;
  std::unique_ptr<CalculatorT<std::string>> curve =
      NormalCurvSerializer<std::string>().ReadText(LineCurveText(kNodes).c_str());
  PlainTextCurve plain(kNodes);
  std::size_t project_sum = 0, anchor_sum = 0;
  for (int i = 0; i < kFrames; ++i) {
    // Warm, and the same texts.
    const char* a = curve->GetValueText(-1, FrameOf(i, kNodes));
    const char* b = plain.At(FrameOf(i, kNodes));
    if (a == nullptr || std::strcmp(a, b) != 0) state.SkipWithError("the texts differ");
  }
  std::int64_t allocations = 0, passes = 0;
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        const std::int64_t before = AllocationCount();
        for (int i = 0; i < kFrames; ++i) project_sum += std::strlen(curve->GetValueText(-1, FrameOf(i, kNodes)));
        allocations += AllocationCount() - before;
        ++passes;
      },
      [&] {
        for (int i = 0; i < kFrames; ++i) anchor_sum += std::strlen(plain.At(FrameOf(i, kNodes)));
      });
  benchmark::DoNotOptimize(project_sum);
  benchmark::DoNotOptimize(anchor_sum);
  state.counters["allocs_per_pass"] =
      AllocationCount() < 0 || passes == 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(passes);
}
BENCHMARK(BM_Goal_TextCurveValueText)->Unit(benchmark::kMicrosecond);

// Each evaluation walks from the first node: the first frame, then the
// last segment's.
void BM_TextCurveValueTextFromTheStart(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  std::unique_ptr<CalculatorT<std::string>> curve =
      NormalCurvSerializer<std::string>().ReadText(LineCurveText(nodes).c_str());
  const float end = kNodeSpacing * static_cast<float>(nodes - 1) - 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve->GetValueText(-1, 0));
    benchmark::DoNotOptimize(curve->GetValueText(-1, end));
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_TextCurveValueTextFromTheStart)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kNanosecond);

}  // namespace
