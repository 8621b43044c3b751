// The memory of native windows: a layout makes hundreds of windows at a
// time and destroys them together, so a thread keeps the blocks of
// destroyed windows, by size, for the next ones.
#include <cstddef>
#include <new>

#include "host/headless_ui.h"

#if defined(__SANITIZE_ADDRESS__)
#define KOV_HOST_WINDOWS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOV_HOST_WINDOWS_ASAN 1
#endif
#endif
#ifdef KOV_HOST_WINDOWS_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace headless_host {
namespace {

// A kept block is poisoned until it is taken again, so that a use of a
// destroyed window is still reported.
void Poison(void* memory, std::size_t bytes) {
#ifdef KOV_HOST_WINDOWS_ASAN
  ASAN_POISON_MEMORY_REGION(memory, bytes);
#else
  (void)memory, (void)bytes;
#endif
}
void Unpoison(void* memory, std::size_t bytes) {
#ifdef KOV_HOST_WINDOWS_ASAN
  ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#else
  (void)memory, (void)bytes;
#endif
}

struct KeptBlock {
  KeptBlock* next;
};

// One list a window size (there are a few dozen window classes), up to
// kMaxBytes kept in all.
struct KeptWindows {
  static constexpr std::size_t kSizes = 32;
  static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
  struct List {
    std::size_t bytes = 0;
    KeptBlock* first = nullptr;
  };

  ~KeptWindows();
  List* Find(std::size_t bytes) {
    for (std::size_t i = 0; i < used; ++i)
      if (lists[i].bytes == bytes) return &lists[i];
    if (used == kSizes) return nullptr;
    lists[used].bytes = bytes;
    return &lists[used++];
  }

  List lists[kSizes];
  std::size_t used = 0;
  std::size_t kept_bytes = 0;
};

// Set once the thread's blocks are gone: windows destroyed later (by
// objects destroyed after the thread's own) free theirs at once.
thread_local bool t_closed = false;
thread_local KeptWindows t_kept;

KeptWindows::~KeptWindows() {
  for (std::size_t i = 0; i < used; ++i) {
    while (KeptBlock* block = lists[i].first) {
      Unpoison(block, lists[i].bytes);
      lists[i].first = block->next;
      ::operator delete(block);
    }
  }
  kept_bytes = 0;
  t_closed = true;
}

}  // namespace

void* NativeWindow::operator new(std::size_t bytes) {
  if (!t_closed) {
    KeptWindows::List* list = t_kept.Find(bytes);
    if (list != nullptr && list->first != nullptr) {
      KeptBlock* block = list->first;
      Unpoison(block, bytes);
      list->first = block->next;
      t_kept.kept_bytes -= bytes;
      return block;
    }
  }
  return ::operator new(bytes);
}

void NativeWindow::operator delete(void* memory, std::size_t bytes) {
  if (memory == nullptr) return;
  if (!t_closed && t_kept.kept_bytes + bytes <= KeptWindows::kMaxBytes) {
    if (KeptWindows::List* list = t_kept.Find(bytes)) {
      auto* block = static_cast<KeptBlock*>(memory);
      block->next = list->first;
      list->first = block;
      t_kept.kept_bytes += bytes;
      Poison(block, bytes);
      return;
    }
  }
  ::operator delete(memory);
}

}  // namespace headless_host
