#pragma once
// Heap blocks for the objects a stage load makes by the thousand (property
// modifiers, actors with their controls and clip entries, the clips' map
// nodes), kept by size once freed for the thread's next load. The C library
// instead merges a stage's freed blocks with their neighbours and cuts them
// up again for the next stage, sorting its bins on the way; a kept block goes
// to the next request of its size class, the last freed (the warmest) first.
// Each block stays the C library's own and is freed alone, so objects are
// still made and destroyed one at a time, on any thread: a block freed on
// another thread is kept there when that thread has room for its class, else
// freed. A thread keeps at most kWarmKeptBytes and frees the rest; what it
// keeps is freed when it ends. Under
// AddressSanitizer a kept block is poisoned until it is taken again, so a
// use after free is still reported.
#include <cstddef>

namespace KOV_CLIENT {

inline constexpr std::size_t kWarmKeptBytes = std::size_t{8} << 20;
// Larger requests go to the C library as they are.
inline constexpr std::size_t kWarmLargestBlock = 4096;

// size bytes aligned as malloc aligns them; throws std::bad_alloc.
void* TakeWarmBlock(std::size_t size);
// Gives back a block that TakeWarmBlock(size) gave, with the same size.
// Null does nothing.
void GiveWarmBlock(void* block, std::size_t size) noexcept;
// The bytes this thread keeps (for tests).
std::size_t WarmBlockBytesKept();

// The allocator of a container whose storage comes from the warm blocks
// (a small vector a stage load makes for every object, say).
template <class T>
struct WarmBlockAllocator {
  using value_type = T;
  WarmBlockAllocator() noexcept = default;
  template <class U>
  WarmBlockAllocator(const WarmBlockAllocator<U>& /*other*/) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(TakeWarmBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { GiveWarmBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const WarmBlockAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

// A class whose heap objects (its own and its derived classes', deleted
// through a virtual destructor) come from the warm blocks.
struct WarmHeapObject {
  static void* operator new(std::size_t size) { return TakeWarmBlock(size); }
  static void operator delete(void* object, std::size_t size) noexcept { GiveWarmBlock(object, size); }
};

}  // namespace KOV_CLIENT
