#pragma once
// Pooled event factories: each event class has one factory that recycles
// blocks of the class's size, so that no event costs a heap allocation once
// its pool is warm.
#include <cstdint>
#include <mutex>
#include <new>
#include <string>

#include "module_base/event.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Blocks of one size on an intrusive free list (a free block's first word
// links to the next). Blocks can be taken and returned on any thread. Under
// AddressSanitizer a free block is poisoned after its link (which the leak
// checker must still see), so that a use after it was given back is
// reported.
class CEventObjectPool {
 public:
  // A pool that does not trim keeps every block it took from the heap.
  explicit CEventObjectPool(std::uint32_t block_size, bool trims = true);
  // Frees the blocks on the free list; blocks still handed out are not tracked.
  ~CEventObjectPool();
  CEventObjectPool(const CEventObjectPool&) = delete;
  CEventObjectPool& operator=(const CEventObjectPool&) = delete;

  // A block with an object made in it by construct(block), under the lock:
  // the head of the free list, or a new block from the heap. The block
  // counts as live once its object exists: when construct throws, the block
  // goes back on the free list and the exception on to the caller.
  template <class Construct>
  auto* Take(Construct construct) {
    std::lock_guard lock(mutex_);
    void* block = free_;
    if (block != nullptr) {
      Unpoison(block);
      free_ = *static_cast<void**>(block);
    } else {
      block = ::operator new(block_size_);
      ++blocks_;
    }
    try {
      auto* object = construct(block);
      ++live_;
      return object;
    } catch (...) {
      *static_cast<void**>(block) = free_;
      free_ = block;
      Poison(block);
      throw;
    }
  }
  // Puts block, whose object was destroyed, on the head of the free list;
  // when more than 50 blocks are idle and they outnumber half the live ones,
  // half of the idle blocks are freed (unless the pool does not trim).
  void Return(void* block);

  std::int32_t LiveCount() const;
  std::int32_t BlockCount() const;
  std::uint32_t BlockSize() const { return block_size_; }

  // A free block of size bytes poisoned after its link, or made whole again
  // (nothing without AddressSanitizer): for free lists kept outside a pool.
  static void PoisonFree([[maybe_unused]] void* block, [[maybe_unused]] std::uint32_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(void*), size - sizeof(void*));
#endif
  }
  static void UnpoisonFree([[maybe_unused]] void* block, [[maybe_unused]] std::uint32_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(void*), size - sizeof(void*));
#endif
  }

 private:
  void Poison(void* block) const { PoisonFree(block, block_size_); }
  void Unpoison(void* block) const { UnpoisonFree(block, block_size_); }

  mutable std::mutex mutex_;
  std::int32_t live_ = 0;
  std::int32_t blocks_ = 0;
  const std::uint32_t block_size_;
  const bool trims_;
  void* free_ = nullptr;
};

// Logs "<name> has <n>leaks" (SystemLog, warning) when live is not 0.
void g_ReportEventLeaks(const std::string& name, std::int32_t live);

// The factory of event class T, named with the class name.
template <class T>
class CEventFactory final : public IEventFactory {
 public:
  explicit CEventFactory(const char* name) : name_(name) {}

  const char* GetName() override { return name_.c_str(); }
  // A new T with one reference, whose factory is this one.
  IEvent* Create() override {
    T* event = pool_.Take([](void* block) { return new (block) T(); });
    event->SetFactory(this);
    return event;
  }
  // Destroys event (a T of this factory) and returns its block to the pool.
  void Destroy(IEvent* event) override {
    T* object = static_cast<T*>(event);
    object->~T();
    pool_.Return(object);
  }
  void ReportLeaks() override { g_ReportEventLeaks(name_, pool_.LiveCount()); }
  void Release() override { delete this; }

  const CEventObjectPool& Pool() const { return pool_; }

 private:
  ~CEventFactory() = default;

  CEventObjectPool pool_{sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T)};
  std::string name_;
};
