#include "stack_switch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "task_stack.h"

// Calls call(a, b, c) with the six registers a call must keep set to values
// made of seed (the frame pointer to its own frame); returns one bit for each
// that came back changed.
extern "C" int kov_call_keeping_registers(void* call, void* a, void* b, void* c, std::uint64_t seed);
asm(R"(
    .text
    .p2align 4
    .type kov_call_keeping_registers, @function
kov_call_keeping_registers:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    .cfi_offset rbx, -24
    .cfi_offset r12, -32
    .cfi_offset r13, -40
    .cfi_offset r14, -48
    .cfi_offset r15, -56
    pushq %r8
    movq %rdi, %rax
    movq %rsi, %rdi
    movq %rdx, %rsi
    movq %rcx, %rdx
    leaq 1(%r8), %rbx
    leaq 2(%r8), %r12
    leaq 3(%r8), %r13
    leaq 4(%r8), %r14
    leaq 5(%r8), %r15
    callq *%rax
    popq %rdx
    xorl %eax, %eax
    leaq 1(%rdx), %rcx
    cmpq %rcx, %rbx
    setne %al
    leaq 2(%rdx), %rcx
    cmpq %rcx, %r12
    setne %cl
    movzbl %cl, %ecx
    shll $1, %ecx
    orl %ecx, %eax
    leaq 3(%rdx), %rcx
    cmpq %rcx, %r13
    setne %cl
    movzbl %cl, %ecx
    shll $2, %ecx
    orl %ecx, %eax
    leaq 4(%rdx), %rcx
    cmpq %rcx, %r14
    setne %cl
    movzbl %cl, %ecx
    shll $3, %ecx
    orl %ecx, %eax
    leaq 5(%rdx), %rcx
    cmpq %rcx, %r15
    setne %cl
    movzbl %cl, %ecx
    shll $4, %ecx
    orl %ecx, %eax
    leaq -40(%rbp), %rcx
    cmpq %rcx, %rsp
    setne %cl
    movzbl %cl, %ecx
    shll $5, %ecx
    orl %ecx, %eax
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    .cfi_def_cfa rsp, 8
    ret
    .cfi_endproc
    .size kov_call_keeping_registers, .-kov_call_keeping_registers
)");

namespace {

using corekit::StackRange;
using corekit::SwitchPoint;

struct Sides {
  corekit::TaskStack stack{64 * 1024};
  SwitchPoint main, other;
  StackRange main_stack;
  int changed = -1;
};

// The other stack's code: it leaves by corekit_switch_out with the kept
// registers set, and records what it finds in them when it is back.
void Other(void* data) {
  auto* sides = static_cast<Sides*>(data);
  corekit::FinishStackSwitch(nullptr, &sides->main_stack);
  void* fake_stack = nullptr;
  corekit::StartStackSwitch(&fake_stack, sides->main_stack);
  const int changed = kov_call_keeping_registers(reinterpret_cast<void*>(&corekit_switch_out), &sides->other,
                                                 &sides->main, nullptr, std::uint64_t{0x5A5A} << 48);
  corekit::FinishStackSwitch(fake_stack, &sides->main_stack);
  sides->changed = changed;
  corekit::StartStackSwitch(nullptr, sides->main_stack);
  corekit::SwitchStacks(&sides->other, &sides->main);
  __builtin_unreachable();
}

void SwitchIn(Sides& sides) {
  void* fake_stack = nullptr;
  corekit::StartStackSwitch(&fake_stack, sides.stack.Range());
  corekit::SwitchStacks(&sides.main, &sides.other);
  corekit::FinishStackSwitch(fake_stack, nullptr);
}

// The side that left by corekit_switch_out finds its kept registers as it
// left them, although the other side put its own values in them meanwhile,
// and goes on right after its call, on its own frame.
TEST(StackSwitch, TheSideThatWaitsGetsBackTheRegistersACallKeeps) {
  Sides sides;
  ASSERT_TRUE(sides.stack.Valid());
  sides.other = corekit::StartPoint(sides.stack.Top(), &Other, &sides);
  SwitchIn(sides);
  EXPECT_EQ(sides.changed, -1);
  asm volatile(
      "movq $-1, %%rbx\n\t"
      "movq $-1, %%r12\n\t"
      "movq $-1, %%r13\n\t"
      "movq $-1, %%r14\n\t"
      "movq $-1, %%r15\n\t" ::
          : "rbx", "r12", "r13", "r14", "r15");
  SwitchIn(sides);
  EXPECT_EQ(sides.changed, 0);
}

// A pass body that leaves with 7, every register a call keeps changed.
[[noreturn]] void LeaveChanged(void* exit) {
  asm volatile(
      "movq $-1, %%rbx\n\t"
      "movq $-1, %%r12\n\t"
      "movq $-1, %%r13\n\t"
      "movq $-1, %%r14\n\t"
      "movq $-1, %%r15\n\t" ::
          : "rbx", "r12", "r13", "r14", "r15");
  corekit_pass_leave(*static_cast<void**>(exit), 7);
}

[[noreturn]] void Throw(void*) { throw std::runtime_error("out of the pass"); }

// The pass's body leaves by a jump to the caller of corekit_pass_enter,
// which gets the result and its kept registers back; an exception out of the
// body reaches that caller too.
TEST(StackSwitch, APassLeavesToItsCallerWithTheResultAndTheRegistersItKeeps) {
  void* exit = nullptr;
  EXPECT_EQ(corekit_pass_enter(&exit, &exit, &LeaveChanged), 7);
  EXPECT_EQ(kov_call_keeping_registers(reinterpret_cast<void*>(&corekit_pass_enter), &exit, &exit,
                                       reinterpret_cast<void*>(&LeaveChanged), std::uint64_t{0xA5A5} << 48),
            0);
  EXPECT_THROW(corekit_pass_enter(nullptr, &exit, &Throw), std::runtime_error);
}

}  // namespace
