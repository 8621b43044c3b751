#include "stack_switch.h"

// A new stack's first code: it calls the start function its top holds with
// the argument beside it. The return address is marked undefined, so that
// unwinders and debuggers stop here.
asm(R"(
    .text
    .p2align 4
    .globl corekit_stack_start
    .hidden corekit_stack_start
    .type corekit_stack_start, @function
corekit_stack_start:
    .cfi_startproc
    .cfi_undefined rip
    endbr64
    movq 8(%rsp), %rdi
    callq *(%rsp)
    ud2
    .cfi_endproc
    .size corekit_stack_start, .-corekit_stack_start
)");

extern "C" [[gnu::visibility("hidden")]] void corekit_stack_start();

namespace corekit {

SwitchPoint StartPoint(void* top, void (*start)(void*), void* argument) {
  // The call in corekit_stack_start needs the stack 16-byte aligned.
  auto at = (reinterpret_cast<std::uintptr_t>(top) & ~std::uintptr_t{15}) - 16;
  auto** slots = reinterpret_cast<void**>(at);
  slots[0] = reinterpret_cast<void*>(start);
  slots[1] = argument;
  return SwitchPoint{slots, nullptr, reinterpret_cast<const void*>(&corekit_stack_start)};
}

}  // namespace corekit
