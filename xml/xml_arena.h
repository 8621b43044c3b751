#pragma once
// The memory of one document's parsed nodes and texts: taken from large
// blocks in order and given back all at once when the arena goes. Nothing
// taken from it is freed alone. The blocks given back are kept for the
// thread's next arenas: as many bytes as the largest document of the thread
// needed, at least 32 MiB, up to the kept ceiling (xml_arena.cpp).
#include <cstddef>
#include <cstdint>
#include <cstring>

class XmlArena {
 public:
  XmlArena() = default;
  // Starts in the size bytes at block (aligned for pointers), which the
  // caller keeps for the arena's life; the arena takes blocks of its own
  // only once they are used up.
  XmlArena(char* block, std::size_t size) : first_(block), first_size_(size) { Release(); }
  ~XmlArena() { Release(); }
  XmlArena(const XmlArena&) = delete;
  XmlArena& operator=(const XmlArena&) = delete;

  // size bytes aligned for pointers (all a node holds); throws std::bad_alloc.
  void* Allocate(std::size_t size) {
    const std::size_t skip = static_cast<std::size_t>(-reinterpret_cast<std::uintptr_t>(top_) & (kAlign - 1));
    if (static_cast<std::size_t>(end_ - top_) < skip + size) return AllocateInNewBlock(size);
    char* p = top_ + skip;
    top_ = p + size;
    return p;
  }
  // A zero-terminated copy of the n bytes at text.
  char* Copy(const char* text, std::size_t n) {
    char* p = Bytes(n + 1);
    // Names and values are mostly short: two overlapping words, no call.
    if (n >= 8 && n <= 16) {
      std::uint64_t head, tail;
      std::memcpy(&head, text, 8);
      std::memcpy(&tail, text + n - 8, 8);
      std::memcpy(p, &head, 8);
      std::memcpy(p + n - 8, &tail, 8);
    } else if (n >= 4 && n < 8) {
      std::uint32_t head, tail;
      std::memcpy(&head, text, 4);
      std::memcpy(&tail, text + n - 4, 4);
      std::memcpy(p, &head, 4);
      std::memcpy(p + n - 4, &tail, 4);
    } else if (n > 0 && n < 4) {
      p[0] = text[0];
      p[n / 2] = text[n / 2];
      p[n - 1] = text[n - 1];
    } else if (n > 16) {
      std::memcpy(p, text, n);
    }
    p[n] = '\0';
    return p;
  }
  // Room for n bytes, unaligned.
  char* Bytes(std::size_t n) {
    if (static_cast<std::size_t>(end_ - top_) < n) return static_cast<char*>(AllocateInNewBlock(n));
    char* p = top_;
    top_ += n;
    return p;
  }
  // Gives every block back.
  void Release();

  // The most bytes of blocks a thread keeps, whatever its documents needed;
  // for every thread of the process from its next release on.
  static constexpr std::size_t kDefaultKeptCeiling = std::size_t{256} << 20;
  static void SetKeptCeiling(std::size_t bytes);

  // Whether something made in the arena has come to own memory elsewhere
  // (a copied text, a node made on the heap): then its objects must be
  // destroyed before the arena goes, else they may simply be forgotten.
  bool MustDestroy() const { return must_destroy_; }
  void SetMustDestroy() { must_destroy_ = true; }

 private:
  static constexpr std::size_t kAlign = alignof(void*);
  void* AllocateInNewBlock(std::size_t size);

 public:
  // A block's header, in the arena's list or among the thread's kept ones.
  struct KeptBlock {
    KeptBlock* next;
    std::size_t capacity;
  };

 private:
  static constexpr std::size_t kHeader = (sizeof(KeptBlock) + kAlign - 1) & ~(kAlign - 1);
  static KeptBlock* TakeKept(std::size_t capacity);
  static void GiveBack(KeptBlock* block);

 public:
  static void Unmap(KeptBlock* block);

 private:
  char* first_ = nullptr;
  std::size_t first_size_ = 0;
  KeptBlock* blocks_ = nullptr;
  char* top_ = nullptr;
  char* end_ = nullptr;
  std::size_t next_size_ = 16384;
  bool must_destroy_ = false;
};

// A class whose objects are made on the heap (new T) or in an arena
// (new (arena) T) and deleted alike with delete: a word before each object
// names its arena (null on the heap), so that deleting one from an arena
// only destroys it. The objects need no more alignment than a pointer.
// Objects may also live on the stack or inside others; those are never
// asked for their arena.
class XmlArenaObject {
 public:
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, XmlArena& arena) {
    auto* p = static_cast<char*>(arena.Allocate(kHeader + size));
    *reinterpret_cast<XmlArena**>(p) = &arena;
    return p + kHeader;
  }
  static void operator delete(void* object);
  // Called only when a constructor throws in an arena; the arena keeps the bytes.
  static void operator delete(void*, XmlArena&) {}

  // The arena of a whole object made by new (dynamic_cast<const void*> of
  // a part of it), or null when it is on the heap.
  static XmlArena* ArenaOf(const void* object) {
    return *reinterpret_cast<XmlArena* const*>(static_cast<const char*>(object) - kHeader);
  }

 private:
  // NOLINTNEXTLINE(bugprone-sizeof-expression): the header is the pointer
  static constexpr std::size_t kHeader = sizeof(XmlArena*);
};
