#include "core/pool/warm_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KOV_WARM_BLOCKS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOV_WARM_BLOCKS_ASAN 1
#endif
#endif
#ifdef KOV_WARM_BLOCKS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace KOV_CLIENT {
namespace {

#ifdef KOV_WARM_BLOCKS_ASAN
void Poison(void* p, std::size_t bytes) { __asan_poison_memory_region(p, bytes); }
void Unpoison(void* p, std::size_t bytes) { __asan_unpoison_memory_region(p, bytes); }
#else
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Classes 16 bytes apart up to 1 KiB, then 64 apart: the objects of a load
// come in a few sizes, each rounded up by less than a line. Each class's
// size is one the C library's chunks hold whole (16 bytes apart, a word
// short of the chunk), so that a block costs no more than malloc's own.
constexpr std::size_t kFineStep = 16, kFineFirst = 24, kCoarseStep = 64;
constexpr std::size_t kFineClasses = 64;
constexpr std::size_t kFineEnd = kFineFirst + (kFineClasses - 1) * kFineStep;
constexpr std::size_t kClasses = kFineClasses + (kWarmLargestBlock - kFineEnd + kCoarseStep - 1) / kCoarseStep;

std::size_t ClassOf(std::size_t size) {
  if (size <= kFineEnd) return size <= kFineFirst ? 0 : (size - kFineFirst + kFineStep - 1) / kFineStep;
  return kFineClasses - 1 + (size - kFineEnd + kCoarseStep - 1) / kCoarseStep;
}
std::size_t ClassBytes(std::size_t c) {
  return c < kFineClasses ? kFineFirst + c * kFineStep : kFineEnd + (c - kFineClasses + 1) * kCoarseStep;
}

// A class's kept blocks are a stack of their addresses, not a list through
// the blocks: taking one then reads the stack's warm line rather than the
// freed block, which may have gone cold since. The stack grows when the
// thread makes a block of its class, never when one is given back, so that
// giving back allocates nothing; a block it has no room for is freed.
struct Stack {
  void** slots;
  std::uint32_t count;
  std::uint32_t capacity;
  std::uint32_t made;  // blocks of the class this thread took from the C library and still has out
};

// Trivially destructible, so that a block freed after the thread's owner
// below is gone (a static of the main thread at exit) still finds it.
struct WarmLists {
  Stack stacks[kClasses];
  std::size_t bytes;
  bool closed;  // the thread's end has freed what it kept: keep nothing more
};
thread_local WarmLists lists;

struct WarmListsOwner {
  ~WarmListsOwner() {
    for (std::size_t c = 0; c < kClasses; ++c) {
      Stack& stack = lists.stacks[c];
      for (std::uint32_t i = 0; i < stack.count; ++i) {
        Unpoison(stack.slots[i], ClassBytes(c));
        std::free(stack.slots[i]);
      }
      std::free(stack.slots);
      stack = Stack{};
    }
    lists.bytes = 0;
    lists.closed = true;
  }
};
thread_local WarmListsOwner owner;

// Room on the stack for every block of the class the thread has made, up to
// what the bound lets it keep.
void MakeRoom(Stack& stack, std::size_t bytes) {
  const std::size_t most = kWarmKeptBytes / bytes;
  if (stack.made <= stack.capacity || stack.capacity >= most) return;
  const std::size_t capacity = std::min<std::size_t>(most, stack.capacity == 0 ? 16 : 2 * std::size_t{stack.capacity});
  auto* slots = static_cast<void**>(std::realloc(stack.slots, capacity * sizeof(void*)));
  if (slots == nullptr) return;  // the blocks given back past the room are freed
  stack.slots = slots;
  stack.capacity = static_cast<std::uint32_t>(capacity);
}

}  // namespace

void* TakeWarmBlock(std::size_t size) {
  if (size > kWarmLargestBlock) {
    if (void* block = std::malloc(size)) return block;
    throw std::bad_alloc();
  }
  const std::size_t c = ClassOf(size);
  const std::size_t bytes = ClassBytes(c);
  Stack& stack = lists.stacks[c];
  if (stack.count != 0) {
    void* block = stack.slots[--stack.count];
    lists.bytes -= bytes;
    // The rest of the class's bytes stay poisoned: past size is past the object.
    Unpoison(block, size);
    return block;
  }
  void* block = std::malloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
  if (!lists.closed) {
    static_cast<void>(&owner);  // its destructor frees the kept blocks
    ++stack.made;
    MakeRoom(stack, bytes);
  }
  Poison(static_cast<char*>(block) + size, bytes - size);
  return block;
}

void GiveWarmBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t c = size <= kWarmLargestBlock ? ClassOf(size) : kClasses;
  if (c == kClasses) {
    std::free(block);
    return;
  }
  const std::size_t bytes = ClassBytes(c);
  Stack& stack = lists.stacks[c];
  if (lists.closed || stack.count == stack.capacity || lists.bytes + bytes > kWarmKeptBytes) {
    if (stack.made != 0) --stack.made;
    Unpoison(block, bytes);
    std::free(block);
    return;
  }
  stack.slots[stack.count++] = block;
  lists.bytes += bytes;
  Poison(block, bytes);
}

std::size_t WarmBlockBytesKept() { return lists.bytes; }

}  // namespace KOV_CLIENT
