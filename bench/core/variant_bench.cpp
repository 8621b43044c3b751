// A compound of 1 000 mixed scalars and texts (ten lists of 100): building
// it, writing its stream form and reading it back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/variant/variant_stream.h"
#include "core/variant/variant_unknown.h"

namespace {

constexpr int kLists = 10;
constexpr int kPerList = 100;

// The remainder picks the type, so neighbouring values differ: i = 5 gives the 64-bit 5 << 33 =
// 42949672960, beyond 32 bits, and i = 6 the float 3.0.
variant* MixedValue(int i) {
  switch (i % 4) {
    case 0: return variant_impl<0, int>::Make(i);
    case 1: return variant_impl<0, long long>::Make(static_cast<long long>(i) << 33);
    case 2: return variant_impl<0, float>::Make(static_cast<float>(i) * 0.5f);
    default: return variant_impl<0, std::string>::Make("text of value " + std::to_string(i));
  }
}

// Values are numbered across the lists, so item 7 of list 3 is 307, a text. Array children get an
// empty key, the lists "list0" to "list9". The caller owns the returned root and deletes nothing
// else.
variant* BuildTree() {
  variant* root = variant_unknown::Create(VariantKind::Compound);
  for (int l = 0; l < kLists; ++l) {
    variant* list = variant_unknown::Create(VariantKind::Array);
    for (int i = 0; i < kPerList; ++i) list->AddChild(MixedValue(l * kPerList + i), {});
    root->AddChild(list, "list" + std::to_string(l));
  }
  return root;
}

void BM_VariantBuild(benchmark::State& state) {
  for (auto _ : state) {
    // The tree dies at the end of each pass, so its teardown is timed along with the building.
    std::unique_ptr<variant> tree(BuildTree());
    benchmark::DoNotOptimize(tree.get());
  }
  state.SetItemsProcessed(state.iterations() * kLists * kPerList);
}
BENCHMARK(BM_VariantBuild);

void BM_VariantWrite(benchmark::State& state) {
  const std::unique_ptr<variant> tree(BuildTree());
  CDynamicStreamBuf buffer(128);
  for (auto _ : state) {
    buffer.Clear();
    COStream out(buffer);
    WriteVariant(out, tree.get());
    benchmark::DoNotOptimize(buffer.Data());
  }
  state.SetBytesProcessed(state.iterations() * buffer.Size());
}
BENCHMARK(BM_VariantWrite);

void BM_VariantRead(benchmark::State& state) {
  const std::unique_ptr<variant> tree(BuildTree());
  CDynamicStreamBuf buffer(128);
  COStream out(buffer);
  WriteVariant(out, tree.get());
  for (auto _ : state) {
    CIStream in(buffer);
    // Starts null so that the delete below is harmless when a failed read sets nothing;
    // SkipWithError does not leave the loop body.
    variant* back = nullptr;
    if (ReadVariant(in, back) != 0) state.SkipWithError("the tree did not read back");
    benchmark::DoNotOptimize(back);
    delete back;
  }
  state.SetBytesProcessed(state.iterations() * buffer.Size());
}
BENCHMARK(BM_VariantRead);

}  // namespace
