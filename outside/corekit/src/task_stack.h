#pragma once
// The stacks of scheduler tasks and the announcement of every switch between
// stacks to AddressSanitizer (no-ops in other builds).
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define COREKIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COREKIT_ASAN 1
#endif
#endif

namespace corekit {

// The usable part of a stack: its lowest address and its size.
struct StackRange {
  const void* bottom = nullptr;
  std::size_t size = 0;
};

// Mapped memory with one inaccessible guard page below it, so that an
// overflow faults instead of running into the neighbouring mapping. Only the
// pages a task touches are ever backed. A thread keeps up to eight stacks it
// released for the next ones of the same size; the rest are unmapped.
class TaskStack {
 public:
  explicit TaskStack(std::size_t usable_size);
  ~TaskStack();
  TaskStack(const TaskStack&) = delete;
  TaskStack& operator=(const TaskStack&) = delete;

  // false when the memory could not be mapped.
  bool Valid() const { return base_ != nullptr; }
  // The highest address; the stack grows down from it.
  void* Top() const { return static_cast<char*>(base_) + guard_ + usable_; }
  std::size_t UsableSize() const { return usable_; }
  StackRange Range() const { return {static_cast<char*>(base_) + guard_, usable_}; }

 private:
  void* base_ = nullptr;
  std::size_t guard_ = 0;
  std::size_t usable_ = 0;
};

#if COREKIT_ASAN
// Called right before a switch to the stack to: saves the leaving stack's
// fake frames in *fake_stack_save, or, with null, declares that the leaving
// stack is never entered again.
void StartStackSwitch(void** fake_stack_save, const StackRange& to);
// Called first thing on the stack switched to: fake_stack_save is what the
// matching StartStackSwitch saved when this stack was left (null on its first
// entry); from, when given, receives the range of the stack just left.
void FinishStackSwitch(void* fake_stack_save, StackRange* from);
#else
// Without AddressSanitizer there is nothing to announce, and a switch pays no call.
inline void StartStackSwitch(void**, const StackRange&) {}
inline void FinishStackSwitch(void*, StackRange*) {}
#endif

}  // namespace corekit
