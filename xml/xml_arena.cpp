#include "xml/xml_arena.h"

#include <algorithm>
#include <cstdlib>
#include <new>

void* XmlArena::AllocateInNewBlock(std::size_t size) {
  // Blocks double up to 1 MiB, so that small documents stay small; a larger
  // request gets a block of its own size.
  const std::size_t header = (sizeof(Block) + kAlign - 1) & ~(kAlign - 1);
  const std::size_t capacity = std::max(next_size_, size);
  next_size_ = std::min<std::size_t>(next_size_ * 2, 1 << 20);
  auto* block = static_cast<Block*>(std::malloc(header + capacity));
  if (block == nullptr) throw std::bad_alloc();
  block->next = blocks_;
  blocks_ = block;
  char* p = reinterpret_cast<char*>(block) + header;
  top_ = p + size;
  end_ = p + capacity;
  return p;
}

void XmlArena::Release() {
  while (blocks_ != nullptr) {
    Block* next = blocks_->next;
    std::free(blocks_);
    blocks_ = next;
  }
  top_ = first_;
  end_ = first_ != nullptr ? first_ + first_size_ : nullptr;
  next_size_ = 16384;
  must_destroy_ = false;
}

void* XmlArenaObject::operator new(std::size_t size) {
  auto* p = static_cast<char*>(::operator new(kHeader + size));
  *reinterpret_cast<XmlArena**>(p) = nullptr;
  return p + kHeader;
}

void XmlArenaObject::operator delete(void* object) {
  if (object != nullptr && ArenaOf(object) == nullptr) ::operator delete(static_cast<char*>(object) - kHeader);
}
