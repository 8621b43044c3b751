#pragma once
// The switch between the pass's stack and a task's (x86-64, the System V
// calling convention). A switch keeps the stack pointer, the frame pointer
// and the place where the code that leaves goes on; every other register is
// declared clobbered, so the compiler keeps across the switch only what it
// needs. MXCSR and the x87 control word are not switched: nothing on the
// frame thread changes them.
#include <cstdint>

namespace corekit {

struct SwitchPoint {
  void* sp = nullptr;
  void* bp = nullptr;
  const void* ip = nullptr;
};

// The point at which a new stack starts: start(argument) runs on it, from
// its top, and must never return. top is the stack's highest address.
SwitchPoint StartPoint(void* top, void (*start)(void*), void* argument);

// Saves where the running code stands in *from and goes on at *to; returns
// once a later switch goes to *from. It jumps both ways rather than calling
// and returning: a return on the other stack would leave the return
// predictor a call off on each side, one more mispredicted return a switch.
[[gnu::always_inline]] inline void SwitchStacks(SwitchPoint* from, const SwitchPoint* to) {
  asm volatile(
      "leaq 1f(%%rip), %%rax\n\t"
      "movq %%rsp, 0(%0)\n\t"
      "movq %%rbp, 8(%0)\n\t"
      "movq %%rax, 16(%0)\n\t"
      "movq 0(%1), %%rsp\n\t"
      "movq 8(%1), %%rbp\n\t"
      "jmpq *16(%1)\n"
      "1:\n\t"
      "endbr64\n\t"
      : "+D"(from), "+S"(to)
      :
      : "rax", "rbx", "rcx", "rdx", "r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "xmm0", "xmm1", "xmm2",
        "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15",
        "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "memory", "cc");
}

}  // namespace corekit

// The same switch for the side that waits, out of line: it saves the
// registers a call must keep on the leaving stack, and when a later switch
// goes to *from it jumps straight to its caller's return address. A wait that
// calls it last (as a tail call) leaves no return to be mispredicted on its
// side when it goes on; to may be a point saved by either switch.
extern "C" [[gnu::visibility("hidden")]] void corekit_switch_out(corekit::SwitchPoint* from,
                                                                 const corekit::SwitchPoint* to);

// A pass that returns to its caller without a return: corekit_pass_enter,
// called in tail position by the pass's face, saves the registers a call
// keeps, stores where they lie in *exit and calls body(scheduler) on the
// same stack; body never returns but ends in corekit_pass_leave(*exit,
// result), which restores them and jumps to the face's caller with result,
// as if corekit_pass_enter returned it. After the switches of a pass the
// return predictor holds the tasks' calls, and the face's return would be
// mispredicted.
extern "C" [[gnu::visibility("hidden")]] int corekit_pass_enter(void* scheduler, void** exit, void (*body)(void*));
extern "C" [[gnu::visibility("hidden"), noreturn]] void corekit_pass_leave(void* exit, int result);
