#pragma once
// The nodes of one node-based container (a std::map, whose nodes all have
// one size) taken from blocks of several: a container of a few entries
// costs one heap block rather than one per entry, and a large one a block
// per 32. A node given back goes onto a free list for the next; the blocks
// go with the NodeBlocks, which must outlive its container, to the warm
// blocks (core/pool/warm_blocks.h), for the next container's. Not for
// sharing between threads.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "core/pool/warm_blocks.h"

namespace KOV_CLIENT {

class NodeBlocks {
 public:
  NodeBlocks() = default;
  NodeBlocks(const NodeBlocks&) = delete;
  NodeBlocks& operator=(const NodeBlocks&) = delete;
  ~NodeBlocks() {
    while (blocks_ != nullptr) {
      Block* next = blocks_->next;
      GiveWarmBlock(blocks_, blocks_->bytes);
      blocks_ = next;
    }
  }

  // Whether nodes of size come from the blocks: the first size taken sets it.
  bool Serves(std::size_t size) const { return node_ == 0 || node_ == size; }
  void* Take(std::size_t size) {
    node_ = size;
    if (free_ != nullptr) {
      Free* node = free_;
      free_ = node->next;
      return node;
    }
    if (left_ == 0) Grow();
    void* node = next_;
    next_ += node_;
    --left_;
    return node;
  }
  void Give(void* node) { free_ = ::new (node) Free{free_}; }

 private:
  struct alignas(std::max_align_t) Block {
    Block* next;
    std::size_t bytes;
  };
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kFirst = 4, kMost = 32;

  void Grow() {
    const std::size_t count = count_;
    count_ = std::min(count_ * 2, kMost);
    const std::size_t bytes = sizeof(Block) + count * node_;
    auto* block = static_cast<Block*>(TakeWarmBlock(bytes));
    block->next = blocks_;
    block->bytes = bytes;
    blocks_ = block;
    next_ = reinterpret_cast<char*>(block + 1);
    left_ = count;
  }

  Block* blocks_ = nullptr;
  Free* free_ = nullptr;
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t node_ = 0;
  std::size_t count_ = kFirst;
};

// The allocator of a container whose nodes come from one NodeBlocks;
// anything else it allocates (a run of several, a second size) comes from
// the heap as usual.
template <class T>
struct NodeBlockAllocator {
  static_assert(alignof(T) <= alignof(std::max_align_t) && sizeof(T) >= sizeof(void*));
  using value_type = T;

  explicit NodeBlockAllocator(NodeBlocks* from) noexcept : blocks(from) {}
  template <class U>
  NodeBlockAllocator(const NodeBlockAllocator<U>& other) noexcept : blocks(other.blocks) {}

  T* allocate(std::size_t n) {
    if (n == 1 && blocks->Serves(sizeof(T))) return static_cast<T*>(blocks->Take(sizeof(T)));
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1 && blocks->Serves(sizeof(T))) {
      blocks->Give(p);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }
  template <class U>
  bool operator==(const NodeBlockAllocator<U>& other) const noexcept {
    return blocks == other.blocks;
  }

  NodeBlocks* blocks;
};

}  // namespace KOV_CLIENT
