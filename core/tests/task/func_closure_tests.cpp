/*
 * Checks that a closure binds an object, a member function and values, and supplies the task token
 * when it is run. It is run directly, run by the scheduler, and asked to write its bound values to
 * a stream.
 */
#include "core/task/func_closure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "core/stream/stream_buf.h"
#include "corekit/stand_in.h"

namespace {

struct Window {
  bool LoginTask(TaskToken& token, int step, const std::string& name) {
    // Accepts a token without a task, which the direct run passes; ByValue does not and needs a
    // real task.
    seen_task = token.Task() != nullptr ? token.Task()->GetId() : 0;
    seen = name + ":" + std::to_string(step);
    return step > 1;
  }
  void ByValue(TaskToken token) { seen_task = token.Task()->GetId(); }
  void WithWindow(TaskToken&, Window*, int) {}

  std::uint32_t seen_task = 0;
  std::string seen;
};

TEST(CFuncClosure, CallsTheMemberWithTheTokenAndTheBoundValuesAndKeepsTheResult) {
  Window window;
  CFuncClosure<bool (Window::*)(TaskToken&, int, const std::string&), 0> closure(&window, &Window::LoginTask, 3,
                                                                                 std::string("role"));
  TaskToken token(nullptr);
  closure.Run(token);
  EXPECT_EQ(window.seen, "role:3");
  // Starts false, so true must come from the closure: the bound step 3 is greater than 1.
  bool result = false;
  closure.GetResult(&result);
  EXPECT_TRUE(result);
  // A null destination is allowed and means the result is not wanted.
  closure.GetResult(nullptr);
}

TEST(CFuncClosure, RunsAsASchedulerTaskOwnedByTheScheduler) {
  Window window;
  ITaskScheduler* scheduler = g_GetRumoRegistry()->GetTaskScheduler();
  const std::uint32_t id =
      scheduler->StartTask(new CFuncClosure<void (Window::*)(TaskToken), 0>(&window, &Window::ByValue));
  // The window is a local that the closure points to, so the task has to finish before the test
  // returns.
  corekit::RunTaskPass();
  EXPECT_EQ(window.seen_task, id);
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
}

TEST(CFuncClosure, WritesItsArgumentsWithAddressesInAll64Bits) {
  Window window;
  // An address above 4 GiB keeps its high half.
  auto* far = reinterpret_cast<Window*>(std::uintptr_t{0x00007F12345678A0});
  // The closure is never run, so the made-up address is only written, not followed.
  CFuncClosure<void (Window::*)(TaskToken&, Window*, int), 0> closure(&window, &Window::WithWindow, far, -2);
  CDynamicStreamBuf bytes(16);
  COStream out(bytes);
  closure.WriteArguments(out);
  // 8 bytes of address and 4 of int; the token is not among the written arguments.
  ASSERT_EQ(bytes.Size(), 12u);
  std::int64_t address = 0;
  std::int32_t value = 0;
  std::memcpy(&address, bytes.Data(), sizeof address);
  std::memcpy(&value, bytes.Data() + 8, sizeof value);
  EXPECT_EQ(address, 0x00007F12345678A0);
  EXPECT_EQ(value, -2);
}

}  // namespace
