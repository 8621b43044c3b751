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

// Pushes the six registers a call keeps, saves the stack (the resume place is
// corekit_switch_back) and goes on at the other point, as SwitchStacks does;
// corekit_switch_back pops them and jumps to the return address under them.
asm(R"(
    .text
    .p2align 4
    .globl corekit_switch_out
    .hidden corekit_switch_out
    .type corekit_switch_out, @function
corekit_switch_out:
    endbr64
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    leaq corekit_switch_back(%rip), %rax
    movq %rsp, 0(%rdi)
    movq %rbp, 8(%rdi)
    movq %rax, 16(%rdi)
    movq 0(%rsi), %rsp
    movq 8(%rsi), %rbp
    jmpq *16(%rsi)
corekit_switch_back:
    endbr64
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    popq %rcx
    notrack jmpq *%rcx
    .size corekit_switch_out, .-corekit_switch_out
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
