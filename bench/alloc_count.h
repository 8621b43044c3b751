#pragma once
// Heap allocations made by the process so far (malloc, calloc and realloc,
// which operator new uses too). -1 in sanitizer builds, whose allocator
// cannot be wrapped.
#include <cstdint>

std::int64_t AllocationCount();

// The heap the calling thread holds: the bytes it allocated less those it
// freed (whoever allocated them), and the most it held since the last
// ResetThreadHeapPeak, both counted from that reset (and nothing before the
// thread's first); -1 in sanitizer builds. What other threads do (a server
// of the process) is not counted.
void ResetThreadHeapPeak();
std::int64_t ThreadHeapPeak();

// The heap allocations per call of run over `counted` calls, once `warm`
// calls have warmed it up; -1 where allocations are not counted.
template <class Run>
double AllocationsPerRun(int warm, int counted, Run&& run) {
  for (int i = 0; i < warm; ++i) run();
  const std::int64_t before = AllocationCount();
  for (int i = 0; i < counted; ++i) run();
  const std::int64_t made = AllocationCount() - before;
  return before < 0 ? -1.0 : static_cast<double>(made) / counted;
}
