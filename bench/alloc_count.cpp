#include "bench/alloc_count.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)

std::int64_t AllocationCount() { return -1; }
void ResetThreadHeapPeak() {}
std::int64_t ThreadHeapPeak() { return -1; }

#else

namespace {
std::atomic<std::int64_t> allocations{0};
// The calling thread's, from its last reset; plain thread locals of the
// program itself, which the allocator may touch without allocating.
thread_local std::int64_t held = 0;
thread_local std::int64_t peak = 0;
// Off until the thread's first reset: the size look-up of every block would
// otherwise weigh on every allocation a benchmark measures.
thread_local bool tracking = false;

void Took(void* block) {
  if (!tracking || block == nullptr) return;
  held += static_cast<std::int64_t>(malloc_usable_size(block));
  if (held > peak) peak = held;
}
void Gave(void* block) {
  if (tracking && block != nullptr) held -= static_cast<std::int64_t>(malloc_usable_size(block));
}
}  // namespace

// The glibc allocator under its own names; these definitions take the place
// of malloc and its kin for the whole process.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

extern "C" void* malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* block = __libc_malloc(size);
  Took(block);
  return block;
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* block = __libc_calloc(count, size);
  Took(block);
  return block;
}

extern "C" void* realloc(void* block, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Gave(block);
  void* moved = __libc_realloc(block, size);
  // A failed growth keeps the old block.
  Took(moved != nullptr || size == 0 ? moved : block);
  return moved;
}

extern "C" void free(void* block) {
  Gave(block);
  __libc_free(block);
}

std::int64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void ResetThreadHeapPeak() {
  held = peak = 0;
  tracking = true;
}

std::int64_t ThreadHeapPeak() { return peak; }

#endif
