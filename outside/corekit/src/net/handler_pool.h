#pragma once
// Memory for the handlers a connection posts to its reactor (a send to
// flush, an upkeep): small blocks the process keeps for reuse, so that a warm
// connection posts without allocating. Blocks are taken on one thread and
// given back on another.
#include <asio/bind_allocator.hpp>
#include <cstddef>
#include <utility>

namespace corekit::net {

void* TakeHandlerBlock(std::size_t size);
void GiveHandlerBlock(void* block, std::size_t size);

template <class T>
struct HandlerAllocator {
  using value_type = T;
  HandlerAllocator() = default;
  template <class U>
  HandlerAllocator(const HandlerAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(TakeHandlerBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { GiveHandlerBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const HandlerAllocator<U>&) const {
    return true;
  }
};

// handler, its memory taken from the pool.
template <class Handler>
auto Pooled(Handler&& handler) {
  return asio::bind_allocator(HandlerAllocator<void>(), std::forward<Handler>(handler));
}

}  // namespace corekit::net
