#pragma once
// Room for the operations a dressed entity makes by the dozen at each
// change of look (a body part's or an adornment's load): a kind that
// derives from PooledOperation<Kind> takes its room from a list of its
// own, freed ones given back to it, instead of the general allocator,
// which these bursts of the same size (all made in one frame, all freed in
// a later one) keep splitting and merging. Each thread keeps its own list,
// at most kKept blocks, freed when the thread ends; a block may be freed on
// another thread than it was made on. Under AddressSanitizer every block
// goes to the general allocator, so that a use after free is still caught.
#include <cstddef>
#include <new>
#include <vector>

namespace KOV_CLIENT {

template <class Kind>
class PooledOperation {
 public:
  static void* operator new(std::size_t size) {
    if (size != sizeof(Kind) || !kPooled || t_gone) return ::operator new(size);
    std::vector<void*>& kept = Kept().blocks;
    if (kept.empty()) return ::operator new(size);
    void* block = kept.back();
    kept.pop_back();
    return block;
  }
  static void operator delete(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size == sizeof(Kind) && kPooled && !t_gone) {
      std::vector<void*>& kept = Kept().blocks;
      if (kept.size() < kKept) {
        kept.push_back(block);
        return;
      }
    }
    ::operator delete(block);
  }

 private:
  static constexpr std::size_t kKept = 8192;
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kPooled = false;
#else
  static constexpr bool kPooled = true;
#endif
#else
  static constexpr bool kPooled = true;
#endif

  // Room for every block it keeps, so that giving one back never allocates.
  struct List {
    List() { blocks.reserve(kKept); }
    ~List() {
      t_gone = true;
      for (void* block : blocks) ::operator delete(block);
    }
    std::vector<void*> blocks;
  };
  static List& Kept() {
    thread_local List list;
    return list;
  }
  // Set once the thread's list is gone: operations freed later in the
  // thread's end (statics of the main thread) go to the general allocator.
  static inline thread_local bool t_gone = false;
};

}  // namespace KOV_CLIENT
