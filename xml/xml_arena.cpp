#include "xml/xml_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KOV_XML_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOV_XML_ARENA_ASAN 1
#endif
#endif
#ifdef KOV_XML_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr std::size_t kFirstBlock = 16384;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kLargestDoubled = 1 << 20;

#ifdef KOV_XML_ARENA_ASAN
// Under AddressSanitizer blocks are the heap's, so that a read past one is
// reported, and a kept block is poisoned until it is taken again, so that a
// read into a released document's nodes is too.
XmlArena::KeptBlock* MapBlock(std::size_t bytes) { return static_cast<XmlArena::KeptBlock*>(std::malloc(bytes)); }
void UnmapBlock(XmlArena::KeptBlock* block, std::size_t) { std::free(block); }
void Poison(void* p, std::size_t bytes) { __asan_poison_memory_region(p, bytes); }
void Unpoison(void* p, std::size_t bytes) { __asan_unpoison_memory_region(p, bytes); }
#else
// Blocks are mapped pages of their own, not the C library's heap: kept from
// one document to the next (below), they would otherwise sit in the heap
// under everything else the thread allocates and frees, and the heap's top
// would be trimmed and faulted in again around them.
XmlArena::KeptBlock* MapBlock(std::size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : static_cast<XmlArena::KeptBlock*>(p);
}
void UnmapBlock(XmlArena::KeptBlock* block, std::size_t bytes) { ::munmap(block, bytes); }
void Poison(void*, std::size_t) {}
void Unpoison(void*, std::size_t) {}
#endif

// Blocks that arenas of this thread gave back, kept for the next document:
// its pages are then already mapped and warm, where a block mapped afresh is
// faulted in again after every document. As many bytes are kept as the
// largest document of the thread needed (at least kKeptAtLeast), within the
// process's ceiling, the longest kept unmapped first. Trivially
// destructible, so that an arena released after this thread's objects are
// gone (a static document at exit) still finds it.
constexpr std::size_t kKeptAtLeast = std::size_t{32} << 20;
std::atomic<std::size_t> g_kept_ceiling{XmlArena::kDefaultKeptCeiling};

struct KeptBlocks {
  XmlArena::KeptBlock* first = nullptr;  // any sizes, most recently kept first
  std::size_t bytes = 0;
  std::size_t largest_arena = 0;  // the most bytes one arena of the thread held
  bool closed = false;            // the thread's objects are gone: keep nothing more
  std::size_t Limit() const {
    return std::min(g_kept_ceiling.load(std::memory_order_relaxed), std::max(kKeptAtLeast, largest_arena));
  }
};
thread_local KeptBlocks kept;

// Frees what is kept when the thread ends.
struct KeptBlocksOwner {
  ~KeptBlocksOwner() {
    while (XmlArena::KeptBlock* block = kept.first) {
      kept.first = block->next;
      XmlArena::Unmap(block);
    }
    kept.bytes = 0;
    kept.closed = true;
  }
};
thread_local KeptBlocksOwner kept_owner;

}  // namespace

XmlArena::KeptBlock* XmlArena::TakeKept(std::size_t capacity) {
  // The smallest kept block that holds capacity, and not twice over (a
  // small request leaves a large block for the large one that will follow):
  // a document's blocks come back in the sizes the next one of its kind
  // asks for.
  KeptBlock** best = nullptr;
  for (KeptBlock** link = &kept.first; *link != nullptr; link = &(*link)->next) {
    const std::size_t c = (*link)->capacity;
    if (c >= capacity && c <= 2 * capacity + kPage && (best == nullptr || c < (*best)->capacity)) best = link;
  }
  if (best == nullptr) return nullptr;
  KeptBlock* block = *best;
  *best = block->next;
  kept.bytes -= block->capacity;
  Unpoison(reinterpret_cast<char*>(block) + kHeader, block->capacity);
  return block;
}

void XmlArena::SetKeptCeiling(std::size_t bytes) { g_kept_ceiling.store(bytes, std::memory_order_relaxed); }

void XmlArena::GiveBack(KeptBlock* block) {
  const std::size_t limit = kept.Limit();
  if (kept.closed || block->capacity > limit) {
    Unmap(block);
    return;
  }
  static_cast<void>(&kept_owner);  // its destructor unmaps the kept blocks
  Poison(reinterpret_cast<char*>(block) + kHeader, block->capacity);
  block->next = kept.first;
  kept.first = block;
  kept.bytes += block->capacity;
  // The longest kept go first: they fit what the thread parses no longer.
  while (kept.bytes > limit) {
    KeptBlock** oldest = &kept.first;
    while ((*oldest)->next != nullptr) oldest = &(*oldest)->next;
    kept.bytes -= (*oldest)->capacity;
    Unmap(*oldest);
    *oldest = nullptr;
  }
}

void XmlArena::Unmap(KeptBlock* block) {
  Unpoison(reinterpret_cast<char*>(block) + kHeader, block->capacity);
  UnmapBlock(block, kHeader + block->capacity);
}

void* XmlArena::AllocateInNewBlock(std::size_t size) {
  // Blocks double up to 1 MiB, so that small documents stay small; a larger
  // request gets a block of its own size.
  const std::size_t capacity = std::max(next_size_, size);
  next_size_ = std::min(next_size_ * 2, kLargestDoubled);
  KeptBlock* block = TakeKept(capacity);
  if (block == nullptr) {
    // Whole pages: the rest of the last one is the block's too.
    const std::size_t bytes = (kHeader + capacity + kPage - 1) & ~(kPage - 1);
    block = MapBlock(bytes);
    if (block == nullptr) throw std::bad_alloc();
    block->capacity = bytes - kHeader;
  }
  block->next = blocks_;
  blocks_ = block;
  char* p = reinterpret_cast<char*>(block) + kHeader;
  top_ = p + size;
  end_ = p + block->capacity;
  return p;
}

void XmlArena::Release() {
  std::size_t held = 0;
  for (const KeptBlock* block = blocks_; block != nullptr; block = block->next) held += block->capacity;
  kept.largest_arena = std::max(kept.largest_arena, held);
  while (blocks_ != nullptr) {
    KeptBlock* next = blocks_->next;
    GiveBack(blocks_);
    blocks_ = next;
  }
  top_ = first_;
  end_ = first_ != nullptr ? first_ + first_size_ : nullptr;
  next_size_ = kFirstBlock;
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
