#pragma once
// Command objects come from a pool of blocks per class: every new and delete
// of a command class (the creators, Clone, Release, the round result's
// reader) goes through the class's own operators, so that a round of
// thousands of results reuses its blocks instead of asking the heap for each.
// The pool is the events' (CEventObjectPool), safe on any thread; in front of
// it each thread keeps up to kKept blocks it gave back, for its next commands
// of the class without the pool's lock (a round's results are made and
// released by thousands on one thread).
#include <cstddef>
#include <cstdint>
#include <new>

#include "module_base/event_factory.h"

namespace KOV_CLIENT {

// The blocks of command class T. A size other than T's (a class derived from
// T outside the command table, which brings no operators of its own) is the
// heap's.
template <class T>
class CommandPool {
 public:
  // A round of 50,000 results of one class, made and released on its
  // thread without the pool's lock. The blocks are the pool's either way:
  // it keeps every block it was given.
  static constexpr std::uint32_t kKept = 65536;

  // Never destroyed: a command may be released while the process ends. It
  // keeps its blocks: the next round brings as many results as the last.
  static CEventObjectPool& Blocks() {
    static CEventObjectPool* const pool = new CEventObjectPool(sizeof(T), false);
    return *pool;
  }
  // Commands of T not yet released, as far as this thread can tell: the
  // pool's live blocks less those this thread keeps (another thread's kept
  // blocks count as live until that thread ends).
  static std::int32_t LiveCount() { return Blocks().LiveCount() - static_cast<std::int32_t>(Kept().count); }

  static void* Allocate(std::size_t size) {
    if (size != sizeof(T)) return ::operator new(size);
    if (void* block = Kept().Pop()) return block;
    return Blocks().Take([](void* block) { return block; });
  }
  // The nothrow form takes T's size only, so that its delete (reached when a
  // constructor throws, and told no size) always knows where the block goes.
  static void* AllocateNoThrow(std::size_t size) noexcept {
    if (size != sizeof(T)) return nullptr;
    try {
      return Allocate(size);
    } catch (...) {
      return nullptr;
    }
  }
  static void Free(void* block, std::size_t size) {
    if (block == nullptr) return;
    if (size != sizeof(T)) {
      ::operator delete(block);
      return;
    }
    if (!Kept().Push(block)) Blocks().Return(block);
  }

 private:
  // A thread's blocks, on a free list of their own (poisoned as the pool's
  // are); what is left goes back to the pool when the thread ends.
  struct Cache {
    Cache() = default;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    ~Cache() {
      while (void* block = Pop()) Blocks().Return(block);
    }
    void* Pop() {
      void* block = head;
      if (block == nullptr) return nullptr;
      CEventObjectPool::UnpoisonFree(block, sizeof(T));
      head = *static_cast<void**>(block);
      --count;
      return block;
    }
    bool Push(void* block) {
      if (count == kKept) return false;
      *static_cast<void**>(block) = head;
      head = block;
      ++count;
      CEventObjectPool::PoisonFree(block, sizeof(T));
      return true;
    }
    void* head = nullptr;
    std::uint32_t count = 0;
  };
  static Cache& Kept() {
    thread_local Cache cache;
    return cache;
  }
};

}  // namespace KOV_CLIENT

// The allocation operators of command class T, declared inside it.
#define KOV_POOLED_COMMAND(T)                                                                                     \
  static void* operator new(std::size_t size) { return ::KOV_CLIENT::CommandPool<T>::Allocate(size); }            \
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {                                   \
    return ::KOV_CLIENT::CommandPool<T>::AllocateNoThrow(size);                                                   \
  }                                                                                                               \
  static void* operator new(std::size_t, void* place) noexcept { return place; }                                  \
  static void operator delete(void* block, std::size_t size) { ::KOV_CLIENT::CommandPool<T>::Free(block, size); } \
  static void operator delete(void* block, const std::nothrow_t&) noexcept {                                      \
    ::KOV_CLIENT::CommandPool<T>::Free(block, sizeof(T));                                                         \
  }                                                                                                               \
  static void operator delete(void*, void*) noexcept {}
