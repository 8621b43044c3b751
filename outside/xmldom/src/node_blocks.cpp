#include "node_blocks.h"

#include <cstddef>
#include <new>

namespace com::kov::xml::parse::dom {
namespace {

struct Block {
  void* memory;
  std::size_t bytes;
  std::size_t alignment;
};

void Free(const Block& block) { ::operator delete (block.memory, std::align_val_t{block.alignment}); }

// The blocks a thread keeps, the newest last.
struct KeptBlocks {
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
  static constexpr std::size_t kMaxBlocks = 16;

  ~KeptBlocks();
  void* Take(std::size_t bytes, std::size_t alignment) {
    for (std::size_t i = count; i-- > 0;) {
      if (blocks[i].bytes != bytes || blocks[i].alignment != alignment) continue;
      void* memory = blocks[i].memory;
      kept_bytes -= bytes;
      for (std::size_t j = i + 1; j < count; ++j) blocks[j - 1] = blocks[j];
      --count;
      return memory;
    }
    return nullptr;
  }
  // The oldest go to make room.
  void Keep(const Block& block) {
    if (block.bytes > kMaxBytes) return Free(block);
    std::size_t dropped = 0;
    while (dropped < count && (count - dropped == kMaxBlocks || kept_bytes + block.bytes > kMaxBytes)) {
      kept_bytes -= blocks[dropped].bytes;
      Free(blocks[dropped++]);
    }
    for (std::size_t j = dropped; j < count; ++j) blocks[j - dropped] = blocks[j];
    count -= dropped;
    blocks[count++] = block;
    kept_bytes += block.bytes;
  }

  Block blocks[kMaxBlocks];
  std::size_t count = 0;
  std::size_t kept_bytes = 0;
};

// Set once the thread's blocks are gone: documents released later (by
// objects destroyed after the thread's own) free theirs at once.
thread_local bool t_closed = false;
thread_local KeptBlocks t_kept;

KeptBlocks::~KeptBlocks() {
  for (std::size_t i = 0; i < count; ++i) Free(blocks[i]);
  count = 0;
  t_closed = true;
}

class Resource final : public std::pmr::memory_resource {
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (!t_closed) {
      if (void* memory = t_kept.Take(bytes, alignment)) return memory;
    }
    return ::operator new (bytes, std::align_val_t{alignment});
  }
  void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override {
    if (t_closed) return Free({memory, bytes, alignment});
    t_kept.Keep({memory, bytes, alignment});
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

std::pmr::memory_resource& NodeBlocks() {
  // Never destroyed: documents may go while statics are destroyed.
  static Resource* resource = new Resource;
  return *resource;
}

}  // namespace com::kov::xml::parse::dom
