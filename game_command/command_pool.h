#pragma once
// Command objects come from a pool of blocks per class: every new and delete
// of a command class (the creators, Clone, Release, the round result's
// reader) goes through the class's own operators, so that a round of
// thousands of results reuses its blocks instead of asking the heap for each.
// The pool is the events' (CEventObjectPool): safe on any thread.
#include <cstddef>
#include <new>

#include "module_base/event_factory.h"

namespace KOV_CLIENT {

// The blocks of command class T. A size other than T's (a class derived from
// T outside the command table, which brings no operators of its own) is the
// heap's.
template <class T>
class CommandPool {
 public:
  // Never destroyed: a command may be released while the process ends. It
  // keeps its blocks: the next round brings as many results as the last.
  static CEventObjectPool& Blocks() {
    static CEventObjectPool* const pool = new CEventObjectPool(sizeof(T), false);
    return *pool;
  }
  static void* Allocate(std::size_t size) {
    if (size != sizeof(T)) return ::operator new(size);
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
    Blocks().Return(block);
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
