#include "task_stack.h"

#include <sys/mman.h>
#include <unistd.h>

#if COREKIT_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace corekit {

namespace {

// A task's stack costs more to map, guard, fault in and unmap than a short
// task takes to run: each thread keeps a few stacks of ended tasks for its
// next ones. The kept list is plain data, readable after its release ran.
struct KeptMapping {
  void* base;
  std::size_t usable;
};
constexpr int kKeptStacks = 8;
thread_local KeptMapping t_kept[kKeptStacks];
thread_local int t_kept_count = 0;  // -1 once the thread let its stacks go
struct KeptRelease {
  ~KeptRelease() {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < t_kept_count; ++i) munmap(t_kept[i].base, page + t_kept[i].usable);
    t_kept_count = -1;
  }
};
thread_local KeptRelease t_kept_release;

void* TakeKept(std::size_t usable) {
  for (int i = 0; i < t_kept_count; ++i) {
    if (t_kept[i].usable != usable) continue;
    void* base = t_kept[i].base;
    t_kept[i] = t_kept[--t_kept_count];
    return base;
  }
  return nullptr;
}

bool Keep(void* base, std::size_t usable) {
  if (t_kept_count < 0 || t_kept_count == kKeptStacks) return false;
  (void)&t_kept_release;  // its destructor unmaps what the thread kept
  t_kept[t_kept_count++] = {base, usable};
  return true;
}

}  // namespace

TaskStack::TaskStack(std::size_t usable_size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t usable = (usable_size + page - 1) / page * page;
  void* base = TakeKept(usable);
  if (base == nullptr) {
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK;
    base = mmap(nullptr, page + usable, PROT_READ | PROT_WRITE, flags, -1, 0);
    if (base == MAP_FAILED) return;
    if (mprotect(base, page, PROT_NONE) != 0) {
      munmap(base, page + usable);
      return;
    }
  }
  base_ = base;
  guard_ = page;
  usable_ = usable;
#if COREKIT_ASAN
  // What a waiting task keeps only on its own stack is still reachable.
  __lsan_register_root_region(Range().bottom, usable_);
#endif
}

TaskStack::~TaskStack() {
  if (base_ == nullptr) return;
#if COREKIT_ASAN
  // A kept stack's old contents must not keep anything reachable.
  __lsan_unregister_root_region(Range().bottom, usable_);
  // Frames that never returned leave poisoned shadow behind; the next task
  // on this memory must start clean.
  ASAN_UNPOISON_MEMORY_REGION(Range().bottom, usable_);
#endif
  if (!Keep(base_, usable_)) munmap(base_, guard_ + usable_);
}

#if COREKIT_ASAN
void StartStackSwitch(void** fake_stack_save, const StackRange& to) {
  __sanitizer_start_switch_fiber(fake_stack_save, to.bottom, to.size);
}
void FinishStackSwitch(void* fake_stack_save, StackRange* from) {
  const void* bottom = nullptr;
  std::size_t size = 0;
  __sanitizer_finish_switch_fiber(fake_stack_save, &bottom, &size);
  if (from != nullptr) *from = {bottom, size};
}
#endif

}  // namespace corekit
