/*
 * Starts a thread through g_StartThread and has it send its id back through a promise, showing
 * that the argument arrived and another thread ran.
 */
#include "core/thread/thread_start.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace {

struct Probe {
  std::promise<std::thread::id> ran_on;
};

void RunProbe(void* argument) { static_cast<Probe*>(argument)->ran_on.set_value(std::this_thread::get_id()); }

TEST(StartThread, RunsTheFunctionWithItsArgumentOnAnotherThread) {
  Probe probe;
  auto ran = probe.ran_on.get_future();
  const std::uintptr_t handle = g_StartThread(RunProbe, &probe);
  EXPECT_NE(handle, ~static_cast<std::uintptr_t>(0));
  // Without this limit, get() would block forever if the function never ran.
  ASSERT_EQ(ran.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_NE(ran.get(), std::this_thread::get_id());
}

}  // namespace
