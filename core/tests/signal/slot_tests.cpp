/*
 * Checks that arguments streamed as bytes are read back and passed to a member function in order,
 * and that a call is made only when all its bytes are there. A table pairs a signal number with a
 * function that writes the arguments and the call text expected from the shared receiver. The last
 * test instead uses Emit, with one id connected on two dispatchers.
 */
#include "core/signal/slot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/tests/signal/slot_forms.h"

namespace {

using slot_forms::Receiver;

// The upper 32 bits are set on purpose: a pointer cut to its low half would print 87654321 and
// fail the comparison.
void* const kAddress = reinterpret_cast<void*>(std::uintptr_t{0x7FEDCBA987654321});

ComponentUserID Id() {
  ComponentUserID id;
  id.kind = 51;
  id.zone = 7;
  id.value = 0x0102030405060708;
  return id;
}

struct FormRow {
  int signal;
  std::function<void(COStream&)> write;
  const char* call;
};

const FormRow kForms[] = {
    {1, [](COStream&) {}, "A;"},
    {2, [](COStream& o) { o << std::uint32_t{0xFFFFFFFF}; }, "B(4294967295);"},
    {3, [](COStream& o) { o << std::uint32_t{0} << std::uint32_t{74}; }, "C(0,74);"},
    // Only the lowest bit of a flag's byte counts.
    {4, [](COStream& o) { o << std::uint8_t{0xFE}; }, "D(false);"},
    {5, [](COStream& o) { o << "record"; }, "E(record);"},
    {6, [](COStream& o) { o << std::uint32_t{3} << "scene"; }, "F(3,scene);"},
    {7, [](COStream& o) { o << "stage" << std::uint32_t{1} << std::uint32_t{2}; }, "G(stage,1,2);"},
    {8, [](COStream& o) { o << std::uint32_t{9} << "copy"; }, "H(9,copy);"},
    {9, [](COStream& o) { o << std::uint32_t{70} << kAddress; }, "I(70,7fedcba987654321);"},
    {10, [](COStream& o) { o << kAddress; }, "J(7fedcba987654321);"},
    {11, [](COStream& o) { o << Id(); }, "K(51/7/72623859790382856);"},
    {12, [](COStream& o) { o << Id() << std::uint32_t{4} << std::uint32_t{5} << "chan" << kAddress; },
     "L(51/7/72623859790382856,4,5,chan,7fedcba987654321);"},
};

TEST(SlotForms, EachFormReachesItsMemberWithTheValuesInOrderAndOnlyWhole) {
  SignalDispatcher dispatcher;
  Receiver receiver;
  slot_forms::ConnectAll(dispatcher, &receiver);
  for (const FormRow& row : kForms) {
    CDynamicStreamBuf whole(128);
    COStream out(whole);
    row.write(out);
    // The receiver outlives the rows and appends its calls, so it is emptied before each dispatch.
    receiver.calls.clear();
    dispatcher.Dispatch(row.signal, whole);
    EXPECT_EQ(receiver.calls, row.call) << row.signal;

    // Every cut of the arguments reaches no member.
    for (std::uint32_t n = 0; n < whole.Size(); ++n) {
      // The cut holds the first n bytes only. "record" takes 4 + 6 + 1 = 11 bytes, so n runs from
      // 0 to 10, and the last cut lacks just the closing 0 byte. Signal 1 writes nothing and has
      // no cuts.
      CDynamicStreamBuf cut(128);
      cut.Write(whole.Data(), 0, n);
      receiver.calls.clear();
      dispatcher.Dispatch(row.signal, cut);
      EXPECT_EQ(receiver.calls, "") << row.signal << " cut at " << n;
    }
  }
}

TEST(SlotForms, OneIdOnTwoDispatchersReachesEachDispatchersOwnMember) {
  SignalDispatcher first;
  SignalDispatcher second;
  Receiver a;
  Receiver b;
  CSlot<0x20000051, Receiver>::Connect(first, &a, &Receiver::C);
  CSlot<0x20000051, Receiver>::Connect(second, &b, &Receiver::B);
  first.Emit(0x20000051, std::uint32_t{1}, std::uint32_t{2});
  EXPECT_EQ(a.calls, "C(1,2);");
  EXPECT_EQ(b.calls, "");
  // Two values are emitted but the member connected here records only 3; the unread 4 does not
  // stop the call.
  second.Emit(0x20000051, std::uint32_t{3}, std::uint32_t{4});
  EXPECT_EQ(a.calls, "C(1,2);");
  EXPECT_EQ(b.calls, "B(3);");
}

}  // namespace
