#include "node_blocks.h"

#include <new>

namespace com::kov::xml::parse::dom {
namespace {

constexpr std::size_t kKeptBytes = std::size_t{4} << 20;

struct KeptBlock {
  void* block = nullptr;
  std::size_t bytes = 0;
  ~KeptBlock();
};

// Set once the thread's kept block is gone: documents released later (by
// objects destroyed after the thread's own) free their blocks at once.
thread_local bool t_closed = false;
thread_local KeptBlock t_kept;

KeptBlock::~KeptBlock() {
  ::operator delete(block);
  block = nullptr;
  t_closed = true;
}

}  // namespace

void* TakeNodeBlock(std::size_t bytes, std::size_t& got) {
  if (!t_closed && t_kept.block != nullptr && t_kept.bytes >= bytes) {
    got = t_kept.bytes;
    void* block = t_kept.block;
    t_kept.block = nullptr;
    t_kept.bytes = 0;
    return block;
  }
  got = bytes;
  return ::operator new(bytes);
}

void GiveBackNodeBlock(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  if (t_closed || bytes > kKeptBytes || bytes <= t_kept.bytes) {
    ::operator delete(block);
    return;
  }
  ::operator delete(t_kept.block);
  t_kept.block = block;
  t_kept.bytes = bytes;
}

}  // namespace com::kov::xml::parse::dom
