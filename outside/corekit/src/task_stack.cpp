#include "task_stack.h"

#include <sys/mman.h>
#include <unistd.h>

#if COREKIT_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace corekit {

TaskStack::TaskStack(std::size_t usable_size) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t usable = (usable_size + page - 1) / page * page;
  const int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK;
  void* base = mmap(nullptr, page + usable, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (base == MAP_FAILED) return;
  if (mprotect(base, page, PROT_NONE) != 0) {
    munmap(base, page + usable);
    return;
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
  __lsan_unregister_root_region(Range().bottom, usable_);
  // Frames that never returned leave poisoned shadow behind; the next mapping
  // at this address must start clean.
  ASAN_UNPOISON_MEMORY_REGION(Range().bottom, usable_);
#endif
  munmap(base_, guard_ + usable_);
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
