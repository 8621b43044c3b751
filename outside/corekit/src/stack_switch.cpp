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

// The registers a call keeps stacked under the return address (and 8 bytes
// that keep the stack aligned for the call of body), described for
// unwinders, so that an exception out of body reaches the pass's caller.
// Above those 8 bytes the stack is laid out as corekit_switch_out leaves
// it, so corekit_pass_leave ends in corekit_switch_back (which keeps eax).
asm(R"(
    .text
    .p2align 4
    .globl corekit_pass_enter
    .hidden corekit_pass_enter
    .type corekit_pass_enter, @function
corekit_pass_enter:
    .cfi_startproc
    endbr64
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset rbp, -16
    pushq %rbx
    .cfi_def_cfa_offset 24
    .cfi_offset rbx, -24
    pushq %r12
    .cfi_def_cfa_offset 32
    .cfi_offset r12, -32
    pushq %r13
    .cfi_def_cfa_offset 40
    .cfi_offset r13, -40
    pushq %r14
    .cfi_def_cfa_offset 48
    .cfi_offset r14, -48
    pushq %r15
    .cfi_def_cfa_offset 56
    .cfi_offset r15, -56
    subq $8, %rsp
    .cfi_def_cfa_offset 64
    movq %rsp, (%rsi)
    callq *%rdx
    ud2
    .cfi_endproc
    .size corekit_pass_enter, .-corekit_pass_enter

    .p2align 4
    .globl corekit_pass_leave
    .hidden corekit_pass_leave
    .type corekit_pass_leave, @function
corekit_pass_leave:
    endbr64
    movl %esi, %eax
    leaq 8(%rdi), %rsp
    jmp corekit_switch_back
    .size corekit_pass_leave, .-corekit_pass_leave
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
