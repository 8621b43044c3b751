// FastInvSqrt beside the two usual alternatives (a divide by the square root,
// and the hardware estimate, which is only good to about 12 bits), and the
// quaternion-to-matrix conversions that every transform goes through.
#include <benchmark/benchmark.h>
#include <xmmintrin.h>

#include <cmath>
#include <vector>

#include "core/math/fast_inv_sqrt.h"
#include "core/math/quaternion.h"
#include "engine/kov_types.h"

namespace {

constexpr int kValues = 1024;

std::vector<float> Inputs() {
  std::vector<float> values(kValues);
  // The offset keeps the first input above 0, where the inverse root would be infinite. The values
  // run evenly from 0.01 to about 3785.
  for (int i = 0; i < kValues; ++i) values[i] = 0.01f + static_cast<float>(i) * 3.7f;
  return values;
}

template <class F>
void RunInvSqrt(benchmark::State& state, F f) {
  const std::vector<float> values = Inputs();
  for (auto _ : state) {
    float sum = 0;
    // Adding the results up makes each of them needed. The additions are in the time of all three
    // variants alike.
    for (float v : values) sum += f(v);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_FastInvSqrt(benchmark::State& state) { RunInvSqrt(state, FastInvSqrt); }
BENCHMARK(BM_FastInvSqrt);

void BM_OneOverSqrtf(benchmark::State& state) {
  RunInvSqrt(state, [](float v) { return 1.0f / std::sqrt(v); });
}
BENCHMARK(BM_OneOverSqrtf);

void BM_HardwareRsqrt(benchmark::State& state) {
  // Only the lowest of the four lanes is used, and the estimate is taken as it comes, with no
  // refining step after it.
  RunInvSqrt(state, [](float v) { return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(v))); });
}
BENCHMARK(BM_HardwareRsqrt);

std::vector<KOVVec4> Rotations() {
  std::vector<KOVVec4> rotations(kValues);
  for (int i = 0; i < kValues; ++i) {
    // The first angle runs from -85 to 84 and so stays short of 90 either way; the others grow to
    // 1023 and -1023. For i = 171 the angles are -84, 171 and -171.
    rotations[i] =
        EulerDegreesToQuat({static_cast<float>(i % 170) - 85, static_cast<float>(i), static_cast<float>(-i)});
  }
  return rotations;
}

void BM_QuatToMat3(benchmark::State& state) {
  const std::vector<KOVVec4> rotations = Rotations();
  for (auto _ : state) {
    for (const KOVVec4& q : rotations) {
      KOVMat3 m = QuatToMat3(q);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_QuatToMat3);

void BM_Mat4ComposeDecompose(benchmark::State& state) {
  const std::vector<KOVVec4> rotations = Rotations();
  for (auto _ : state) {
    for (const KOVVec4& q : rotations) {
      KOVVec3 scale, translation;
      KOVVec4 rotation;
      // Scale and translation are the same for all the rotations, so only q varies. Of the three
      // results just the rotation is marked as used.
      KOVMat4::Compose({1, 2, 3}, q, {4, 5, 6}).Decompose(scale, rotation, translation);
      benchmark::DoNotOptimize(rotation);
    }
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Mat4ComposeDecompose);

}  // namespace
