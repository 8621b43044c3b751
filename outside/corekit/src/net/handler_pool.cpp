#include "net/handler_pool.h"

#include <mutex>
#include <new>

namespace corekit::net {
namespace {

constexpr std::size_t kBlock = 512;  // a socket write with its handler fits
constexpr std::size_t kKept = 256;

struct Free {
  Free* next;
};

struct Pool {
  std::mutex mutex;
  Free* free = nullptr;
  std::size_t count = 0;
};

Pool& ThePool() {
  static auto* pool = new Pool;  // handlers may go after the statics are gone
  return *pool;
}

}  // namespace

void* TakeHandlerBlock(std::size_t size) {
  if (size <= kBlock) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (Free* block = pool.free) {
      pool.free = block->next;
      --pool.count;
      return block;
    }
  }
  return ::operator new(size <= kBlock ? kBlock : size);
}

void GiveHandlerBlock(void* block, std::size_t size) {
  if (size <= kBlock) {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    if (pool.count < kKept) {
      pool.free = new (block) Free{pool.free};
      ++pool.count;
      return;
    }
  }
  ::operator delete(block);
}

}  // namespace corekit::net
